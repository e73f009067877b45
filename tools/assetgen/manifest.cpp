// The manifest: every atlas, every frame in it with its size and painter, and the loose pictures.
// Frame names are the ones the game asks for; sizes fit the layouts that place them.
#include <cmath>
#include <cstdio>

#include "tools/assetgen/paint.h"

namespace assetgen {
namespace {

std::string fmt(const char* f, int a) {
  char b[96];
  std::snprintf(b, sizeof b, f, a);
  return b;
}
std::string fmt(const char* f, int a, int c) {
  char b[96];
  std::snprintf(b, sizeof b, f, a, c);
  return b;
}
std::string fmt(const char* f, int a, int c, int d) {
  char b[96];
  std::snprintf(b, sizeof b, f, a, c, d);
  return b;
}

const Rgb kWhite = {1, 1, 1};
const Rgb kDark = {0.2, 0.2, 0.2};
const Rgb kTeal = {113 / 255.0, 185 / 255.0, 200 / 255.0};
const Rgb kPink = {1.0, 126 / 255.0, 150 / 255.0};
const Rgb kGoldC = {1.0, 0.8, 0.15};
const Rgb kDiamond = {0.3, 0.8, 0.95};
const Rgb kCrystal = {0.7, 0.45, 1.0};
const Rgb kSeed = {0.45, 0.85, 0.4};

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

struct Builder {
  Manifest m;
  Atlas& atlas(const std::string& base) {
    for (Atlas& a : m.atlases)
      if (a.base == base) return a;
    m.atlases.push_back({base, {}, false});
    return m.atlases.back();
  }
  Frame& add(const std::string& base, const std::string& name, int w, int h, Painter p) {
    Atlas& a = atlas(base);
    Frame f;
    f.name = name;
    f.w = w;
    f.h = h;
    f.paint = std::move(p);
    a.frames.push_back(std::move(f));
    return a.frames.back();
  }
  void loose(const std::string& path, int w, int h, Painter p) {
    m.loose.push_back({path, w, h, std::move(p), false});
  }
};

// Draws a small icon on top of a base painter (centred, given fraction of the size).
Painter over(Painter base, Painter top, double frac = 0.6, double dx = 0, double dy = 0) {
  return [=](cairo_t* cr, double w, double h) {
    base(cr, w, h);
    cairo_save(cr);
    double s = std::min(w, h) * frac;
    cairo_translate(cr, w / 2 - s / 2 + dx * w, h / 2 - s / 2 + dy * h);
    top(cr, s, s);
    cairo_restore(cr);
  };
}

Painter cross(Rgb c) {
  return [=](cairo_t* cr, double w, double h) {
    double m = std::min(w, h) * 0.2;
    for (int pass = 0; pass < 2; ++pass) {
      cairo_move_to(cr, m, m);
      cairo_line_to(cr, w - m, h - m);
      cairo_move_to(cr, w - m, m);
      cairo_line_to(cr, m, h - m);
      setColor(cr, pass ? c : Rgb{0.15, 0.1, 0.1});
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_set_line_width(cr, std::min(w, h) * (pass ? 0.12 : 0.2));
      cairo_stroke(cr);
    }
  };
}

Painter clock(Rgb c) {
  return [=](cairo_t* cr, double w, double h) {
    icon(Shape::Circle, c)(cr, w, h);
    setColor(cr, {1, 1, 1});
    cairo_set_line_width(cr, std::min(w, h) * 0.08);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, w / 2, h / 2);
    cairo_line_to(cr, w / 2, h * 0.22);
    cairo_move_to(cr, w / 2, h / 2);
    cairo_line_to(cr, w * 0.72, h * 0.6);
    cairo_stroke(cr);
  };
}

Painter arrow(Rgb c, bool left = false) {
  return [=](cairo_t* cr, double w, double h) {
    cairo_save(cr);
    if (left) {
      cairo_translate(cr, w, 0);
      cairo_scale(cr, -1, 1);
    }
    cairo_move_to(cr, w * 0.08, h * 0.35);
    cairo_line_to(cr, w * 0.55, h * 0.35);
    cairo_line_to(cr, w * 0.55, h * 0.1);
    cairo_line_to(cr, w * 0.95, h * 0.5);
    cairo_line_to(cr, w * 0.55, h * 0.9);
    cairo_line_to(cr, w * 0.55, h * 0.65);
    cairo_line_to(cr, w * 0.08, h * 0.65);
    cairo_close_path(cr);
    fillStroke(cr, c, darker(c, 0.5), 3);
    cairo_restore(cr);
  };
}

Painter hand() {
  return [=](cairo_t* cr, double w, double h) {
    Rgb skin = rgb(255, 225, 195);
    roundRect(cr, w * 0.4, h * 0.05, w * 0.2, h * 0.55, w * 0.1);  // pointing finger
    fillStroke(cr, skin, kDark, 3);
    roundRect(cr, w * 0.22, h * 0.4, w * 0.6, h * 0.52, w * 0.18);
    fillStroke(cr, skin, kDark, 3);
  };
}

Painter coin(Rgb c, const std::string& g) {
  return icon(Shape::Circle, c, g, {1, 1, 1}, 0.55);
}

Painter playTriangle(Rgb c) {
  return [=](cairo_t* cr, double w, double h) {
    icon(Shape::Circle, c)(cr, w, h);
    polygonPath(cr, w * 0.54, h / 2, std::min(w, h) * 0.25, 3, 0);
    fillStroke(cr, {1, 1, 1}, darker(c, 0.5), 2);
  };
}

}  // namespace

