#include "game/state/utils.h"

#include <cstdio>
#include <ctime>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/platform/director.h"
#include "engine/render/texture.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "engine/scene/sprite_frame.h"
#include "engine/scene/sprite_frame_cache.h"
#include "game/state/number_notation.h"

namespace {

// Slots 5 to 30 hold the doubled letters and 31 to 56 the tripled ones, so the last pass (c = 25)
// writes ZZ at 30 and ZZZ at 56 and fills the array exactly.
std::array<std::string, 57> makeSuffixes() {
  std::array<std::string, 57> t;
  t[0] = "";
  t[1] = "K";
  t[2] = "M";
  t[3] = "B";
  t[4] = "T";
  for (int c = 0; c < 26; ++c) {
    t[5 + c] = std::string(2, static_cast<char>('A' + c));
    t[31 + c] = std::string(3, static_cast<char>('A' + c));
  }
  return t;
}

// Groups a decimal digit string (optionally signed) with ",".
std::string groupDigits(const std::string& digits) {
  size_t start = (!digits.empty() && digits[0] == '-') ? 1 : 0;
  size_t len = digits.size() - start;
  // Negative values are shown ungrouped: the grouping loop only runs for n >= 1000.
  if (start == 1 || len <= 3) return digits;
  std::string out;
  out.reserve(len + len / 3);
  // The first group takes the remainder so that the later ones are full: 1234567 has lead 1 and
  // gives 1,234,567, while 123456 has lead 3 and gets no leading comma.
  size_t lead = len % 3 == 0 ? 3 : len % 3;
  out.append(digits, 0, lead);
  for (size_t i = lead; i < len; i += 3) {
    out.push_back(',');
    out.append(digits, i, 3);
  }
  return out;
}

int64_t deviceNow() {
  return engine::Director::getInstance()->getClock()->now();
}

}  // namespace

const std::array<std::string, 57> Utils::en = makeSuffixes();

std::string Utils::formatNumber(int n) {
  return groupDigits(std::to_string(n));
}

std::string Utils::formatNumber(const BigInt& n) {
  return groupDigits(n.toString());
}

std::string Utils::formatNumberK(const BigInt& n) {
  // Negative values leave here too, so the code below sees only unsigned strings of four or more
  // digits.
  if (n < 1000) return formatNumber(n);
  // n >= 1000: the power of 1000 follows from the digit count, capped at the last suffix.
  std::string s = n.toString();
  size_t len = s.size();
  // For 45678, len is 5, i is 1 and qLen is 2, which gives 45.67K: further decimals are cut, not
  // rounded.
  size_t i = (len - 1) / 3;
  if (i > 56) i = 56;
  size_t qLen = len - 3 * i;
  // Only the cap leaves more than three leading digits. That starts at 172 digits, where i stays
  // 56 and qLen is 4; the exponent counts the digits after the first three, here 169.
  if (qLen > 3) return s.substr(0, 3) + "E+" + std::to_string(len - 3);
  std::string out;
  out.reserve(qLen + 3 + en[i].size());
  out.append(s, 0, qLen);
  out.push_back('.');
  out.append(s, qLen, 2);
  out.append(en[i]);
  return out;
}

std::string Utils::formatNumberShort(const BigInt& n) {
  return number_notation::format(n, number_notation::current());
}

std::string Utils::intToHMS(int secs) {
  char buf[32];
  // Hours are neither padded nor wrapped: 90061 gives 25:01:01.
  std::snprintf(buf, sizeof buf, "%d:%02d:%02d", secs / 3600, (secs % 3600) / 60, secs % 60);
  return buf;
}

std::string Utils::intToMS(int secs) {
  char buf[16];
  // Whole hours are dropped, so 3725 gives 02:05; intToHMS2 uses this form only below 3600.
  std::snprintf(buf, sizeof buf, "%02d:%02d", (secs / 60) % 60, secs % 60);
  return buf;
}

std::string Utils::intToHMS2(int secs) {
  return secs > 3599 ? intToHMS(secs) : intToMS(secs);
}

