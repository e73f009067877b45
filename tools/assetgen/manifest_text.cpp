// Pictures with words in them: one atlas per language, the same frame names in each.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/assetgen/manifest_parts.h"

namespace assetgen {
namespace {

// Texts drawn into the pictures of the language atlases.
struct LocaleText {
  const char* code;
  Script script;
  const char* boss;
  const char* warning;
  const char* retry;
  const char* prestige;
  const char* complete;
  const char* type;
  const char* next;
  const char* fresh;
  const char* tap;
  const char* colour;  // letters of the colour-regained cut-in, one picture each
};

const LocaleText kLocales[] = {
    {"en", Script::Latin, "BOSS BATTLE", "WARNING", "RETRY", "PRESTIGE", "COMPLETE", "TYPE", "NEXT",
     "NEW!", "TAP!", "COLOR RESTORED"},
    {"es", Script::Latin, "JEFE", "PELIGRO", "REINTENTAR", "PRESTIGIO", "COMPLETO", "TIPO",
     "SIGUIENTE", "¡NUEVO!", "¡TOCA!", "¡COLOR VIVO!"},
    {"ko", Script::Korean, "보스 전투", "경고", "재도전", "환생", "완료", "타입", "다음", "신규!",
     "탭!", "색이 돌아왔다!"},
    {"ja", Script::Japanese, "ボスバトル", "警告", "再挑戦", "転生", "コンプリート", "タイプ",
     "つぎへ", "新人!", "タップ!", "色が戻った!"},
    {"zh-tw", Script::TraditionalChinese, "頭目戰", "警告", "再挑戰", "轉生", "完成", "類型",
     "下一步", "新人!", "點擊!", "色彩恢復了!"},
    {"zh-cn", Script::SimplifiedChinese, "头目战", "警告", "再挑战", "转生", "完成", "类型",
     "下一步", "新人!", "点击!", "色彩恢复了!"},
};

// Splits UTF-8 text into characters.
std::vector<std::string> glyphs(const std::string& s) {
  std::vector<std::string> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = s[i];
    size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}

// A width that holds the longest of the six languages' texts at `size`, plus `pad`, rounded up to
// an even number; every language's picture gets the same size.
int widthForAll(const char* LocaleText::*field, double size, int pad, int minimum) {
  double widest = 0;
  for (const LocaleText& L : kLocales)
    widest = std::max(widest, textWidth(L.*field, size, L.script));
  return std::max(minimum, (int(std::ceil(widest)) + pad + 1) / 2 * 2);
}

// The letters of the colour cut-in: all of them are placed on one point and scaled about it, so
// letter i sits at its own place along a full-width frame. Frames past the text's last letter
// (and its spaces) hold sparkles around the line.
Painter colourLetter(const LocaleText& L, int i, double size) {
  return [L, i, size](cairo_t* cr, double w, double h) {
    std::vector<std::string> g = glyphs(L.colour);
    std::vector<double> adv;
    double total = 0;
    for (const std::string& ch : g) total += adv.emplace_back(textWidth(ch, size, L.script));
    double scale = std::min(1.0, (w - 24) / total), x = (w - total * scale) / 2;
    for (int k = 0; k < i && k < int(g.size()); ++k) x += adv[k] * scale;
    Rgb c = hsv(i * 360.0 / 14, 0.65, 1);
    if (i < int(g.size()) && g[i] != " ") {
      text(cr, g[i], x + adv[i] * scale / 2, h / 2, size * scale, c, rgb(40, 30, 60), 4, L.script);
      return;
    }
    // A sparkle: in a space, at its place; past the end, spread above and below the line.
    double sx =
        i < int(g.size()) ? x + adv[i] * scale / 2 : w * (0.08 + 0.84 * ((i * 5) % 14) / 13.0);
    double sy = i < int(g.size()) ? h / 2 : (i % 2 ? h * 0.14 : h * 0.86);
    starPath(cr, sx, sy, h * 0.13, h * 0.045, 4, 0);
    fillStroke(cr, lighter(c, 0.3), {1, 1, 1}, 1.5);
  };
}

}  // namespace

void addLanguagePictures(Builder& b) {
  const int bossW = widthForAll(&LocaleText::boss, 70, 60, 560);
  const int retryW = 88;  // the retry button's width: the word stays on the button
  const int nextW = widthForAll(&LocaleText::next, 24, 24, 110);
  const int freshW = widthForAll(&LocaleText::fresh, 18, 20, 80);
  const int completeW = widthForAll(&LocaleText::complete, 36, 40, 240);
  const int prestigeW = widthForAll(&LocaleText::prestige, 48, 60, 360);
  const int typeW = widthForAll(&LocaleText::type, 20, 24, 100);
  const int tapW = widthForAll(&LocaleText::tap, 48, 30, 150);
  for (const LocaleText& L : kLocales) {
    std::string a = std::string("images/image_") + L.code;
    b.add(a, "txt_cutin_b_1.png", bossW, 130,
          textPicture(L.boss, L.script, rgb(255, 240, 80), rgb(150, 0, 30), rgb(200, 20, 50), 0.85,
                      70));
    // The warning bands are laid flipped, so the words are drawn mirrored and read right on
    // screen.
    b.add(a, "txt_cutin_b_0.png", 1100, 44, [L](cairo_t* cr, double w, double h) {
      cairo_rectangle(cr, 0, 0, w, h);
      setColor(cr, rgb(30, 20, 20), 0.85);
      cairo_fill(cr);
      for (int i = 0; i * 40 < w + 40; ++i) {  // hazard stripes along both edges
        for (double y0 : {0.0, h - 8}) {
          cairo_move_to(cr, i * 40, y0 + 8);
          cairo_line_to(cr, i * 40 + 8, y0);
          cairo_line_to(cr, i * 40 + 28, y0);
          cairo_line_to(cr, i * 40 + 20, y0 + 8);
          cairo_close_path(cr);
        }
      }
      setColor(cr, rgb(250, 200, 20));
      cairo_fill(cr);
      cairo_save(cr);
      cairo_translate(cr, w, 0);
      cairo_scale(cr, -1, 1);
      for (int k = 0; k < 5; ++k)
        text(cr, L.warning, w * (k + 0.5) / 5, h / 2, 24, rgb(255, 220, 60), rgb(120, 0, 0), 2.5,
             L.script, w / 5 - 30);
      cairo_restore(cr);
    });
    // Tinted with the planet's colour. The planet's icon (scaled to 0.9) sits in the circle at
    // the left, 90 from the left end; the name of the planet (or "AREA n CLEAR !!", the same
    // picture) is laid over the upper half from 110 left of the centre, clear of the circle, on a
    // rule. No word is drawn in: the picture serves both texts.
    b.add(a, "txt_cutin_a.png", 560, 200, [](cairo_t* cr, double w, double h) {
      plate(rgb(120, 120, 120), rgb(50, 50, 50), 40)(cr, w, h);
      cairo_arc(cr, 90, h / 2, 68, 0, 2 * M_PI);
      setColor(cr, rgb(200, 200, 200));
      cairo_fill_preserve(cr);
      setColor(cr, rgb(60, 60, 60));
      cairo_set_line_width(cr, 4);
      cairo_stroke(cr);
      cairo_rectangle(cr, w / 2 - 110, h / 2 + 6, w / 2 + 110 - 30, 4);
      setColor(cr, rgb(230, 230, 230), 0.8);
      cairo_fill(cr);
    });
    for (int i = 0; i < 14; ++i) {
      Frame& f = b.add(a, fmt("txt_cutin_n_%d.png", i), 740, 110, colourLetter(L, i, 64));
      f.trim = 1;
    }
    b.add(a, "main_area_next_t.png", retryW, 26,
          textPicture(L.retry, L.script, {1, 1, 1}, rgb(150, 20, 50), {0, 0, 0}, 0, 18));
    b.add(a, "risutora_txt.png", prestigeW, 80,
          textPicture(L.prestige, L.script, rgb(255, 236, 120), rgb(110, 50, 160),
                      rgb(150, 90, 220), 0.9, 48));
    b.add(a, "gacha_complete.png", completeW, 64,
          textPicture(L.complete, L.script, {1, 1, 1}, rgb(200, 60, 100), kPink, 1, 36));
    b.add(a, "details_heroes_type_txt.png", typeW, 32,
          textPicture(L.type, L.script, {1, 1, 1}, kDark, rgb(90, 100, 120), 1, 20));
    b.add(a, "story_tap.png", nextW, 40,
          textPicture(L.next, L.script, {1, 1, 1}, kDark, {0, 0, 0}, 0, 24));
    b.add(a, "main_newcomer.png", freshW, 30,
          textPicture(L.fresh, L.script, {1, 1, 1}, rgb(200, 20, 60), rgb(255, 80, 110), 1, 18));
    b.add(a, "tutorial_img_01.png", tapW, 70,
          textPicture(L.tap, L.script, rgb(255, 240, 90), rgb(200, 60, 0), {0, 0, 0}, 0, 48));
  }
}

}  // namespace assetgen
