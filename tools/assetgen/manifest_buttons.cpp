// Buttons, bars and small plates of the panels and windows.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/assetgen/manifest_parts.h"

namespace assetgen {

namespace {

// A header button: a plate with an emblem in its middle.
Painter plateEmblem(Rgb fill, Rgb border, Emblem e) {
  // The emblem is sized by the shorter side, so it fits wide plates: on 100 by 70 it gets 22.4
  // around the centre (50, 35). Its colour comes from the fill, so a new plate colour carries over
  // to it.
  return [=](cairo_t* cr, double w, double h) {
    plate(fill, border, 14)(cr, w, h);
    drawEmblem(cr, e, w / 2, h / 2, std::min(w, h) * 0.32, darker(fill, 0.1));
  };
}

}  // namespace

void addButtons(Builder& b) {
  b.add(kMain, "trophy_bar_0.png", 300, 20, bar({}, rgb(200, 200, 200), true));
  b.add(kMain, "trophy_bar_1.png", 296, 16, bar(rgb(90, 210, 120), {}, false));
  b.add(kMain, "trophy_button_0.png", 120, 60, plate(kTeal, darker(kTeal, 0.4), 16));
  b.add(kMain, "trophy_button_1.png", 120, 60, plate(rgb(150, 150, 150), rgb(90, 90, 90), 16));
  // A goal collected (0) shines; one still ahead (1) is grey.
  b.add(kMain, "trophy_point_0.png", 30, 30, icon(Shape::Circle, kGoldC));
  b.add(kMain, "trophy_point_1.png", 30, 30, icon(Shape::Circle, rgb(150, 150, 150)));
  // Sound effects, music, reminders, information; the login calendar.
  static const Emblem settingEmblems[] = {Emblem::Speaker, Emblem::Note, Emblem::Bell,
                                          Emblem::Info};
  for (int i = 0; i < 4; ++i)
    b.add(kMain, fmt("setting_%d.png", i), 100, 100,
          emblemIcon(Shape::RoundRect, hsv(i * 80 + 180, 0.45, 0.85), settingEmblems[i], 0.3));
  b.add(kMain, "setting_6.png", 100, 100,
        emblemIcon(Shape::RoundRect, rgb(240, 90, 90), Emblem::Calendar, 0.32));
  b.add(kMain, "setting_x.png", 100, 100, cross(rgb(255, 60, 60)));
  // The number notation (its sample figure is drawn over it) and the keys page.
  b.add(kMain, "setting_7.png", 100, 100, icon(Shape::RoundRect, hsv(35, 0.5, 0.9)));
  b.add(kMain, "setting_8.png", 100, 100,
        icon(Shape::RoundRect, hsv(140, 0.4, 0.75), "QWE", {1, 1, 1}, 0.3));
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
  b.add(kMain, "login_r_diamond.png", 60, 60,
        emblemIcon(Shape::Circle, rgb(40, 90, 130), Emblem::Gem, 0.36));
  b.add(kMain, "tab_chara_up_0.png", 60, 60,
        emblemIcon(Shape::Circle, rgb(100, 160, 220), Emblem::Arrow, 0.3));
  b.add(kMain, "tab_chara_up_1.png", 60, 60,
        emblemIcon(Shape::Circle, rgb(255, 126, 150), Emblem::Check, 0.3));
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
        emblemIcon(Shape::Circle, rgb(255, 90, 110), Emblem::Play, 0.3));
  b.add(kMain, "tab_header_skillad_0.png", 100, 70,
        plateEmblem(rgb(255, 150, 200), rgb(150, 50, 100), Emblem::Flame));
  b.add(kMain, "tab_header_skillad_1.png", 44, 44, playTriangle(rgb(255, 90, 110)));
  b.add(kMain, "tab_header_skillad_2.png", 44, 44, icon(Shape::Star, kGoldC, "+", {1, 1, 1}, 0.5));
  b.add(kMain, "tab_header_skillad_3.png", 44, 44, clock(rgb(120, 120, 130)));
  b.add(kMain, "tab_header_story.png", 100, 70,
        plateEmblem(rgb(150, 200, 255), rgb(60, 100, 150), Emblem::Book));
  // The mercenary tab's book: the first mercenary's armour record.
  b.add(kMain, "tab_header_book.png", 100, 70,
        plateEmblem(rgb(200, 170, 120), rgb(110, 80, 40), Emblem::Book));
  b.add(kMain, "tab_header_book2.png", 100, 70,
        over(plate(rgb(150, 140, 130), rgb(80, 70, 60), 14), planet(8), 0.8));
  b.add(kMain, "tab_header_trophy.png", 100, 70,
        plateEmblem(rgb(255, 220, 120), rgb(150, 110, 30), Emblem::Trophy));
  b.add(kMain, "tab_header_trophy_n.png", 100, 70,
        over(plateEmblem(rgb(255, 150, 120), rgb(150, 60, 30), Emblem::Trophy),
             icon(Shape::Circle, rgb(255, 60, 80), "!", {1, 1, 1}, 0.6), 0.3, 0.3, -0.25));
  b.add(kMain, "tab_header_automata_0.png", 100, 70,
        over(plate(rgb(170, 220, 200), rgb(60, 120, 100), 14), mercenaryPortrait(3, 0, 0, 0), 0.8));
  b.add(
      kMain, "tab_header_automata_1.png", 100, 70,
      over(over(plate(rgb(150, 150, 150), rgb(80, 80, 80), 14), mercenaryPortrait(3, 0, 0, 0), 0.8),
           cross(rgb(255, 60, 60)), 0.8));
  b.add(kMain, "tab_header_relic.png", 100, 70,
        over(plate(rgb(200, 170, 255), rgb(100, 60, 160), 14),
             emblemIcon(Shape::Hex, kCrystal, Emblem::Idol, 0.3), 0.7));
  b.add(kMain, "tab_header_ya.png", 70, 50, arrow(rgb(255, 200, 60)));
  b.add(kMain, "tab_header_free_s.png", 100, 70,
        over(plate(rgb(255, 230, 150), rgb(150, 120, 30), 14), coin(kGoldC), 0.6));
  b.add(kMain, "tab_header_free_d.png", 100, 70,
        over(plate(rgb(170, 230, 255), rgb(40, 120, 160), 14),
             emblemIcon(Shape::Circle, rgb(40, 90, 130), Emblem::Gem, 0.36), 0.6));
}

}  // namespace assetgen