std::string Utils::intToDate(int t, const std::string& locale) {
  std::time_t tt = t;
  std::tm tmv{};
  localtime_r(&tt, &tmv);
  const char* fmt = "%Y/%m/%d";
  if (locale == "en") {
    fmt = "%m-%d-%Y";
  } else if (locale == "es") {
    fmt = "%d-%m-%Y";
  }
  char buf[12];
  // strftime returns 0 when the text does not fit and leaves the buffer unspecified, so the buffer
  // is not read then.
  if (std::strftime(buf, sizeof buf, fmt, &tmv) == 0) return "";
  return buf;
}

int Utils::todayUtc() {
  std::time_t tt = static_cast<std::time_t>(deviceNow());
  std::tm tmv{};
  gmtime_r(&tt, &tmv);
  // tm_year counts from 1900 and tm_mon from 0: the fields 124, 2 and 5 give 20240305.
  return (tmv.tm_year + 1900) * 10000 + (tmv.tm_mon + 1) * 100 + tmv.tm_mday;
}

int Utils::timeTomorrowUtc() {
  int64_t now = deviceNow();
  std::time_t tt = static_cast<std::time_t>(now);
  std::tm tmv{};
  gmtime_r(&tt, &tmv);
  // The day may pass the end of the month; timegm carries it over, so January 32 becomes February
  // 1. At exactly midnight this aims at the next one and the result is 86400, not 0.
  tmv.tm_mday += 1;
  tmv.tm_hour = 0;
  tmv.tm_min = 0;
  tmv.tm_sec = 0;
  int64_t tomorrow = static_cast<int64_t>(timegm(&tmv));
  return static_cast<int>(tomorrow - now);
}

void Utils::strReplace(std::string& text, const std::string& from, const std::string& to) {
  // An empty pattern is found at every position, so the loop would not end.
  if (from.empty()) return;
  size_t pos = 0;
  while ((pos = text.find(from, pos)) != std::string::npos) {
    text.replace(pos, from.size(), to);
    // Resuming behind the inserted text keeps a replacement that contains the pattern from being
    // expanded again: a to aa turns aba into aabaa.
    pos += to.size();
  }
}

std::string Utils::format(std::string text, int n) {
  strReplace(text, "%d", std::to_string(n));
  return text;
}

std::string Utils::format(std::string text, const std::string& s) {
  strReplace(text, "%s", s);
  return text;
}

engine::SpriteFrame* Utils::getCombineSpriteFrame(const std::string& base,
                                                  const std::string& overlay) {
  auto* cache = engine::SpriteFrameCache::getInstance();
  if (!cache->hasSpriteFrame(base) || !cache->hasSpriteFrame(overlay)) {
    engine::logOnce("combine:" + base + "+" + overlay, "combined frame needs %s and %s",
                    base.c_str(), overlay.c_str());
    return nullptr;
  }
  engine::Sprite* under = engine::Sprite::createWithSpriteFrameName(base);
  engine::Sprite* over = engine::Sprite::createWithSpriteFrameName(overlay);
  // Both are centred on the base, so a larger overlay is cut at the base's edges. The off-screen
  // texture is stored upside down: both are drawn flipped so the frame reads upright.
  engine::Size size = under->getContentSize();
  for (engine::Sprite* sprite : {under, over}) {
    sprite->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    sprite->setFlippedY(true);
  }
  // The same whole-pixel size is used for the texture and for the frame's rectangle, so the frame
  // covers the texture exactly.
  int width = static_cast<int>(size.width);
  int height = static_cast<int>(size.height);
  engine::RenderTexture* target = engine::RenderTexture::create(width, height);
  target->begin();
  // Drawing order is stacking order, so the base has to come first.
  target->render(under);
  target->render(over);
  target->end();
  const auto& texture = target->getTexture();
  if (!texture) return nullptr;
  texture->setFilter(engine::Texture::Filter::Linear);
  return engine::SpriteFrame::createWithTexture(
      texture, engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)));
}
