// Labels: the system font in every locale (no missing-glyph boxes), layout, and bitmap fonts.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "engine/render/font.h"
#include "engine/scene/label.h"
#include "tests/engine/render_fixtures.h"

namespace engine {
namespace {

using fixtures::kBlue;
using fixtures::kCyan;
using fixtures::kGreen;
using fixtures::kRed;
using fixtures::kYellow;
using fixtures::Rgba;

// The locale is set through a free function and outlasts a test, so teardown puts it back to "en";
// otherwise the next test would start with the last locale tried here.
class RenderText : public fixtures::SceneTest {
 protected:
  void TearDown() override {
    fonts::setLocale("en");
    SceneTest::TearDown();
  }
};

// Pixels of one character rendered alone, for comparing glyph shapes.
std::vector<uint8_t> glyphPixels(const std::string& ch, int& w, int& h) {
  fonts::TextStyle style;
  style.size = 32;
  std::string error;
  SDL_Surface* s = fonts::renderText(style, ch, error);
  // ASSERT returns without a value, which doesn't compile in a function with a result, hence
  // EXPECT and a separate return. On failure w and h stay as the caller set them.
  EXPECT_NE(s, nullptr) << error;
  if (!s) return {};
  w = s->w;
  h = s->h;
  std::vector<uint8_t> alpha;
  // Rows are pitch bytes apart, which may be more than w * 4, so offsets are built from the pitch.
  // With a pitch of 64, pixel (2, 1) has its alpha, the fourth byte, at 64 + 8 + 3 = 75.
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      alpha.push_back(static_cast<uint8_t*>(s->pixels)[y * s->pitch + x * 4 + 3]);
  SDL_FreeSurface(s);
  return alpha;
}

TEST_F(RenderText, CjkTextOfEachLocaleHasGlyphsAndNoBoxes) {
  struct Case {
    const char* locale;
    const char* text;
  };
  const Case cases[] = {{"ko", "안녕하세요 영웅"},
                        {"ja", "こんにちは、勇者ガチャ"},
                        {"zh-cn", "抵制不良游戏，拒绝盗版游戏。"},
                        {"zh-tw", "繁體中文的勇者"},
                        {"en", "Now Loading ..."},
                        {"es", "¡Mañana más fácil!"}};
  // U+E000 is a private-use character the font does not draw: it shows the missing-glyph box.
  const std::string missing = "\xEE\x80\x80";
  for (const Case& c : cases) {
    fonts::setLocale(c.locale);
    fonts::TextStyle style;
    // If this character had a glyph of its own, comparing against its picture below would prove
    // nothing, so the test stops here.
    ASSERT_FALSE(fonts::hasGlyphs(style, missing)) << "the box glyph must be a real box";
    EXPECT_TRUE(fonts::hasGlyphs(style, c.text)) << c.locale;
    EXPECT_TRUE(fonts::hasGlyphs(style, "Now Loading 0123")) << "Latin in " << c.locale;
    int bw = 0, bh = 0;
    // The box is drawn again for each locale, because the locale selects the font face and the box
    // may differ with it.
    std::vector<uint8_t> box = glyphPixels(missing, bw, bh);
    // No character of the text renders as that box.
    std::vector<uint32_t> cps;
    std::string text = c.text;
    for (size_t i = 0; i < text.size();) {
      // The top bits of a UTF-8 lead byte give the length of the character: 0xxxxxxx is 1 byte,
      // 110xxxxx 2, 1110xxxx 3, anything else is taken as 4. "안" starts with 0xEC, and 0xEC & 0xF0
      // is 0xE0, so 3 bytes are cut out. This relies on valid text and on i standing at a lead
      // byte, which adding len keeps true.
      size_t len = (text[i] & 0x80) == 0      ? 1
                   : (text[i] & 0xE0) == 0xC0 ? 2
                   : (text[i] & 0xF0) == 0xE0 ? 3
                                              : 4;
      std::string ch = text.substr(i, len);
      i += len;
      if (ch == " ") continue;
      int w = 0, h = 0;
      std::vector<uint8_t> px = glyphPixels(ch, w, h);
      EXPECT_FALSE(w == bw && h == bh && px == box) << c.locale << " '" << ch << "' is a box";
    }
    // And the label draws visible pixels.
    scene_->removeAllChildren();
    Label* l = Label::createWithSystemFont(c.text, fonts::kSystemFontName, 16);
    l->setPosition(kW / 2.0f, kH / 2.0f);
    scene_->addChild(l);
    EXPECT_GT(frame().countOther(0, 0, kW, kH, 0, 0, 0), 50) << c.locale;
  }
}

TEST_F(RenderText, TheLocalePicksTheCollectionsFace) {
  struct Case {
    const char* locale;
    int face;
  };
  const Case cases[] = {{"ja", 0}, {"ko", 1}, {"zh-cn", 2}, {"zh-tw", 3}, {"en", 0}, {"es", 0}};
  for (const Case& c : cases) {
    fonts::setLocale(c.locale);
    fonts::FontSource src = fonts::resolve(fonts::kSystemFontName);
    EXPECT_NE(src.path.find("NotoSansCJK"), std::string::npos) << src.path;
    EXPECT_EQ(src.faceIndex, c.face) << c.locale;
  }
}

// A label that is never drawn is only measured: the size must be the picture's to the pixel.
TEST_F(RenderText, MeasuringGivesThePictureSizeOfEveryStyle) {
  struct Case {
    const char* locale;
    std::string text;
    int size;
    int wrapWidth;
    int outline;
    fonts::HAlign align;
  };
  // A wrapWidth of 0 means no wrapping. The "Hi Hi ..." text appears three times at size 24:
  // unwrapped, wrapped at 90, and wrapped at 90 with an outline of 3. A size remembered by text
  // and font size alone would therefore be wrong for two of them.
  const Case cases[] = {
      {"en", "Hi", 20, 0, 0, fonts::HAlign::Left},
      {"en", "DMG:1.23AA", 31, 0, 2, fonts::HAlign::Left},
      {"en", "A\nBB\nCCC", 24, 0, 0, fonts::HAlign::Center},
      {"en", "Hi Hi Hi Hi Hi Hi Hi Hi", 24, 0, 0, fonts::HAlign::Right},
      {"en", "Hi Hi Hi Hi Hi Hi Hi Hi", 24, 90, 0, fonts::HAlign::Right},
      {"en", "Hi Hi Hi Hi Hi Hi Hi Hi", 24, 90, 3, fonts::HAlign::Center},
      {"es", "Comprueba tu conexión e inténtalo de nuevo.", 18, 160, 1, fonts::HAlign::Left},
      {"ja", "通信環境を確認して、もう一度お試しください。", 22, 150, 2, fonts::HAlign::Center},
      {"ko", "게임을 종료할까요?", 26, 0, 0, fonts::HAlign::Left},
      {"zh-tw", "突破了10個區域！", 20, 70, 0, fonts::HAlign::Left},
  };
  // Twice: the second round gets remembered sizes, which must still be each style's own.
  for (int round = 0; round < 2; ++round)
    for (const Case& c : cases) {
      SCOPED_TRACE(c.text);
      fonts::setLocale(c.locale);
      fonts::TextStyle style;
      style.size = c.size;
      style.wrapWidth = c.wrapWidth;
      style.outline = c.outline;
      style.align = c.align;
      std::string error;
      SDL_Surface* s = fonts::renderText(style, c.text, error);
      ASSERT_NE(s, nullptr) << error;
      int w = 0, h = 0;
      ASSERT_TRUE(fonts::measureText(style, c.text, w, h, error)) << error;
      EXPECT_EQ(w, s->w);
      EXPECT_EQ(h, s->h);
      SDL_FreeSurface(s);
    }
  fonts::TextStyle style;
  std::string error;
  int w = -1, h = -1;
  // Empty text and an unknown font are failures, reported by the return value and not as a size of
  // zero.
  EXPECT_FALSE(fonts::measureText(style, "", w, h, error));
  style.fontName = "no-such-font.ttf";
  EXPECT_FALSE(fonts::measureText(style, "Hi", w, h, error));
  EXPECT_FALSE(error.empty());
}

TEST_F(RenderText, SizeColourAlignmentAndWrapping) {
  Label* l = Label::createWithSystemFont("Hi", fonts::kSystemFontName, 20);
  l->setTextColor(Color4B(255, 0, 0, 255));
  l->setAnchorPoint(Vec2(0, 0));
  l->setPosition(10, 10);
  scene_->addChild(l);
  EXPECT_EQ(l->getString(), "Hi");
  EXPECT_EQ(l->getDescriptionText(), "Hi");
  Size small = l->getContentSize();
  EXPECT_GT(small.width, 10);
  auto img = frame();
  // The tolerance of 40 takes in slightly blended reds at the glyph edges; the count stays a loose
  // lower bound because it depends on the font's shapes.
  EXPECT_GT(img.count(10, 10, 10 + int(small.width), 10 + int(small.height), 255, 0, 0, 40), 20);
  EXPECT_EQ(img.count(0, 0, kW, kH, 0, 255, 0, 40), 0);
  // Bigger font, bigger box; setString re-lays it out.
  l->setSystemFontSize(40);
  EXPECT_GT(l->getContentSize().height, small.height * 1.5f);
  l->setString("Hi Hi Hi Hi Hi Hi");
  // Taken at size 40, this height is the yardstick for the wrapped and the three-line text below,
  // so the font size must not change in between.
  float oneLine = l->getContentSize().height;
  // A width wraps the words onto more lines within that width.
  l->setDimensions(90, 0);
  // A given width becomes the label's exact width, however short the lines are, while a height of
  // 0 leaves the height to the text.
  EXPECT_EQ(l->getContentSize().width, 90);
  EXPECT_GT(l->getContentSize().height, oneLine * 1.8f);
  // Explicit line breaks count too.
  l->setDimensions(0, 0);
  l->setString("A\nB\nC");
  EXPECT_GT(l->getContentSize().height, oneLine * 2.5f);

  // Alignment inside a fixed box: the ink moves from left to right.
  int lefts[3];
  const TextHAlignment aligns[3] = {TextHAlignment::LEFT, TextHAlignment::CENTER,
                                    TextHAlignment::RIGHT};
  for (int i = 0; i < 3; ++i) {
    scene_->removeAllChildren();
    // The box covers x 10..190 and y 10..50. Ink that starts above y = 12 and ends below 48 has a
    // gap on both sides, so it can't be sitting on the top or bottom edge.
    Label* a = Label::createWithSystemFont("ab", fonts::kSystemFontName, 20, Size(180, 40),
                                           aligns[i], TextVAlignment::CENTER);
    a->setAnchorPoint(Vec2(0, 0));
    a->setPosition(10, 10);
    scene_->addChild(a);
    int x0, y0, x1, y1;
    ASSERT_TRUE(frame().bounds(0, 0, 0, x0, y0, x1, y1));
    lefts[i] = x0;
    EXPECT_GE(x0, 10);
    EXPECT_LE(x1, 190);
    EXPECT_GT(y0, 12) << "vertically centred";
    EXPECT_LT(y1, 48);
  }
  // The box starts at 10, has its middle at 100 and ends at 190. Centred ink begins a little left
  // of 100, and right-aligned ink begins a short text's width before 190.
  EXPECT_LT(lefts[0], 20);
  EXPECT_GT(lefts[1], 80);
  EXPECT_LT(lefts[1], 110);
  EXPECT_GT(lefts[2], 150);
}

// Where wrapping breaks lines: between words, between the characters of scripts without spaces,
// but never with closing punctuation at the start of a line or an opening bracket at its end.
TEST_F(RenderText, WrappingKeepsPunctuationWithItsText) {
  struct Case {
    const char* locale;
    std::string text;
    std::string fitsOnTheFirstLine;  // the wrap width is this text's width
    std::string expected;
  };
  const Case cases[] = {
      {"en", "Hi Hi Hi", "Hi Hi", "Hi Hi\nHi"},
      {"en", "Wait (really) now", "Wait (", "Wait\n(really)\nnow"},
      {"ja", "花が色づき始めたよ。", "花が色づき始めたよ", "花が色づき\n始めたよ。"},
      {"ja", "あいう「えお」", "あいう「", "あいう\n「えお」"},
      {"zh-cn", "突破了10个区域！花朵", "突破了10个区域", "突破了10个\n区域！花朵"},
      {"ko", "게임을 종료할까요?", "게임을 종료할", "게임을\n종료할까요?"},
      {"en", "Unbreakable", "Un", "Unbreakable"},
      {"en", "A\nB C", "B", "A\nB\nC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    fonts::setLocale(c.locale);
    fonts::TextStyle style;
    style.size = 20;
    std::string error;
    TTF_Font* font = fonts::open(style.fontName, style.size, error);
    ASSERT_NE(font, nullptr) << error;
    int w = 0, h = 0;
    ASSERT_EQ(TTF_SizeUTF8(font, c.fitsOnTheFirstLine.c_str(), &w, &h), 0);
    style.wrapWidth = w;
    const std::string lines = fonts::breakLines(style, c.text);
    EXPECT_EQ(lines, c.expected);
    // Rendering keeps those lines as they are: no line is broken again, none added.
    SDL_Surface* s = fonts::renderText(style, c.text, error);
    ASSERT_NE(s, nullptr) << error;
    const int count = 1 + static_cast<int>(std::count(lines.begin(), lines.end(), '\n'));
    EXPECT_EQ(s->h, count * TTF_FontLineSkip(font));
    SDL_FreeSurface(s);
  }
  // A long text at a width of its own: the same, whatever the words.
  const std::string texts[] = {"通信環境を確認して、もう一度お試しください。",
                               "Comprueba tu conexión e inténtalo de nuevo, por favor.",
                               "연결 상태를 확인한 뒤 다시 시도해 주세요."};
  for (const std::string& text : texts)
    for (int width = 120; width <= 420; width += 7) {
      SCOPED_TRACE(text + " at " + std::to_string(width));
      fonts::setLocale("ja");
      fonts::TextStyle style;
      style.size = 22;
      style.wrapWidth = width;
      std::string error;
      TTF_Font* font = fonts::open(style.fontName, style.size, error);
      ASSERT_NE(font, nullptr) << error;
      const std::string lines = fonts::breakLines(style, text);
      SDL_Surface* s = fonts::renderText(style, text, error);
      ASSERT_NE(s, nullptr) << error;
      const int count = 1 + static_cast<int>(std::count(lines.begin(), lines.end(), '\n'));
      EXPECT_EQ(s->h, count * TTF_FontLineSkip(font));
      SDL_FreeSurface(s);
    }
}

// Wrapped lines are evened out: as many lines as filling each one gives, but no line left with a
// lone word or character while the line above could share one.
TEST_F(RenderText, WrappedLinesAreEvenedOut) {
  struct Case {
    const char* locale;
    int size;
    int width;
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      // Save notices (24 px in a 480 wide box) and the relic tab's detail (16 px, 280 wide).
      {"en", 24, 480, "Your save was damaged and has been restored\nfrom a recent backup.",
       "Your save was damaged\nand has been restored\nfrom a recent backup."},
      {"en", 24, 480,
       "Your progress could not be saved.\nFree some storage space; the game keeps trying.",
       "Your progress could not be saved.\nFree some storage space;\nthe game keeps trying."},
      {"ja", 16, 280, "各エリアの最初の 1 ステージをスキップ",
       "各エリアの最初の 1\nステージをスキップ"},
      {"zh-cn", 22, 200, "无法保存游戏进度。请释放存储空间，游戏会继续重试。",
       "无法保存游戏进度。\n请释放存储空间，游\n戏会继续重试。"},
      {"ko", 22, 260, "진행 상황을 저장하지 못했습니다. 저장 공간을 확보해 주세요.",
       "진행 상황을 저장하지\n못했습니다. 저장\n공간을 확보해 주세요."},
      {"es", 20, 300, "Libera espacio de almacenamiento; el juego lo sigue intentando.",
       "Libera espacio de\nalmacenamiento; el juego\nlo sigue intentando."},
      // One line stays one line; a word wider than the box stays whole on its own line.
      {"en", 20, 400, "Hi there", "Hi there"},
      {"en", 20, 60, "Unbreakable ok", "Unbreakable\nok"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    fonts::setLocale(c.locale);
    fonts::TextStyle style;
    style.size = c.size;
    style.wrapWidth = c.width;
    EXPECT_EQ(fonts::breakLines(style, c.text), c.expected);
  }
}

TEST_F(RenderText, ManySizesOfOneFaceInAnyOrderDrawAsEachSizeAlone) {
  // More sizes than a face keeps open at once, plain and outlined, asked for in three orders:
  // every picture matches the one made for that style first, pixel for pixel.
  struct Shot {
    int w = 0, h = 0;
    std::vector<uint8_t> pixels;
  };
  auto draw = [](int size, int outline) {
    fonts::TextStyle style;
    style.size = size;
    style.outline = outline;
    std::string error;
    SDL_Surface* s = fonts::renderText(style, "Gold 12.3K 金貨", error);
    EXPECT_NE(s, nullptr) << error;
    Shot shot;
    if (!s) return shot;
    shot.w = s->w;
    shot.h = s->h;
    for (int y = 0; y < s->h; ++y) {
      const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
      shot.pixels.insert(shot.pixels.end(), row, row + s->w * 4);
    }
    SDL_FreeSurface(s);
    return shot;
  };
  std::vector<std::pair<int, int>> styles;
  for (int size = 12; size <= 34; size += 2) styles.push_back({size, size % 4 == 0 ? 2 : 0});
  std::vector<Shot> first;
  for (auto [size, outline] : styles) first.push_back(draw(size, outline));
  for (size_t i = 1; i < first.size(); ++i)
    EXPECT_GT(first[i].h + first[i].w, first[i - 1].h + first[i - 1].w) << styles[i].first;
  std::vector<size_t> order(styles.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = order.size() - 1 - i;            // backwards
  for (size_t i = 0; i < styles.size(); ++i) order.push_back((i * 5) % styles.size());  // hops
  for (size_t i : order) {
    const Shot again = draw(styles[i].first, styles[i].second);
    EXPECT_EQ(again.w, first[i].w) << styles[i].first;
    EXPECT_EQ(again.h, first[i].h) << styles[i].first;
    EXPECT_TRUE(again.pixels == first[i].pixels) << styles[i].first;
  }
}

TEST_F(RenderText, OutlineDrawsAroundTheText) {
  Label* l = Label::createWithSystemFont("8", fonts::kSystemFontName, 30);
  l->setTextColor(Color4B(255, 255, 255, 255));
  l->setPosition(100, 80);
  scene_->addChild(l);
  Size plain = l->getContentSize();
  EXPECT_EQ(frame().count(0, 0, kW, kH, 255, 0, 0, 10), 0);
  l->enableOutline(Color4B(255, 0, 0, 255), 3);
  // The outline of 3 adds 3 pixels on the left and 3 on the right. No red was on screen before it,
  // so the red counted below is the outline's, and the white shows that the fill stays visible.
  EXPECT_EQ(l->getContentSize().width, plain.width + 6);
  auto img = frame();
  EXPECT_GT(img.count(0, 0, kW, kH, 255, 0, 0, 10), 30);
  EXPECT_GT(img.count(0, 0, kW, kH, 255, 255, 255, 10), 30);
}

class RenderBMFont : public fixtures::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // Glyph cells 8 x 12 ('.' is 4 wide), each a solid colour.
    fixtures::writePng(file("digits.png"), 64, 16, [](int x, int y) -> Rgba {
      if (y >= 12) return fixtures::kClear;
      if (x < 8) return kRed;                 // '1'
      if (x < 12) return kGreen;              // '.'
      if (x >= 16 && x < 24) return kBlue;    // '2'
      if (x >= 24 && x < 32) return kYellow;  // '3'
      if (x >= 32 && x < 40) return kCyan;    // 'K'
      return fixtures::kClear;
    });
    fixtures::writeText(file("digits.fnt"), fnt(5));
  }
  // Writes a font file with the first charLines glyph entries, at most the 5 in the array. The
  // header says "chars count=5" regardless, so a smaller number gives a file that ends before its
  // promised entries.
  static std::string fnt(int charLines) {
    const char* chars[] = {
        "char id=49   x=0   y=0  width=8 height=12 xoffset=0 yoffset=2 xadvance=9 page=0 chnl=15",
        "char id=46   x=8   y=0  width=4 height=12 xoffset=0 yoffset=2 xadvance=5 page=0 chnl=15",
        "char id=50   x=16  y=0  width=8 height=12 xoffset=0 yoffset=2 xadvance=9 page=0 chnl=15",
        "char id=51   x=24  y=0  width=8 height=12 xoffset=0 yoffset=2 xadvance=9 page=0 chnl=15",
        "char id=75   x=32  y=0  width=8 height=12 xoffset=0 yoffset=2 xadvance=9 page=0 chnl=15",
    };
    std::string s =
        "info face=\"Digits\" size=12 bold=0 italic=0 charset=\"\" unicode=1 padding=0,0,0,0\n"
        "common lineHeight=16 base=14 scaleW=64 scaleH=16 pages=1 packed=0\n"
        "page id=0 file=\"digits.png\"\n"
        "chars count=5\n";
    for (int i = 0; i < charLines; ++i) s += std::string(chars[i]) + "\n";
    return s;
  }
};

TEST_F(RenderBMFont, DrawsEachGlyphOfANumber) {
  Label* l = Label::createWithBMFont("digits.fnt", "1.23K");
  l->setAnchorPoint(Vec2(0, 0));
  l->setPosition(20, 30);
  scene_->addChild(l);
  EXPECT_EQ(l->getString(), "1.23K");
  // The width is the sum of the advances, 9 + 5 + 9 + 9 + 9 = 41, and the height is lineHeight.
  EXPECT_EQ(l->getContentSize(), Size(41, 16));
  auto img = frame();
  // Pen positions 0, 9, 14, 23, 32; glyph rows from 2 below the line top, 12 high.
  struct Glyph {
    int x, w;
    Rgba c;
  };
  const Glyph glyphs[] = {
      {0, 8, kRed}, {9, 4, kGreen}, {14, 8, kBlue}, {23, 8, kYellow}, {32, 8, kCyan}};
  // The label's bottom is at y = 30 and its line is 16 high, so the top is at 46. A yoffset of 2
  // puts the glyph tops at 44, and 12 rows down is 32.
  for (const Glyph& g : glyphs)
    EXPECT_EQ(img.count(20 + g.x, 32, 20 + g.x + g.w, 44, g.c.r, g.c.g, g.c.b), g.w * 12) << g.x;
  // Four glyphs of 8 x 12 and the 4 x 12 point make 432 pixels, so nothing is drawn beyond the
  // glyphs themselves.
  EXPECT_EQ(img.countOther(0, 0, kW, kH, 0, 0, 0), 8 * 12 * 4 + 4 * 12);
  // Centred text lines up on the anchor; an unknown character is skipped.
  l->setString("1z1");
  // 'z' has no entry in the font and must not move the pen: two advances of 9 make 18.
  EXPECT_EQ(l->getContentSize().width, 18);
}

TEST_F(RenderBMFont, BadFontFilesNameTheFile) {
  fixtures::writeText(file("cut.fnt"), fnt(3));
  fixtures::writeText(file("quote.fnt"), "info face=\"Digits\ncommon lineHeight=16 base=14\n");
  fixtures::writeText(file("nocommon.fnt"), "page id=0 file=\"digits.png\"\n");
  fixtures::writeText(file("nopage.fnt"),
                      "common lineHeight=16 base=14 scaleW=64 scaleH=16 pages=1\n");
  fixtures::writeText(file("badnum.fnt"),
                      "common lineHeight=16 base=14\npage id=0 "
                      "file=\"digits.png\"\nchar id=x x=0 y=0 width=1 "
                      "height=1 xoffset=0 yoffset=0 xadvance=1\n");
  fixtures::writeText(file("nopng.fnt"),
                      "common lineHeight=16 base=14\npage id=0 file=\"gone.png\"\n");
  struct Case {
    const char* file;
    const char* named;
  };
  // The message names the font file when the fault lies in it, and the picture when the font is
  // readable but its page is not there. cut.fnt has 3 of its 5 promised entries, and badnum.fnt
  // has a letter for an id.
  const Case cases[] = {{"cut.fnt", "cut.fnt"},           {"quote.fnt", "quote.fnt"},
                        {"nocommon.fnt", "nocommon.fnt"}, {"nopage.fnt", "nopage.fnt"},
                        {"badnum.fnt", "badnum.fnt"},     {"nopng.fnt", "gone.png"},
                        {"absent.fnt", "absent.fnt"}};
  captureLog();
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(BMFontConfiguration::load(c.file, error), nullptr) << c.file;
    EXPECT_NE(error.find(c.named), std::string::npos) << c.file << ": " << error;
    // A label with it keeps its text, draws nothing and the game goes on.
    Label* l = Label::createWithBMFont(c.file, "12");
    EXPECT_EQ(l->getString(), "12");
    // The labels pile up in the scene, so the single frame after the loop checks them together.
    scene_->addChild(l);
  }
  EXPECT_EQ(frame().countOther(0, 0, kW, kH, 0, 0, 0), 0);
  // cut.fnt is asked for twice, directly and through the label, but may show up in one log line
  // only.
  EXPECT_EQ(logLinesWith("cut.fnt"), 1);
}

}  // namespace
}  // namespace engine
