/*
 * Checks the shared helpers that format numbers, durations and dates, work out the UTC day,
 * substitute text and merge two pictures into one. Most parts are tables of inputs and expected
 * outputs passed through a single function. The day tests set the director's clock by hand, with a
 * fresh one put in before and after each test. The picture tests put generated frames into the
 * sprite-frame cache, combine them by name and read single pixels back from the result.
 */
#include "game/state/utils.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/base/clock.h"
#include "engine/platform/director.h"
#include "engine/render/texture.h"
#include "engine/scene/sprite_frame.h"
#include "engine/scene/sprite_frame_cache.h"
#include "engine/testing/harness.h"

namespace {

BigInt pow10(unsigned e) {
  return BigInt::pow(BigInt(10), e);
}

TEST(Utils, SuffixTable) {
  // The index counts groups of three digits, so entry n stands for 10^(3n). After T come 26
  // doubled letters at 5 to 30, then 26 tripled ones at 31 to 56, which makes ZZZ 10^168.
  EXPECT_EQ(Utils::en[0], "");
  EXPECT_EQ(Utils::en[1], "K");
  EXPECT_EQ(Utils::en[4], "T");
  EXPECT_EQ(Utils::en[5], "AA");
  EXPECT_EQ(Utils::en[30], "ZZ");
  EXPECT_EQ(Utils::en[31], "AAA");
  EXPECT_EQ(Utils::en[56], "ZZZ");
}

TEST(Utils, FormatNumberGroups) {
  struct Case {
    BigInt n;
    const char* out;
  };
  // Groups after the first keep their leading zeros, as in "1,000,005", and a minus sign stays in
  // front.
  const Case cases[] = {
      {BigInt(0), "0"},
      {BigInt(999), "999"},
      {BigInt(1000), "1,000"},
      {BigInt(1000005), "1,000,005"},
      {BigInt(1000000), "1,000,000"},
      {BigInt(-5), "-5"},
      {pow10(21), "1,000,000,000,000,000,000,000"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utils::formatNumber(c.n), c.out) << c.n;
  EXPECT_EQ(Utils::formatNumber(0), "0");
  EXPECT_EQ(Utils::formatNumber(1234567), "1,234,567");
  EXPECT_EQ(Utils::formatNumber(100), "100");
}

TEST(Utils, FormatNumberKAcrossTheSuffixRange) {
  struct Case {
    BigInt n;
    std::string out;
  };
  // Decimals are cut off, not rounded: 1009 stays "1.00K" and 1999999 is "1.99M". Past ZZZ the
  // first three digits are followed by the count of digits left: 10^171 has 172 digits, so 172 - 3
  // = 169.
  const Case cases[] = {
      {BigInt(0), "0"},
      {BigInt(-5), "-5"},
      {BigInt(999), "999"},
      {BigInt(1000), "1.00K"},
      {BigInt(1009), "1.00K"},
      {BigInt(1010), "1.01K"},
      {BigInt(12345), "12.34K"},
      {BigInt(1999999), "1.99M"},
      {BigInt(int64_t{123456789012}), "123.45B"},
      {pow10(12), "1.00T"},
      {pow10(15), "1.00AA"},
      {pow10(90), "1.00ZZ"},
      {pow10(93) - 1, "999.99ZZ"},
      {pow10(93), "1.00AAA"},
      {pow10(168), "1.00ZZZ"},
      {BigInt(999) * pow10(168) + pow10(168) - 1, "999.99ZZZ"},
      {BigInt(999) * pow10(168) + BigInt(12) * pow10(165), "999.01ZZZ"},
      {pow10(171), "100E+169"},
      {BigInt(123) * pow10(200), "123E+200"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utils::formatNumberK(c.n), c.out) << c.n;
}

TEST(Utils, Durations) {
  struct Case {
    std::string (*fn)(int);
    int secs;
    const char* out;
  };
  // Hours don't roll over into days: 90061 = 25 × 3600 + 61 gives "25:01:01". intToMS drops full
  // hours, so 3661 looks like 61, while intToHMS2 shows hours only from 3600 seconds on.
  const Case cases[] = {
      {Utils::intToHMS, 0, "0:00:00"},      {Utils::intToHMS, 3600, "1:00:00"},
      {Utils::intToHMS, 90061, "25:01:01"}, {Utils::intToMS, 61, "01:01"},
      {Utils::intToMS, 3661, "01:01"},      {Utils::intToHMS2, 3599, "59:59"},
      {Utils::intToHMS2, 3600, "1:00:00"},  {Utils::intToHMS2, 61, "01:01"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.fn(c.secs), c.out) << c.secs;
}

TEST(Utils, DateOrderFollowsTheLocale) {
  // Sets the C library's local time to UTC, so the expected day is the same on every machine. The
  // setting stays for the rest of the process.
  setenv("TZ", "UTC", 1);
  tzset();
  const int t = 1709251200 + 3600;  // 2024-03-01 01:00 UTC
  struct Case {
    const char* locale;
    const char* out;
  };
  // English puts the month first and Spanish the day; the other four put the year first and use
  // slashes.
  const Case cases[] = {{"en", "03-01-2024"}, {"es", "01-03-2024"},    {"ja", "2024/03/01"},
                        {"ko", "2024/03/01"}, {"zh-cn", "2024/03/01"}, {"zh-tw", "2024/03/01"}};
  for (const auto& c : cases) EXPECT_EQ(Utils::intToDate(t, c.locale), c.out) << c.locale;
}

// Gives each test its own clock, because the director is a single shared object and a time set
// here would otherwise carry over to later tests.
class UtilsClock : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::getInstance()->setClock(std::make_unique<engine::Clock>());
  }
  void TearDown() override {
    engine::Director::getInstance()->setClock(std::make_unique<engine::Clock>());
  }
  void setNow(double t) { engine::Director::getInstance()->getClock()->set(t); }
};

TEST_F(UtilsClock, UtcDayAndTimeToTomorrow) {
  const double midnight = 1709251200;  // 2024-03-01 00:00:00 UTC
  struct Case {
    double now;
    int today;
    int toTomorrow;
  };
  // The day is one number, year × 10000 + month × 100 + day. The time left runs from 86400 at
  // midnight down to 1 in the last second and is never 0 in these cases.
  const Case cases[] = {
      {midnight, 20240301, 86400},     {midnight + 1, 20240301, 86399},
      {midnight + 86399, 20240301, 1},  // 23:59:59
      {midnight - 1, 20240229, 1},      // leap day, last second
      {1735689599, 20241231, 1},        // year end
      {1735689600, 20250101, 86400},
  };
  for (const auto& c : cases) {
    setNow(c.now);
    EXPECT_EQ(Utils::todayUtc(), c.today) << c.now;
    EXPECT_EQ(Utils::timeTomorrowUtc(), c.toTomorrow) << c.now;
  }
}

TEST(Utils, Substitution) {
  struct Case {
    std::string text, from, to, out;
  };
  // In the third row "\\n" is a backslash and the letter n, two characters that become one line
  // break. An empty replacement deletes the matches.
  const Case cases[] = {
      {"a%db%d", "%d", "5", "a5b5"},
      {"aaa", "a", "aa", "aaaaaa"},  // the inserted text is not searched again
      {"line\\nline\\n", "\\n", "\n", "line\nline\n"},
      {"none", "%s", "x", "none"},
      {"%s%s", "%s", "", ""},
  };
  // Taken by value, since strReplace() changes its first argument in place and the table is const.
  for (auto c : cases) {
    Utils::strReplace(c.text, c.from, c.to);
    EXPECT_EQ(c.text, c.out);
  }
  // Every placeholder gets the same single value.
  EXPECT_EQ(Utils::format("%d coins and %d more", 5), "5 coins and 5 more");
  EXPECT_EQ(Utils::format("get %s now", std::string("1.00K")), "get 1.00K now");
  // Unlike in printf, "%%" is left as two characters.
  EXPECT_EQ(Utils::format("%d%%", -3), "-3%%");
}

namespace combine {

// A solid-colour frame in the sprite-frame cache; `topOnly` leaves the lower half transparent.
void addFrame(const std::string& name, int w, int h, uint8_t r, uint8_t g, uint8_t b,
              bool topOnly = false) {
  // RGBA32 means red, green, blue, alpha in memory order on any byte order, which the byte writes
  // below depend on.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Rows are stepped by pitch, as SDL may pad them beyond w × 4 bytes.
      uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      bool on = !topOnly || y < h / 2;  // row 0 is the picture's top
      p[0] = r;
      p[1] = g;
      p[2] = b;
      p[3] = on ? 255 : 0;
    }
  }
  auto texture = engine::Texture::createWithSurface(s, name);
  engine::SpriteFrameCache::getInstance()->addSpriteFrame(
      engine::SpriteFrame::createWithTexture(texture), name);
}

// The colour of the combined frame as it is seen, row 0 at the top.
std::array<uint8_t, 3> colourAt(engine::SpriteFrame* frame, int x, int y) {
  SDL_Surface* s = frame->getTexture()->getSurface();
  const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
  uint32_t pixel = 0;
  // Copies the pixel to avoid an unaligned read, then lets SDL decode it by the surface's own
  // format, whose channel order may differ from addFrame()'s. It needs 4 bytes per pixel.
  std::memcpy(&pixel, p, 4);
  uint8_t r, g, b, a;
  SDL_GetRGBA(pixel, s->format, &r, &g, &b, &a);
  return {r, g, b};
}

TEST(UtilsCombine, OverlayIsDrawnUprightOverTheBase) {
  engine::testing::Harness harness;
  addFrame("combine_base.png", 16, 16, 255, 0, 0);
  addFrame("combine_top.png", 16, 16, 0, 0, 255, /*topOnly=*/true);
  engine::SpriteFrame* frame = Utils::getCombineSpriteFrame("combine_base.png", "combine_top.png");
  ASSERT_NE(frame, nullptr);
  EXPECT_FLOAT_EQ(frame->getRect().size.width, 16.0f);
  EXPECT_FLOAT_EQ(frame->getRect().size.height, 16.0f);
  EXPECT_EQ(frame->getTexture()->getFilter(), engine::Texture::Filter::Linear);
  using C = std::array<uint8_t, 3>;
  // Row 2 lies in the opaque rows 0 to 7 and row 13 in the clear rows 8 to 15, so an overlay drawn
  // upside down would swap the two colours.
  EXPECT_EQ(colourAt(frame, 8, 2), (C{0, 0, 255}));   // the overlay's opaque top half
  EXPECT_EQ(colourAt(frame, 8, 13), (C{255, 0, 0}));  // the base shows through below
}

TEST(UtilsCombine, TakesTheBaseSizeAndRefusesMissingFrames) {
  engine::testing::Harness harness;
  addFrame("combine_wide.png", 24, 10, 0, 255, 0);
  addFrame("combine_big.png", 40, 40, 0, 0, 255);
  engine::SpriteFrame* frame = Utils::getCombineSpriteFrame("combine_wide.png", "combine_big.png");
  ASSERT_NE(frame, nullptr);
  // The 40 × 40 overlay doesn't enlarge the result; what sticks out is cut.
  EXPECT_EQ(frame->getTexture()->getWidth(), 24);
  EXPECT_EQ(frame->getTexture()->getHeight(), 10);
  // A smaller overlay sits in the middle of the base.
  addFrame("combine_small.png", 4, 4, 0, 0, 255);
  engine::SpriteFrame* centred =
      Utils::getCombineSpriteFrame("combine_wide.png", "combine_small.png");
  ASSERT_NE(centred, nullptr);
  using C = std::array<uint8_t, 3>;
  // The 4 × 4 overlay starts at (24 - 4) / 2 = 10 and (10 - 4) / 2 = 3, so it covers x 10 to 13
  // and y 3 to 6. The next two points lie outside it, near opposite corners.
  EXPECT_EQ(colourAt(centred, 12, 5), (C{0, 0, 255}));
  EXPECT_EQ(colourAt(centred, 1, 1), (C{0, 255, 0}));
  EXPECT_EQ(colourAt(centred, 22, 8), (C{0, 255, 0}));
  // A missing frame on either side gives null, not the other frame alone.
  EXPECT_EQ(Utils::getCombineSpriteFrame("combine_wide.png", "no_such.png"), nullptr);
  EXPECT_EQ(Utils::getCombineSpriteFrame("no_such.png", "combine_wide.png"), nullptr);
}

}  // namespace combine
}  // namespace
