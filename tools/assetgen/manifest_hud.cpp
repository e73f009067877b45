// The battle screen: drops, HUD plates, effects, fever monsters and the bonus pig.
#include <cmath>
#include <cstdio>

#include "tools/assetgen/manifest_parts.h"

namespace assetgen {

void addBattleHud(Builder& b) {
  constexpr int kAreaPanelW = 100, kAreaPanelH = 130;
  // ---- main: the battle HUD, drops, icons and buttons ----
  b.add(kMain, "drop_img_s.png", 40, 40, coin(kGoldC));
  b.add(kMain, "drop_img_d.png", 40, 40,
        emblemIcon(Shape::Circle, rgb(40, 90, 130), Emblem::Gem, 0.36));
  b.add(kMain, "drop_img_k.png", 40, 40, emblemIcon(Shape::Drop, kSeed, Emblem::Sprout, 0.3));
  b.add(kMain, "drop_img_c.png", 40, 40,
        emblemIcon(Shape::Hex, darker(kCrystal, 0.2), Emblem::Crystal, 0.33));
  b.add(kMain, "box_0.png", 64, 60,
        emblemIcon(Shape::Circle, rgb(255, 220, 120), Emblem::Chest, 0.4));
  b.add(kMain, "box_0_0.png", 64, 60,
        over(emblemIcon(Shape::Circle, rgb(255, 220, 120), Emblem::Chest, 0.4),
             icon(Shape::Circle, kDark), 0.25, -0.3, 0.4));
  b.add(kMain, "box_0_1.png", 64, 60,
        over(emblemIcon(Shape::Circle, rgb(255, 220, 120), Emblem::Chest, 0.4),
             icon(Shape::Circle, kDark), 0.25, 0.3, 0.4));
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
  // The stock slots are drawn at half size turned 45 degrees, 105 apart in a zigzag of 17.5 below
  // the damage readouts: at 92 a slot's diamond is 65 tall, clear of the readouts and the next.
  b.add(kMain, "main_skill_bg.png", 92, 92, icon(Shape::Square, rgb(60, 60, 80)));
  for (int i = 0; i < 10; ++i) {
    Rgb c = hsv(i * 36, 0.6, 0.95);
    // Power strike, war cry, summon, mirror image, shockwave, giant hero, giant squad, meteors,
    // twin squad, golden touch.
    static const Emblem skills[] = {
        Emblem::Sword, Emblem::Banner, Emblem::Paw,    Emblem::Twins, Emblem::Shockwave,
        Emblem::Giant, Emblem::Squad,  Emblem::Meteor, Emblem::Link,  Emblem::Coin};
    b.add(kMain, fmt("main_skill_%d.png", i), 78, 78, emblemIcon(Shape::Square, c, skills[i]));
    b.add(kMain, fmt("drop_skill_%d.png", i), 60, 60, emblemIcon(Shape::Circle, c, skills[i], 0.3));
    b.add(kMain, fmt("main_event_s_%d.png", i), 24, 24,
          emblemIcon(Shape::Circle, c, skills[i], 0.3));
    b.add(kMain, fmt("tab_player_skill_%d.png", i), 90, 90,
          emblemIcon(Shape::RoundRect, c, skills[i]));
  }
  b.add(kMain, "tab_player_skill_p.png", 90, 90,
        emblemIcon(Shape::RoundRect, kCrystal, Emblem::Phoenix, 0.34));
  // Notice plates stack 25 apart under the header, so each is 24 tall, its icon too; 264 wide
  // they end short of the pause button on the narrowest screen and still hold the longest
  // caption with its time ("Lluvia de meteoros 30.0s").
  b.add(kMain, "main_event_bg.png", 264, 24, plate(rgb(20, 20, 30), rgb(120, 120, 140), 10, 0.75));
  b.add(kMain, "main_event_b.png", 24, 24,
        emblemIcon(Shape::Circle, rgb(255, 150, 60), Emblem::Finger, 0.32));
  b.add(kMain, "main_event_i.png", 24, 24,
        emblemIcon(Shape::Circle, rgb(90, 200, 120), Emblem::Finger, 0.32));
  // The area panel hangs below the header at the right edge, above the warning and sleeping-pig
  // buttons (their top edge is 180 under the top, the panel's bottom). The battle places, from the
  // panel's bottom: the area number at 112 on the light top, the ring at 62 on the dark band with
  // the stage number or the boss time inside it (or the retry button over it), and the escape
  // button at 17 under the ring.
  b.add(kMain, "main_area_bg.png", kAreaPanelW, kAreaPanelH, [](cairo_t* cr, double w, double h) {
    const double band = h - 96;  // top of the dark band, 96 above the bottom
    roundRect(cr, 3, 3, w - 6, h - 6, 16);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    setColor(cr, rgb(246, 242, 232), 0.95);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, band, w, h - band);
    setColor(cr, rgb(52, 58, 78), 0.92);
    cairo_fill(cr);
    cairo_restore(cr);
    roundRect(cr, 3, 3, w - 6, h - 6, 16);
    setColor(cr, rgb(90, 84, 100));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  });
  // The ring: a dark back, the progress disc (tinted by the battle), a dark centre wide enough
  // for the white stage number ("9/10") or the boss time.
  b.add(kMain, "main_mo_time_bar_0.png", 58, 58, [](cairo_t* cr, double w, double h) {
    cairo_arc(cr, w / 2, h / 2, w / 2 - 2, 0, 2 * M_PI);
    fillStroke(cr, rgb(40, 44, 60), rgb(230, 230, 240), 3);
  });
  b.add(kMain, "main_mo_time_bar_1.png", 52, 52, [](cairo_t* cr, double w, double h) {
    cairo_arc(cr, w / 2, h / 2, w / 2 - 1, 0, 2 * M_PI);
    setColor(cr, {1, 1, 1});
    cairo_fill(cr);
  });
  b.add(kMain, "main_mo_time_bar_2.png", 42, 42, [](cairo_t* cr, double w, double h) {
    cairo_arc(cr, w / 2, h / 2, w / 2 - 1.5, 0, 2 * M_PI);
    fillStroke(cr, rgb(40, 44, 60), rgb(20, 22, 30), 2);
  });
  b.add(kMain, "main_area_escape.png", 84, 28,
        over(plate(rgb(230, 80, 90), rgb(120, 30, 40), 14), arrow({1, 1, 1}, true), 0.8));
  // The retry button covers the ring; its word ("main_area_next_t.png") lies across it.
  b.add(kMain, "main_area_next.png", 88, 50,
        over(plate(rgb(80, 170, 230), rgb(30, 80, 120), 22), arrow(rgb(150, 210, 245)), 0.9));
  // The coin plate reaches to just before the diamond icon: coins run to "999.99WWW".
  b.add(kMain, "main_header_s.png", 164, 36, plate(rgb(40, 40, 50), kGoldC, 16, 0.85));
  b.add(kMain, "main_header_d.png", 130, 36, plate(rgb(40, 40, 50), kDiamond, 16, 0.85));
  b.add(kMain, "main_header_c.png", 130, 36, plate(rgb(40, 40, 50), kSeed, 16, 0.85));
  // Its bottom edge is 80 under the top, just above the first notice plate.
  b.add(kMain, "main_ad_2x_bar.png", 160, 20, bar(kGoldC, kDark, false));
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
  // The relic tab shows what relics are bought with: a crystal (the prestige window shows it too).
  b.add(kMain, "footer_r.png", 80, 80,
        emblemIcon(Shape::Hex, darker(kCrystal, 0.25), Emblem::Crystal, 0.34));
  b.add(kMain, "footer_d.png", 80, 80, emblemIcon(Shape::Circle, kDiamond, Emblem::Gem, 0.32));
  b.add(kMain, "footer_s.png", 80, 80,
        emblemIcon(Shape::Gear, rgb(160, 160, 175), Emblem::Gear, 0.26));
  // "Something new" badges: a red burst with a mark, the same in every language.
  b.add(kMain, "new.png", 40, 40, [](cairo_t* cr, double w, double h) {
    starPath(cr, w / 2, h / 2, w / 2 - 2, w / 2 - 7, 12);
    fillStroke(cr, rgb(240, 40, 70), {1, 1, 1}, 2);
    text(cr, "!", w / 2, h / 2, h * 0.55, {1, 1, 1}, rgb(120, 0, 20), 1.5);
  });
  b.add(kMain, "new_1.png", 28, 28, [](cairo_t* cr, double w, double h) {
    starPath(cr, w / 2, h / 2, w / 2 - 1.5, w / 2 - 5, 10);
    fillStroke(cr, rgb(240, 40, 70), {1, 1, 1}, 1.5);
    text(cr, "!", w / 2, h / 2, h * 0.55, {1, 1, 1}, rgb(120, 0, 20), 1);
  });
  b.add(kMain, "main_login_0.png", 80, 80,
        emblemIcon(Shape::RoundRect, rgb(240, 90, 90), Emblem::Calendar, 0.32));
  // The fever gauge sits between the two tap guide arrows below the field (300 apart, 48 wide).
  b.add(kMain, "main_fever_bar_0.png", 236, 32, bar({}, rgb(240, 240, 240), true));
  b.add(kMain, "main_fever_bar_1.png", 228, 24, bar(rgb(255, 90, 150), {}, false));
  b.add(kMain, "main_fever_bar_1_g.png", 228, 24, bar(rgb(160, 160, 160), {}, false));
  b.add(kMain, "main_fever_bar_2.png", 44, 44,
        emblemIcon(Shape::Star, rgb(255, 150, 200), Emblem::Flame, 0.2));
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
    emblemIcon(Shape::Circle, rgb(170, 90, 50), Emblem::Meteor, 0.34)(cr, w * 0.6, h * 0.6);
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
}

}  // namespace assetgen
