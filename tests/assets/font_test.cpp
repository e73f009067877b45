// The bitmap font: a well-formed text .fnt whose glyphs cover everything the game writes with it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>

#include <map>
#include <sstream>
#include <string>
#include "engine/scene/bm_font.h"
#include "engine/testing/harness.h"

namespace {

const std::string kAssets = KORVEL_TEST_ASSETS_DIR;

struct Fnt {
  std::map<std::string, std::map<std::string, std::string>> lines;  // first line of each tag
  // Keyed by the glyph's "id", the character code. Each inner map holds the attributes of that
  // line as integers, "id" included.
  std::map<int, std::map<std::string, int>> chars;
  // Stays -1 when the font has no "chars" line, so the comparison with the number of glyphs fails
  // even if there are none.
  int declaredChars = -1;
};

// key=value pairs of one line; values may be quoted.
std::map<std::string, std::string> fields(const std::string& line) {
  std::map<std::string, std::string> out;
  // Starting at the first space drops the tag. A line without a space gives npos, so the loop is
  // skipped and the map comes back empty.
  size_t i = line.find(' ');
  while (i != std::string::npos && i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    size_t eq = line.find('=', i);
    if (eq == std::string::npos) break;
    std::string key = line.substr(i, eq - i), value;
    size_t j = eq + 1;
    if (j < line.size() && line[j] == '"') {
      // Looking for the closing quote keeps spaces inside the value: file="Some Font.png" stays
      // one value. With no closing quote, the value runs to the end of the line and i becomes
      // npos, which ends the loop.
      size_t close = line.find('"', j + 1);
      value = line.substr(j + 1, close - j - 1);
      i = close == std::string::npos ? close : close + 1;
    } else {
      size_t sp = line.find(' ', j);
      value = line.substr(j, sp == std::string::npos ? std::string::npos : sp - j);
      i = sp;
    }
    out[key] = value;
  }
  return out;
}

Fnt readFnt(const std::string& path) {
  Fnt f;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::string tag = line.substr(0, line.find(' '));
    auto kv = fields(line);
    if (tag == "char") {
      std::map<std::string, int> c;
      // std::stoi throws on a value that doesn't start with a number, so each attribute of a
      // "char" line has to be numeric.
      for (auto& [k, v] : kv) c[k] = std::stoi(v);
      // A repeated id overwrites the earlier glyph, so chars.size() counts distinct ids and a
      // duplicate shows up as a mismatch with declaredChars.
      f.chars[c["id"]] = c;
    } else if (tag == "chars") {
      f.declaredChars = std::stoi(kv["count"]);
    } else if (!f.lines.count(tag)) {
      f.lines[tag] = kv;
    }
  }
  return f;
}

TEST(AssetFont, CoversTheGameCharactersWithInkInsideThePage) {
  Fnt f = readFnt(kAssets + "/fonts/Makinas-Scrap-5.fnt");
  ASSERT_TRUE(f.lines.count("info") && f.lines.count("common") && f.lines.count("page"));
  auto& common = f.lines["common"];
  EXPECT_EQ(common["pages"], "1");
  int lineH = std::stoi(common["lineHeight"]), base = std::stoi(common["base"]);
  EXPECT_GT(lineH, 0);
  EXPECT_GT(base, 0);
  EXPECT_LE(base, lineH);
  EXPECT_EQ(f.declaredChars, int(f.chars.size()));

  std::string file = f.lines["page"]["file"];
  SDL_Surface* raw = IMG_Load((kAssets + "/fonts/" + file).c_str());
  ASSERT_NE(raw, nullptr) << file << ": " << IMG_GetError();
  // RGBA32 fixes the byte order as R, G, B, A on any platform, which lets the ink count below read
  // alpha at byte 3 of each pixel.
  SDL_Surface* page = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  EXPECT_EQ(page->w, std::stoi(common["scaleW"]));
  EXPECT_EQ(page->h, std::stoi(common["scaleH"]));

  // Digits, separators, signs, the "x" of multiples, the exponent E, the unit letters and space.
  std::string needed = "0123456789.,+-%:/xE ";
  for (char c = 'A'; c <= 'Z'; ++c) needed += c;
  for (char ch : needed) {
    SCOPED_TRACE(std::string("char '") + ch + "'");
    // Checked before operator[], which would otherwise insert an empty glyph for a missing
    // character.
    ASSERT_TRUE(f.chars.count(ch));
    auto& c = f.chars[ch];
    EXPECT_GT(c["xadvance"], 0);
    EXPECT_EQ(c["page"], 0);
    if (ch == ' ') continue;
    int x = c["x"], y = c["y"], w = c["width"], h = c["height"];
    // Fatal because the pixel loop below trusts this rectangle: one reaching past the page would
    // read outside its memory.
    ASSERT_TRUE(w > 0 && h > 0 && x >= 0 && y >= 0 && x + w <= page->w && y + h <= page->h);
    EXPECT_LE(c["yoffset"] + h, lineH);
    // Counts pixels with alpha above 128. Rows are stepped by pitch, not width * 4, since a
    // surface may pad its rows.
    int ink = 0;
    for (int yy = y; yy < y + h; ++yy)
      for (int xx = x; xx < x + w; ++xx)
        ink += static_cast<const Uint8*>(page->pixels)[yy * page->pitch + xx * 4 + 3] > 128;
    EXPECT_GT(ink, 10);
  }
  // Distinct glyphs: two characters drawn from the same rectangle would print one as the other.
  auto& a = f.chars['8'];
  auto& b = f.chars['B'];
  EXPECT_FALSE(a["x"] == b["x"] && a["y"] == b["y"]);
  SDL_FreeSurface(page);
}

TEST(AssetFont, EngineReadsTheFontWithItsPage) {
  engine::testing::Harness harness;
  std::string error;
  auto font = engine::BMFontConfiguration::load("fonts/Makinas-Scrap-5.fnt", error);
  ASSERT_NE(font, nullptr) << error;
  EXPECT_EQ(font->pages.size(), 1u);
  for (char c : std::string("0123456789.,+-%:/xEKAZ ")) EXPECT_TRUE(font->glyphs.count(c)) << c;
}

TEST(AssetFont, FieldParserReadsQuotedAndPlainValues) {
  auto kv = fields(R"(page id=0 file="Some Font.png")");
  EXPECT_EQ(kv["id"], "0");
  EXPECT_EQ(kv["file"], "Some Font.png");
  auto c =
      fields("char id=65 x=1 y=2 width=3 height=4 xoffset=-1 yoffset=0 xadvance=9 page=0 chnl=15");
  EXPECT_EQ(c["xoffset"], "-1");
  EXPECT_EQ(c["chnl"], "15");
}

}  // namespace