Manifest buildManifest() {
  Builder b;
  const std::string kMain = "images/main", kHq = "images/main_hq", kStory = "images/story";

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

  // ---- main: the battle HUD, drops, icons and buttons ----
  b.add(kMain, "drop_img_s.png", 40, 40, coin(kGoldC, "$"));
  b.add(kMain, "drop_img_d.png", 40, 40, icon(Shape::Diamond, kDiamond, "D", {1, 1, 1}, 0.4));
  b.add(kMain, "drop_img_k.png", 40, 40, icon(Shape::Drop, kSeed, "S", {1, 1, 1}, 0.4));
  b.add(kMain, "drop_img_c.png", 40, 40, icon(Shape::Hex, kCrystal, "C", {1, 1, 1}, 0.4));
  b.add(kMain, "box_0.png", 64, 60,
        icon(Shape::Square, rgb(190, 120, 60), "?", {1, 0.9, 0.4}, 0.55));
  b.add(kMain, "box_0_0.png", 64, 60,
        over(icon(Shape::Square, rgb(190, 120, 60), "?"), icon(Shape::Circle, kDark), 0.25, -0.3,
             0.4));
  b.add(kMain, "box_0_1.png", 64, 60,
        over(icon(Shape::Square, rgb(190, 120, 60), "?"), icon(Shape::Circle, kDark), 0.25, 0.3,
             0.4));
  b.add(kMain, "box_1.png", 64, 60,
        over(icon(Shape::Square, rgb(150, 90, 50)), glow(kGoldC), 0.9, 0, -0.15));
  for (const char* n : {"p_aura_e.png", "p_aura_e2.png", "p_aura_e3.png", "p_aura_e4.png"})
    b.add(kMain, n, 96, 96, glow({1, 1, 1}, std::string(n) == "p_aura_e4.png" ? 1.0 : 1.6));
  b.add(kMain, "p_aura_e_c.png", 96, 96, glow(lighter(kCrystal, 0.3)));
  b.add(kMain, "p_aura_e3_c.png", 96, 96, glow(lighter(kCrystal, 0.5), 1.0));
  b.add(kMain, "main_status_l.png", 260, 30, plate(rgb(30, 30, 40), rgb(138, 138, 138), 10, 0.7));
  b.add(kMain, "main_status.png", 280, 40, plate(rgb(70, 80, 100), rgb(160, 170, 190), 12, 1));
  b.add(kMain, "main_ef_tap_0.png", 120, 120, [](cairo_t* cr, double w, double h) {
    starPath(cr, w / 2, h / 2, w / 2 - 4, w / 5, 8);
    fillStroke(cr, {1, 1, 0.8}, rgb(255, 170, 40), 4, 0.9);
  });
  b.add(kMain, "main_skill_bg.png", 140, 140, icon(Shape::Square, rgb(60, 60, 80)));
  for (int i = 0; i < 10; ++i) {
    Rgb c = hsv(i * 36, 0.6, 0.95);
    std::string g = std::to_string(i + 1);
    b.add(kMain, fmt("main_skill_%d.png", i), 120, 120, icon(Shape::Square, c, g, {1, 1, 1}, 0.5));
    b.add(kMain, fmt("drop_skill_%d.png", i), 60, 60, icon(Shape::Circle, c, g, {1, 1, 1}, 0.5));
    b.add(kMain, fmt("main_event_s_%d.png", i), 30, 30, icon(Shape::Circle, c, g, {1, 1, 1}, 0.55));
    b.add(kMain, fmt("tab_player_skill_%d.png", i), 90, 90,
          icon(Shape::RoundRect, c, g, {1, 1, 1}, 0.5));
  }
  b.add(kMain, "tab_player_skill_p.png", 90, 90,
        icon(Shape::RoundRect, kCrystal, "P", {1, 1, 1}, 0.5));
  b.add(kMain, "main_event_bg.png", 320, 40, plate(rgb(20, 20, 30), rgb(120, 120, 140), 18, 0.75));
  b.add(kMain, "main_event_b.png", 30, 30,
        icon(Shape::Circle, rgb(255, 150, 60), "F", {1, 1, 1}, 0.55));
  b.add(kMain, "main_event_i.png", 30, 30,
        icon(Shape::Circle, rgb(90, 200, 120), "A", {1, 1, 1}, 0.55));
  b.add(kMain, "main_area_bg.png", 100, 140,
        plate(rgb(240, 240, 245), rgb(120, 120, 130), 20, 0.92));
  b.add(kMain, "main_mo_time_bar_0.png", 72, 72, icon(Shape::Circle, rgb(60, 60, 70)));
  b.add(kMain, "main_mo_time_bar_1.png", 64, 64, [](cairo_t* cr, double w, double h) {
    cairo_arc(cr, w / 2, h / 2, w / 2 - 1, 0, 2 * M_PI);
    setColor(cr, {1, 1, 1});
    cairo_fill(cr);
  });
  b.add(kMain, "main_mo_time_bar_2.png", 48, 48, icon(Shape::Circle, rgb(245, 245, 250)));
  b.add(kMain, "main_area_escape.png", 96, 44,
        over(plate(rgb(230, 80, 90), rgb(120, 30, 40), 14), arrow({1, 1, 1}, true), 0.7));
  b.add(kMain, "main_area_next.png", 96, 44,
        over(plate(rgb(80, 170, 230), rgb(30, 80, 120), 14), arrow({1, 1, 1}), 0.7));
  b.add(kMain, "main_header_s.png", 130, 36, plate(rgb(40, 40, 50), kGoldC, 16, 0.85));
  b.add(kMain, "main_header_d.png", 130, 36, plate(rgb(40, 40, 50), kDiamond, 16, 0.85));
  b.add(kMain, "main_header_c.png", 130, 36, plate(rgb(40, 40, 50), kSeed, 16, 0.85));
  b.add(kMain, "main_ad_2x_bar.png", 160, 24, bar(kGoldC, kDark, false));
  b.add(kMain, "main_ad_2x_cat.png", 120, 64,
        over(
            plate(rgb(255, 220, 120), rgb(160, 110, 20), 20),
            [](cairo_t* cr, double w, double h) {
              cairo_translate(cr, -w * 0.35, 0);
              icon(Shape::Circle, rgb(245, 170, 80), "^.^", {1, 1, 1}, 0.3)(cr, w, h);
            },
            0.8));
  b.add(kMain, "main_ad_2x_0.png", 56, 40,
        textPicture("2x", Script::Latin, {1, 1, 1}, rgb(220, 40, 100), rgb(253, 53, 130), 1, 28));
  b.add(kMain, "main_ad_random_0.png", 100, 120, goddess(0));
  b.add(kMain, "main_ad_random_1.png", 100, 120, goddess(1));
  b.add(kMain, "main_guide.png", 60, 60, arrow(rgb(255, 255, 255)));
  b.add(kMain, "footer_bg_b.png", 100, 100, icon(Shape::RoundRect, rgb(60, 60, 75)));
  b.add(kMain, "footer_p.png", 80, 80, heroPortrait(0, 0, 0));
  b.add(kMain, "footer_f.png", 80, 80, mercenaryPortrait(0, 0, 0, 0));
  b.add(kMain, "footer_r.png", 80, 80, icon(Shape::Hex, kCrystal, "R", {1, 1, 1}, 0.45));
  b.add(kMain, "footer_d.png", 80, 80, icon(Shape::Diamond, kDiamond, "$", {1, 1, 1}, 0.4));
  b.add(kMain, "footer_s.png", 80, 80, icon(Shape::Gear, rgb(160, 160, 175), "S", {1, 1, 1}, 0.4));
  b.add(kMain, "new.png", 56, 30,
        textPicture("NEW", Script::Latin, {1, 1, 1}, rgb(160, 0, 30), rgb(240, 40, 70), 1, 18));
  b.add(kMain, "new_1.png", 44, 24,
        textPicture("NEW", Script::Latin, {1, 1, 1}, rgb(160, 0, 30), rgb(240, 40, 70), 1, 14));
  b.add(kMain, "main_login_0.png", 80, 80,
        icon(Shape::Square, rgb(240, 90, 90), "15", {1, 1, 1}, 0.45));
  b.add(kMain, "main_fever_bar_0.png", 404, 32, bar({}, rgb(240, 240, 240), true));
  b.add(kMain, "main_fever_bar_1.png", 396, 24, bar(rgb(255, 90, 150), {}, false));
  b.add(kMain, "main_fever_bar_1_g.png", 396, 24, bar(rgb(160, 160, 160), {}, false));
  b.add(kMain, "main_fever_bar_2.png", 44, 44,
        icon(Shape::Star, {1, 1, 1}, "F", rgb(200, 40, 120), 0.4));
  b.add(kMain, "main_pig_0.png", 80, 80, pig(0));
  b.add(kMain, "main_pig_x_0.png", 44, 44, cross(rgb(255, 60, 60)));
  b.add(kMain, "main_pig_x_1.png", 44, 44,
        over(clock(rgb(90, 90, 100)), cross(rgb(255, 60, 60)), 1.0));
  b.add(kMain, "main_bg_cover.png", 768, 120, [](cairo_t* cr, double w, double h) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0.85);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
  });
  b.add(kMain, "play_pause.png", 60, 60, [](cairo_t* cr, double w, double h) {
    icon(Shape::Circle, rgb(80, 80, 90))(cr, w, h);
    for (int i = 0; i < 2; ++i) {
      cairo_rectangle(cr, w * (0.32 + i * 0.24), h * 0.28, w * 0.12, h * 0.44);
      setColor(cr, {1, 1, 1});
      cairo_fill(cr);
    }
  });
  b.add(kMain, "play_start.png", 200, 200, playTriangle(rgb(80, 190, 120)));
  b.add(kMain, "loading.png", 64, 64, [](cairo_t* cr, double w, double h) {
    for (int i = 0; i < 12; ++i) {
      double a = i * M_PI / 6;
      cairo_move_to(cr, w / 2 + std::cos(a) * w * 0.2, h / 2 + std::sin(a) * h * 0.2);
      cairo_line_to(cr, w / 2 + std::cos(a) * w * 0.44, h / 2 + std::sin(a) * h * 0.44);
      setColor(cr, {1, 1, 1}, 0.2 + i / 14.0);
      cairo_set_line_width(cr, 6);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
    }
  });
  b.add(kMain, "smoke.png", 48, 48, glow(rgb(235, 235, 235), 1.2));
  b.add(kMain, "e_kari_01.png", 100, 100, [](cairo_t* cr, double w, double h) {
    glow(rgb(255, 160, 40), 1.0)(cr, w, h);
    cairo_save(cr);
    cairo_translate(cr, w * 0.2, h * 0.2);
    icon(Shape::Circle, rgb(170, 90, 50), "M", {1, 0.9, 0.5}, 0.45)(cr, w * 0.6, h * 0.6);
    cairo_restore(cr);
  });
  b.add(kMain, "e_kari_02.png", 40, 60, glow(rgb(255, 190, 120), 1.2));
  for (int n = 0; n < 3; ++n)
    for (int f = 0; f < 2; ++f)
      b.add(kMain, fmt("skill_app_%d_%d.png", n, f), 120, 120, summon(n, f));
  b.add(kMain, "skill_app_img.png", 200, 200, [](cairo_t* cr, double w, double h) {
    glow({1, 1, 1}, 1.0)(cr, w, h);
    starPath(cr, w / 2, h / 2, w * 0.45, w * 0.2, 6);
    setColor(cr, rgb(180, 220, 255), 0.6);
    cairo_fill(cr);
  });
  b.add(kMain, "fairy_0.png", 50, 50, fairy(-1, 0, 1.0));
  b.add(kMain, "fairy_1.png", 50, 50, fairy(-1, 1, 1.0));
  b.add(kMain, "hero_fairy_s_0.png", 36, 36, fairy(-1, 0, 1.0));
  b.add(kMain, "hero_fairy_s_1.png", 36, 36, fairy(-1, 1, 1.0));
  for (const char* s : {"0", "1", "a"})
    b.add(kMain, std::string("enemy_s_00_") + s + ".png", 120, 120, feverMob(s[0]));
  for (const char* s : {"0", "1", "2", "a"})
    b.add(kMain, std::string("enemy_s_01_") + s + ".png", 240, 240, catBoss(s[0]));
  for (int st = 0; st < 3; ++st) {
    b.add(kMain, fmt("bg_pig_%d.png", st), 120, 100, pig(st));
    b.add(kMain, fmt("bg_pig_%d_g.png", st), 120, 100, pig(st)).grey = true;
  }
  for (int t = 0; t < 6; ++t) {
    static const Shape shapes[] = {Shape::Circle, Shape::Shield,  Shape::Star,
                                   Shape::Heart,  Shape::Diamond, Shape::Hex};
    b.add(kMain, fmt("heroes_type_%d.png", t), 80, 80,
          icon(shapes[t], hsv(t * 60 + 10, 0.6, 0.9), std::to_string(t)));
  }
  for (int t = 0; t < 3; ++t) {
    static const char* g[] = {"S", "L", "H"};
    b.add(kMain, fmt("details_item_type_%d.png", t), 40, 40,
          icon(Shape::Circle, hsv(t * 120, 0.6, 0.9), g[t], {1, 1, 1}, 0.55));
    b.add(kMain, fmt("details_item_type_%d_g.png", t), 56, 56,
          icon(Shape::Star, hsv(t * 120, 0.5, 1.0), g[t], {1, 1, 1}, 0.4));
  }
  for (int s = 0; s < 9; ++s)
    b.add(kMain, fmt("tab_member_skill_%d.png", s), 56, 56,
          icon(Shape::Hex, hsv(s * 40 + 200, 0.55, 0.9), std::to_string(s), {1, 1, 1}, 0.5));
  b.add(kMain, "tab_member_skill_new.png", 40, 40,
        icon(Shape::Circle, rgb(255, 70, 90), "!", {1, 1, 1}, 0.6));
  for (int i = 0; i < 3; ++i)
    b.add(kMain, fmt("item_icon_%d.png", i), 90, 90,
          icon(i == 0   ? Shape::Heart
               : i == 1 ? Shape::Star
                        : Shape::Drop,
               hsv(i * 100 + 30, 0.6, 0.95), "I" + std::to_string(i)));
  for (int r = 0; r < 24; ++r) {
    static const Shape shapes[] = {Shape::Shield, Shape::Diamond, Shape::Hex,
                                   Shape::Star,   Shape::Circle,  Shape::Heart};
    char g[8];
    std::snprintf(g, sizeof g, "%02d", r);
    b.add(kMain, fmt("relic_icon_%02d.png", r), 90, 90,
          icon(shapes[r % 6], hsv(r * 15, 0.55, 0.9), g, {1, 1, 1}, 0.38));
  }
  for (int k = 0; k < 5; ++k) {
    static const int colours[5][3] = {
        {205, 127, 50}, {192, 192, 200}, {255, 200, 40}, {120, 220, 230}, {230, 120, 255}};
    b.add(kMain, fmt("trophy_medal_%d.png", k), 64, 64,
          icon(Shape::Star, rgb(colours[k][0], colours[k][1], colours[k][2]), std::to_string(k + 1),
               {1, 1, 1}, 0.35));
  }
  b.add(kMain, "trophy_bar_0.png", 300, 20, bar({}, rgb(200, 200, 200), true));
  b.add(kMain, "trophy_bar_1.png", 296, 16, bar(rgb(90, 210, 120), {}, false));
  b.add(kMain, "trophy_button_0.png", 120, 60, plate(kTeal, darker(kTeal, 0.4), 16));
  b.add(kMain, "trophy_button_1.png", 120, 60, plate(rgb(150, 150, 150), rgb(90, 90, 90), 16));
  b.add(kMain, "trophy_point_0.png", 30, 30, icon(Shape::Circle, rgb(150, 150, 150)));
  b.add(kMain, "trophy_point_1.png", 30, 30, icon(Shape::Circle, kGoldC));
  static const char* settingGlyph[] = {"SE", "BGM", "!", "i"};
  for (int i = 0; i < 4; ++i)
    b.add(kMain, fmt("setting_%d.png", i), 100, 100,
          icon(Shape::RoundRect, hsv(i * 80 + 180, 0.45, 0.85), settingGlyph[i], {1, 1, 1}, 0.32));
  b.add(kMain, "setting_6.png", 100, 100,
        icon(Shape::RoundRect, rgb(240, 90, 90), "15", {1, 1, 1}, 0.4));
  b.add(kMain, "setting_x.png", 100, 100, cross(rgb(255, 60, 60)));
  b.add(kMain, "window_x.png", 70, 70,
        over(icon(Shape::Circle, rgb(230, 80, 90)), cross({1, 1, 1}), 0.8));
  b.add(kMain, "window_s_x.png", 40, 40,
        over(icon(Shape::Circle, rgb(230, 80, 90)), cross({1, 1, 1}), 0.8));
  b.add(kMain, "window_button_0.png", 220, 80, plate({1, 1, 1}, rgb(120, 120, 120), 24));
  b.add(kMain, "window_move.png", 60, 60, playTriangle(rgb(255, 90, 110)));
  b.add(kMain, "upg_arrow.png", 60, 40, arrow(kPink));
  b.add(kMain, "upg_time_0.png", 36, 36, clock(rgb(100, 160, 220)));
  b.add(kMain, "upg_time_1.png", 36, 36, clock(rgb(255, 126, 150)));
  b.add(kMain, "chara_grade.png", 64, 40, plate(rgb(255, 126, 150), rgb(140, 40, 60), 12));
  b.add(kMain, "chara_grade_f.png", 64, 40, plate(rgb(114, 180, 161), rgb(40, 100, 80), 12));
  b.add(kMain, "chara_grade_i.png", 30, 30, icon(Shape::Star, kGoldC));
  b.add(kMain, "cost_bg_l.png", 180, 44, plate(rgb(40, 40, 50), kDiamond, 20, 0.9));
  b.add(kMain, "cost_bg_s.png", 140, 40, plate(rgb(40, 40, 50), kDiamond, 18, 0.9));
  b.add(kMain, "cost_bg_relic_c.png", 130, 36, plate(rgb(40, 40, 50), kCrystal, 16, 0.9));
  b.add(kMain, "cost_bg_relic_d.png", 130, 36, plate(rgb(40, 40, 50), kDiamond, 16, 0.9));
  b.add(kMain, "login_day_0.png", 80, 90, plate(rgb(250, 250, 255), rgb(114, 165, 180), 12));
  b.add(kMain, "login_day_1.png", 80, 90, [](cairo_t* cr, double w, double h) {
    roundRect(cr, 2, 2, w - 4, h - 4, 12);
    setColor(cr, {0, 0, 0}, 0.45);
    cairo_fill(cr);
    cairo_move_to(cr, w * 0.22, h * 0.5);
    cairo_line_to(cr, w * 0.42, h * 0.7);
    cairo_line_to(cr, w * 0.8, h * 0.3);
    setColor(cr, rgb(120, 255, 140));
    cairo_set_line_width(cr, 9);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  });
  b.add(kMain, "login_day_2.png", 80, 90, [](cairo_t* cr, double w, double h) {
    roundRect(cr, 3, 3, w - 6, h - 6, 12);
    setColor(cr, rgb(255, 200, 40));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
  });
  b.add(kMain, "login_r_diamond.png", 60, 60, icon(Shape::Diamond, kDiamond, "D", {1, 1, 1}, 0.4));
  b.add(kMain, "tab_chara_up_0.png", 60, 60,
        icon(Shape::Circle, rgb(100, 160, 220), "UP", {1, 1, 1}, 0.35));
  b.add(kMain, "tab_chara_up_1.png", 60, 60,
        icon(Shape::Circle, rgb(255, 126, 150), "OK", {1, 1, 1}, 0.35));
  b.add(kMain, "tab_chara_bg_up.png", 100, 100, [](cairo_t* cr, double w, double h) {
    cairo_move_to(cr, 0, h * 0.55);
    cairo_line_to(cr, w * 0.55, 0);
    cairo_line_to(cr, w * 0.9, 0);
    cairo_line_to(cr, 0, h * 0.9);
    cairo_close_path(cr);
    fillStroke(cr, rgb(60, 60, 70), rgb(200, 200, 200), 2, 0.9);
  });
  b.add(kMain, "tab_chara_minus.png", 30, 30,
        icon(Shape::Circle, rgb(230, 80, 90), "-", {1, 1, 1}, 0.7));
  b.add(kMain, "tab_main_button.png", 160, 100, plate({1, 1, 1}, rgb(150, 150, 150), 16));
  b.add(kMain, "tab_main_button_number.png", 150, 30,
        plate(rgb(30, 30, 40), rgb(90, 90, 100), 10, 0.8));
  b.add(kMain, "tab_bg_button.png", 90, 60, plate(rgb(80, 80, 95), rgb(170, 170, 180), 14));
  b.add(kMain, "tab_bg_x.png", 40, 40, cross({1, 1, 1}));
  b.add(kMain, "tab_header_finger_0.png", 100, 70,
        over(plate(rgb(255, 210, 150), rgb(150, 100, 50), 14), hand(), 0.8));
  b.add(kMain, "tab_header_finger_1.png", 40, 40,
        icon(Shape::Circle, rgb(255, 90, 110), "AD", {1, 1, 1}, 0.4));
  b.add(kMain, "tab_header_skillad_0.png", 100, 70,
        plate(rgb(255, 150, 200), rgb(150, 50, 100), 14, 1, "FEVER", {1, 1, 1}));
  b.add(kMain, "tab_header_skillad_1.png", 44, 44, playTriangle(rgb(255, 90, 110)));
  b.add(kMain, "tab_header_skillad_2.png", 44, 44, icon(Shape::Star, kGoldC, "+", {1, 1, 1}, 0.5));
  b.add(kMain, "tab_header_skillad_3.png", 44, 44, clock(rgb(120, 120, 130)));
  b.add(kMain, "tab_header_story.png", 100, 70,
        plate(rgb(150, 200, 255), rgb(60, 100, 150), 14, 1, "STORY", {1, 1, 1}));
  b.add(kMain, "tab_header_book.png", 100, 70,
        plate(rgb(200, 170, 120), rgb(110, 80, 40), 14, 1, "BOOK", {1, 1, 1}));
  b.add(kMain, "tab_header_book2.png", 100, 70,
        plate(rgb(150, 140, 130), rgb(80, 70, 60), 14, 1, "BOOK", {1, 1, 1}));
  b.add(kMain, "tab_header_trophy.png", 100, 70,
        over(plate(rgb(255, 220, 120), rgb(150, 110, 30), 14), icon(Shape::Star, kGoldC), 0.7));
  b.add(kMain, "tab_header_trophy_n.png", 100, 70,
        over(plate(rgb(255, 150, 120), rgb(150, 60, 30), 14), icon(Shape::Star, kGoldC, "!"), 0.7));
  b.add(kMain, "tab_header_automata_0.png", 100, 70,
        over(plate(rgb(170, 220, 200), rgb(60, 120, 100), 14), mercenaryPortrait(3, 0, 0, 0), 0.8));
  b.add(
      kMain, "tab_header_automata_1.png", 100, 70,
      over(over(plate(rgb(150, 150, 150), rgb(80, 80, 80), 14), mercenaryPortrait(3, 0, 0, 0), 0.8),
           cross(rgb(255, 60, 60)), 0.8));
  b.add(
      kMain, "tab_header_relic.png", 100, 70,
      over(plate(rgb(200, 170, 255), rgb(100, 60, 160), 14), icon(Shape::Hex, kCrystal, "R"), 0.7));
  b.add(kMain, "tab_header_ya.png", 70, 50, arrow(rgb(255, 200, 60)));
  b.add(kMain, "tab_header_free_s.png", 100, 70,
        over(plate(rgb(255, 230, 150), rgb(150, 120, 30), 14), coin(kGoldC, "$"), 0.6));
  b.add(kMain, "tab_header_free_d.png", 100, 70,
        over(plate(rgb(170, 230, 255), rgb(40, 120, 160), 14), icon(Shape::Diamond, kDiamond, "D"),
             0.6));

  // ---- main_hq: panels, windows, big pictures ----
  b.add(kHq, "tab_bg.png", 581, 90, plate(rgb(60, 70, 90), rgb(170, 180, 200), 18));
  b.add(kHq, "tab_bg_1.png", 581, 90, plate(rgb(90, 70, 60), rgb(200, 180, 170), 18));
  b.add(kHq, "tab_chara_bg_0.png", 577, 114, plate(rgb(70, 80, 100), rgb(140, 150, 170), 10, 0.95));
  b.add(kHq, "tab_chara_bg_1.png", 577, 114, plate(rgb(50, 55, 70), rgb(110, 115, 130), 10, 0.95));
  b.add(kHq, "tab_skill_title_0.png", 577, 44, plate(rgb(110, 90, 60), rgb(220, 190, 130), 10));
  b.add(kHq, "heroes_get_bg.png", 440, 440, rays(16));
  b.add(kHq, "heroes_line.png", 500, 6, bar(rgb(180, 180, 190), {}, false));
  b.add(kHq, "avatar_bonus_bg.png", 100, 100, plate({1, 1, 1}, {0.8, 0.8, 0.8}, 28));
  b.add(kHq, "details_item_bg.png", 180, 180, plate(rgb(235, 235, 240), rgb(170, 170, 180), 16));
  b.add(kHq, "details_item_footer.png", 180, 40, plate(rgb(60, 60, 70), rgb(60, 60, 70), 10, 0.8));
  b.add(kHq, "details_item_header.png", 180, 36, plate(rgb(255, 126, 150), rgb(150, 40, 70), 10));
  b.add(kHq, "details_item_e.png", 186, 186, [](cairo_t* cr, double w, double h) {
    roundRect(cr, 4, 4, w - 8, h - 8, 18);
    setColor(cr, rgb(255, 200, 40));
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
  });
  b.add(kHq, "details_tab.png", 200, 60, plate(rgb(114, 165, 180), rgb(50, 90, 110), 14));
  b.add(kHq, "details_tab_friend.png", 96, 96, plate(rgb(200, 200, 210), rgb(100, 100, 110), 14));
  b.add(kHq, "details_tips.png", 560, 50, plate(rgb(255, 250, 220), rgb(200, 180, 100), 12));
  b.add(kHq, "details_button_gacha.png", 260, 90,
        over(plate(rgb(255, 210, 100), rgb(170, 110, 20), 22),
             icon(Shape::Square, rgb(190, 120, 60), "?"), 0.6, -0.33));
  b.add(kHq, "details_button_upg.png", 260, 90, plate({1, 1, 1}, rgb(130, 130, 130), 22));
  b.add(kHq, "details_button_upg2.png", 260, 90, plate({1, 1, 1}, rgb(130, 130, 130), 22));
  b.add(kHq, "details_button_upg_k_bg.png", 260, 90, plate({1, 1, 1}, rgb(100, 100, 100), 22));
  b.add(kHq, "details_button_upg_k_n_0.png", 60, 60, icon(Shape::Square, rgb(150, 150, 170), "T"));
  b.add(kHq, "details_button_upg_k_n_1.png", 60, 60, icon(Shape::Star, rgb(255, 230, 120)));
  b.add(kHq, "details_button_upg_k_o_0.png", 60, 60, icon(Shape::Square, rgb(190, 120, 60), "OK"));
  b.add(kHq, "details_button_upg_k_o_1.png", 60, 60, arrow(rgb(120, 230, 120)));
  b.add(kHq, "gacha_icon.png", 160, 160,
        over(icon(Shape::Square, rgb(200, 80, 120), "?", rgb(255, 230, 120), 0.5), glow(kGoldC),
             0.5, 0, -0.35));
  b.add(kHq, "gacha_icon_1.png", 160, 160,
        over(icon(Shape::Square, rgb(120, 90, 200), "R", rgb(255, 230, 120), 0.5), glow(kGoldC),
             0.5, 0, -0.35));
  for (const char* n : {"ad_window_goddess.png", "ad_window_4h2x.png", "ad_window_sns.png",
                        "ad_window_freed.png"}) {
    std::string name = n;
    Painter figure = name == "ad_window_goddess.png" ? goddess(0)
                     : name == "ad_window_4h2x.png"
                         ? icon(Shape::Circle, rgb(245, 170, 80), "2x", {1, 1, 1}, 0.4)
                     : name == "ad_window_sns.png" ? coin(kGoldC, "$")
                                                   : icon(Shape::Diamond, kDiamond, "D");
    b.add(kHq, name, 220, 250, [figure](cairo_t* cr, double w, double h) {
      roundRect(cr, 4, 4, w - 8, h * 0.8, 24);  // speech balloon holding the game's text
      fillStroke(cr, {1, 1, 1}, rgb(150, 150, 150), 3);
      cairo_move_to(cr, w * 0.2, h * 0.8);
      cairo_line_to(cr, w * 0.1, h * 0.95);
      cairo_line_to(cr, w * 0.35, h * 0.8);
      fillStroke(cr, {1, 1, 1}, rgb(150, 150, 150), 3);
      cairo_save(cr);
      cairo_translate(cr, w * 0.62, h * 0.66);
      figure(cr, w * 0.38, h * 0.34);
      cairo_restore(cr);
    });
  }
  b.add(kHq, "ad_window_diamond.png", 64, 64, icon(Shape::Diamond, kDiamond, "D"));
  b.add(kHq, "ad_window_star.png", 64, 64, icon(Shape::Star, kGoldC));
  b.add(kHq, "ad_tab_balloon.png", 320, 80, plate({1, 1, 1}, rgb(160, 160, 160), 30));
  b.add(kHq, "risutora_bg.png", 110, 160, plate(rgb(250, 245, 255), rgb(150, 110, 200), 14));
  b.add(kHq, "risutora_img.png", 480, 360, [](cairo_t* cr, double w, double h) {
    plate(rgb(255, 252, 240), rgb(170, 150, 110), 20)(cr, w, h);
    cairo_rectangle(cr, 20, 130, w - 40, 2);
    setColor(cr, rgb(200, 190, 160));
    cairo_fill(cr);
  });
  // tutorial_img_01 carries a word, so it lives in the language atlases.
  b.add(kHq, "tutorial_img_00.png", 140, 140, [](cairo_t* cr, double w, double h) {
    glow(rgb(255, 240, 120), 1.0)(cr, w, h);
    hand()(cr, w, h);
  });
  b.add(kHq, "tutorial_img_02.png", 110, 110, hand());
  b.add(kHq, "tutorial_img_03.png", 160, 160, over(rays(12), fairyPortrait(2), 0.7));
  for (int p = 0; p < 14; ++p) b.add(kHq, fmt("planet_area_%02d.png", p), 140, 140, planet(p));
  b.add(kHq, "planet_obj_bg.png", 64, 64, icon(Shape::Circle, rgb(230, 230, 235)));
  b.add(kHq, "planet_go.png", 100, 40,
        over(plate(rgb(80, 200, 120), rgb(30, 100, 60), 14), arrow({1, 1, 1}), 0.7, 0.3));
  b.add(kHq, "bg_f.png", 808, 620, feverBackdrop());

  // ---- story: balloons, plates and the figures the scripts name ----
  b.add(kStory, "story_balloon.png", 560, 220, [](cairo_t* cr, double w, double h) {
    roundRect(cr, 4, 20, w - 8, h - 24, 30);
    fillStroke(cr, {1, 1, 1}, rgb(120, 120, 120), 4);
    cairo_move_to(cr, w * 0.7, 22);
    cairo_line_to(cr, w * 0.8, 2);
    cairo_line_to(cr, w * 0.82, 22);
    fillStroke(cr, {1, 1, 1}, rgb(120, 120, 120), 4);
  });
  b.add(kStory, "story_line.png", 700, 12, bar(rgb(255, 220, 150), {}, false));
  b.add(kStory, "story_name.png", 220, 44, plate(rgb(60, 60, 80), rgb(200, 200, 220), 14));
  for (int n = 0; n < 8; ++n) {
    b.add(kStory, fmt("story_chara_%02d.png", n), 300, 460, storyFigure(n, 0));
    b.add(kStory, fmt("story_look_%02d.png", n), 300, 460, storyFigure(n, 1));
  }
  for (int n = 0; n < 6; ++n)
    b.add(kStory, fmt("story_emotion_%02d.png", n), 300, 460, storyFigure(n, 2));

  // ---- heroes ----
  for (int n = 0; n < 63; ++n) {
    for (int pose = 0; pose < 3; ++pose)
      b.add("images/hero", fmt("hero_%02d_%d.png", n, pose), 128, 128, hero(n, pose, 0));
    for (char o : {'m', 'c'}) {
      b.add("images/hero", fmt("hero_%02d_", n) + o + ".png", 128, 128, hero(n, 0, o));
      b.add("images/hero", fmt("hero_%02d_2_", n) + o + ".png", 128, 128, hero(n, 2, o));
    }
    b.add("images/hero_avatar", fmt("hero_avatar_%02d.png", n), 140, 140, heroPortrait(n, 0, 0));
    b.add("images/hero_avatar", fmt("hero_avatar_%02d_1.png", n), 140, 140, heroPortrait(n, 1, 0));
    for (char o : {'m', 'c'}) {
      Frame& f = b.add("images/hero_avatar", fmt("hero_avatar_%02d_", n) + o + ".png", 140, 140,
                       heroPortrait(n, 0, o));
      f.aliases.push_back(fmt("hero_avatar_%02d_1_", n) + o + ".png");
    }
  }
  for (int n = 0; n < 6; ++n)
    b.add("images/hero_avatar", fmt("hero_fairy_%d_0.png", n), 140, 140, fairyPortrait(n));

  // ---- mercenaries and their armours ----
  for (int m = 0; m < 5; ++m)
    for (int a = 0; a < 15; ++a) {
      for (int f = 0; f < 2; ++f) {
        b.add("images/friend", fmt("friend_%d_%02d_%d.png", m, a, f), 128, 128,
              mercenary(m, a, f, 0));
        for (char o : {'m', 'c'})
          b.add("images/friend", fmt("friend_%d_%02d_%d_", m, a, f) + o + ".png", 128, 128,
                mercenary(m, a, f, o));
        std::string atlas = fmt("images/friend_avatar_%d", f);
        b.add(atlas, fmt("friend_avatar_%d_%02d_%d.png", m, a, f), 150, 150,
              mercenaryPortrait(m, a, f, 0));
        for (char o : {'m', 'c'}) {
          Frame& fr = b.add(atlas, fmt("friend_avatar_%d_%02d_%d_", m, a, f) + o + ".png", 150, 150,
                            mercenaryPortrait(m, a, f, o));
          if (f == 0) fr.aliases.push_back(fmt("friend_avatar_%d_%02d_", m, a) + o + ".png");
        }
      }
    }

  // ---- backgrounds: sky, ground in colour and grey, scenery, monsters and bosses ----
  // The ground hangs from the top of the screen; its floor line (125 above its bottom edge) stays
  // clear of the 490-unit footer strip, so units standing on it remain visible.
  const int kGroundW = 808, kGroundH = 620;
  for (int bg = 0; bg < 14; ++bg) {
    std::string a = fmt("images/bg_%d", bg);
    b.add(a, fmt("bg_%d_s.png", bg), kGroundW, 100, sky(bg));
    b.add(a, fmt("bg_%d_base.png", bg), kGroundW, kGroundH, ground(bg));
    b.add(a, fmt("bg_%d_base_g.png", bg), kGroundW, kGroundH, ground(bg)).grey = true;
    // Colour comes back over the grey ground in bands from the floor up: band 0 is the floor and
    // soil, bands 1 to 7 split what lies above it, up to the top of the screen.
    const int kFloorBand = kGroundH - 153;
    for (int k = 0; k < 8; ++k) {
      int top = k == 0 ? kFloorBand : kFloorBand - k * kFloorBand / 7;
      int bottom = k == 0 ? kGroundH : kFloorBand - (k - 1) * kFloorBand / 7;
      Frame& f = b.add(a, fmt("bg_%d_%d.png", bg, k), kGroundW, bottom - top,
                       groundPiece(bg, top, kGroundW, kGroundH));
      f.srcW = kGroundW;
      f.srcH = kGroundH;
      f.srcX = 0;
      f.srcY = top;
    }
    Rgb hueBase = bgFilter(bg);
    for (int k = 0; k < 8; ++k) {
      Rgb c = mix(hueBase, hsv(k * 45.0, 0.6, 0.9), 0.45);
      for (const char* s : {"0", "1", "a"})
        b.add(a, fmt("bg_%d_m_z_%d_", bg, k) + s + ".png", 120, 120,
              creature(k, c, s[0], std::to_string(k), false));
    }
    for (int k = 0; k < 4; ++k) {
      Rgb c = mix(darker(hueBase, 0.2), hsv(k * 90.0 + 20, 0.7, 0.8), 0.4);
      for (const char* s : {"0", "1", "2", "a"})
        b.add(a, fmt("bg_%d_m_b_%d_", bg, k) + s + ".png", 240, 240,
              creature(k * 2 + 1, c, s[0], "B" + std::to_string(k), true));
    }
    // Hidden characters: placed in the ground's canvas; the offset doubles as the button position.
    Atlas& hidden = b.atlas("images/hidden");
    hidden.spriteKeys = true;
    for (int i = 0; i < 5; ++i) {
      Lcg rnd(hashName(fmt("hidden_%d_%d", bg, i)));
      int w = 72, h = 72;
      int x = 40 + i * 150 + int(rnd.unit() * 40), y = 120 + int(rnd.unit() * 300);
      for (int grey = 0; grey < 2; ++grey) {
        Frame f;
        f.name = fmt(grey ? "bg_%d_obj_%d_g.png" : "bg_%d_obj_%d.png", bg, i);
        f.w = w;
        f.h = h;
        f.paint = hiddenChara(bg, i, w, h);
        f.grey = grey;
        f.srcW = kGroundW;
        f.srcH = kGroundH;
        f.srcX = x;
        f.srcY = y;
        hidden.frames.push_back(f);
      }
    }
  }

  // ---- loose pictures ----
  b.loose("portrait.png", 600, 900, [](cairo_t* cr, double w, double h) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.35, 0.2, 0.5);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.95, 0.55, 0.7);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_save(cr);
    cairo_translate(cr, w / 2 - 150, h * 0.3);
    rays(16)(cr, 300, 300);
    hero(0, 2, 0)(cr, 300, 300);
    cairo_restore(cr);
    text(cr, "KORVEL", w / 2, h * 0.72, 90, {1, 1, 1}, rgb(90, 30, 90), 5);
    text(cr, "TAP  RPG", w / 2, h * 0.82, 40, rgb(255, 230, 120), rgb(90, 30, 90), 3);
  });
  b.loose("VoxRes/VoxTap.png", 100, 100,
          icon(Shape::RoundRect, rgb(255, 140, 60), "TAP", {1, 1, 1}, 0.3));
  b.loose("bg/window_bg2.png", 64, 64, [](cairo_t* cr, double w, double h) {
    setColor(cr, rgb(90, 90, 100));
    cairo_paint(cr);
    for (int i = -1; i < 2; ++i) {  // diagonal stripes that tile seamlessly
      cairo_move_to(cr, i * w, h);
      cairo_line_to(cr, i * w + w / 2, h);
      cairo_line_to(cr, i * w + w / 2 + w, 0);
      cairo_line_to(cr, i * w + w, 0);
      cairo_close_path(cr);
    }
    setColor(cr, rgb(110, 110, 122));
    cairo_fill(cr);
  });
  b.loose("op/loading_bar_0.png", 420, 40, bar({}, rgb(230, 230, 230), true));
  b.loose("op/loading_bar_1.png", 420, 40, [](cairo_t* cr, double w, double h) {
    cairo_translate(cr, 4, 4);
    bar(rgb(120, 200, 255), {}, false)(cr, w - 8, h - 8);
  });
  b.loose("bg/smoke2.png", 32, 32, glow({1, 1, 1}, 1.2));
  b.loose("images/battle_enemy_bar_0.png", 90, 12, bar({}, rgb(20, 20, 20), true));
  b.loose("images/battle_enemy_bar_1.png", 90, 12, [](cairo_t* cr, double w, double h) {
    cairo_translate(cr, 2, 2);
    bar(rgb(240, 60, 60), {}, false)(cr, w - 4, h - 4);
  });
  return b.m;
}

}  // namespace assetgen
