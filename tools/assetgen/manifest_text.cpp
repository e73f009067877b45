// Pictures with words in them: one atlas per language, the same frame names in each.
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
  const char* area;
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
    {"en", Script::Latin, "BOSS BATTLE", "WARNING", "NEW PLANET", "RETRY", "PRESTIGE", "COMPLETE",
     "TYPE", "NEXT", "NEW!", "TAP!", "COLOR RESTORED"},
    {"es", Script::Latin, "JEFE", "PELIGRO", "NUEVO PLANETA", "REINTENTAR", "RENACER", "COMPLETO",
     "TIPO", "SIGUIENTE", "¡NUEVO!", "¡TOCA!", "¡COLOR VIVO!"},
    {"ko", Script::Korean, "보스 전투", "경고", "새 행성", "재도전", "전생", "완료", "타입", "다음",
     "신규!", "탭!", "색이 돌아왔다!"},
    {"ja", Script::Japanese, "ボスバトル", "警告", "新しい星", "再挑戦", "転生", "コンプリート",
     "タイプ", "つぎへ", "新人!", "タップ!", "色が戻った!"},
    {"zh-tw", Script::TraditionalChinese, "頭目戰", "警告", "新星球", "再挑戰", "轉生", "完成",
     "類型", "下一步", "新人!", "點擊!", "色彩恢復了!"},
    {"zh-cn", Script::SimplifiedChinese, "头目战", "警告", "新星球", "再挑战", "转生", "完成",
     "类型", "下一步", "新人!", "点击!", "色彩恢复了!"},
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

}  // namespace

void addLanguagePictures(Builder& b) {
  // ---- language atlases: every picture with words in it, once per locale ----
  for (const LocaleText& L : kLocales) {
    std::string a = std::string("images/image_") + L.code;
    b.add(a, "txt_cutin_b_1.png", 600, 130,
          textPicture(L.boss, L.script, rgb(255, 240, 80), rgb(150, 0, 30), rgb(200, 20, 50), 0.85,
                      70));
    b.add(a, "txt_cutin_b_0.png", 768, 44, [L](cairo_t* cr, double w, double h) {
      for (int i = 0; i * 40 < w + 40; ++i) {  // hazard stripes behind the word
        cairo_move_to(cr, i * 40, h);
        cairo_line_to(cr, i * 40 + 20, 0);
        cairo_line_to(cr, i * 40 + 40, 0);
        cairo_line_to(cr, i * 40 + 20, h);
        cairo_close_path(cr);
      }
      setColor(cr, rgb(250, 200, 20));
      cairo_fill(cr);
      for (int k = 0; k < 4; ++k)
        text(cr, L.warning, w * (k + 0.5) / 4, h / 2, 28, {1, 1, 1}, rgb(120, 0, 0), 3, L.script,
             w / 4 - 10);
    });
    b.add(a, "txt_cutin_a.png", 560, 200, [L](cairo_t* cr, double w, double h) {
      plate({1, 1, 1}, rgb(90, 90, 90), 40)(cr, w, h);
      text(cr, L.area, w * 0.62, h * 0.22, 26, rgb(90, 90, 90), {1, 1, 1}, 0, L.script, w * 0.6);
      cairo_arc(cr, w * 0.2, h * 0.5, 72, 0, 2 * M_PI);
      setColor(cr, {0.9, 0.9, 0.9});
      cairo_fill(cr);
    });
    std::vector<std::string> g = glyphs(L.colour);
    while (g.size() < 14) g.push_back("★");
    for (int i = 0; i < 14; ++i) {
      Rgb c = hsv(i * 360.0 / 14, 0.65, 1);
      std::string ch = g[i] == " " ? "☆" : g[i];
      Script s = (ch == "★" || ch == "☆") ? Script::Japanese : L.script;
      b.add(a, fmt("txt_cutin_n_%d.png", i), 64, 76, [ch, c, s](cairo_t* cr, double w, double h) {
        text(cr, ch, w / 2, h / 2, 52, c, rgb(40, 30, 60), 4, s, w - 4);
      });
    }
    b.add(a, "main_area_next_t.png", 90, 34,
          textPicture(L.retry, L.script, {1, 1, 1}, rgb(180, 30, 60), {0, 0, 0}, 0, 22));
    b.add(a, "risutora_txt.png", 420, 80,
          textPicture(L.prestige, L.script, rgb(255, 236, 120), rgb(110, 50, 160),
                      rgb(150, 90, 220), 0.9, 48));
    b.add(a, "gacha_complete.png", 260, 64,
          textPicture(L.complete, L.script, {1, 1, 1}, rgb(200, 60, 100), kPink, 1, 36));
    b.add(a, "details_heroes_type_txt.png", 120, 32,
          textPicture(L.type, L.script, {1, 1, 1}, kDark, rgb(90, 100, 120), 1, 20));
    b.add(a, "story_tap.png", 110, 40,
          textPicture(L.next, L.script, {1, 1, 1}, kDark, {0, 0, 0}, 0, 24));
    b.add(a, "main_newcomer.png", 80, 34,
          textPicture(L.fresh, L.script, {1, 1, 1}, rgb(200, 20, 60), rgb(255, 80, 110), 1, 20));
    b.add(a, "tutorial_img_01.png", 150, 70,
          textPicture(L.tap, L.script, rgb(255, 240, 90), rgb(200, 60, 0), {0, 0, 0}, 0, 48));
  }
}

}  // namespace assetgen
