// Panels, windows and big pictures (images/main_hq).
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/assetgen/manifest_parts.h"

namespace assetgen {

void addPanels(Builder& b) {
  // ---- the one window style: frame, title band, inner plate (nine-slices, see window_frame) ----
  // Light from the top left: each shape has its light tone and a shadow tone on its lower right.
  b.add(kHq, "window_frame.png", 96, 96, [](cairo_t* cr, double w, double h) {
    roundRect(cr, 2, 2, w - 4, h - 4, 26);
    setColor(cr, rgb(88, 156, 176));  // the rim's shadow tone
    cairo_fill(cr);
    roundRect(cr, 2, 2, w - 8, h - 8, 24);
    setColor(cr, rgb(136, 200, 214));  // its light tone
    cairo_fill(cr);
    roundRect(cr, 14, 14, w - 28, h - 28, 14);
    setColor(cr, rgb(250, 248, 243));
    cairo_fill_preserve(cr);
    setColor(cr, rgb(70, 120, 140));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    roundRect(cr, 2, 2, w - 4, h - 4, 26);
    setColor(cr, kDark);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
  });
  b.add(kHq, "window_title.png", 96, 64, [](cairo_t* cr, double w, double h) {
    roundRect(cr, 2, 2, w - 4, h - 4, 18);
    setColor(cr, rgb(242, 196, 104));
    cairo_fill(cr);
    roundRect(cr, 2, 2, w - 4, h - 10, 18);
    setColor(cr, rgb(255, 228, 160));
    cairo_fill(cr);
    roundRect(cr, 2, 2, w - 4, h - 4, 18);
    setColor(cr, rgb(176, 120, 44));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  });
  b.add(kHq, "window_plate.png", 64, 64, [](cairo_t* cr, double w, double h) {
    roundRect(cr, 2, 2, w - 4, h - 4, 16);
    setColor(cr, rgb(232, 234, 240));  // the inset plate's shadow falls inside its top left
    cairo_fill(cr);
    roundRect(cr, 5, 5, w - 7, h - 7, 14);
    setColor(cr, {1, 1, 1});
    cairo_fill(cr);
    roundRect(cr, 2, 2, w - 4, h - 4, 16);
    setColor(cr, rgb(196, 202, 214));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  });
  // ---- main_hq: panels, windows, big pictures ----
  b.add(kHq, "tab_bg.png", 581, 90, plate(rgb(60, 70, 90), rgb(170, 180, 200), 18));
  b.add(kHq, "tab_bg_1.png", 581, 90, plate(rgb(90, 70, 60), rgb(200, 180, 170), 18));
  b.add(kHq, "tab_chara_bg_0.png", 577, 114, plate(rgb(70, 80, 100), rgb(140, 150, 170), 10, 0.95));
  b.add(kHq, "tab_chara_bg_1.png", 577, 114, plate(rgb(50, 55, 70), rgb(110, 115, 130), 10, 0.95));
  b.add(kHq, "tab_skill_title_0.png", 577, 44, plate(rgb(110, 90, 60), rgb(220, 190, 130), 10));
  b.add(kHq, "heroes_get_bg.png", 440, 440, rays(16));
  b.add(kHq, "heroes_line.png", 500, 6, bar(rgb(180, 180, 190), {}, false));
  b.add(kHq, "avatar_bonus_bg.png", 100, 100, plate({1, 1, 1}, {0.8, 0.8, 0.8}, 28));
  // The grid cell: a plate with a round well where the item stands (its centre 12 above the
  // cell's). The items are drawn on a clear ground, so one not owned yet, tinted black, shows its
  // silhouette in the well.
  b.add(kHq, "details_item_bg.png", 180, 180, [](cairo_t* cr, double w, double h) {
    plate(rgb(235, 235, 240), rgb(170, 170, 180), 16)(cr, w, h);
    double cx = w / 2, cy = h / 2 - 12, r = 62;
    cairo_pattern_t* g = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.99, 0.99, 1.0);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.80, 0.82, 0.88);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, rgb(150, 152, 165));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // A shadow inside the well's top-left rim: light falls from the top left.
    cairo_arc(cr, cx, cy, r - 4, M_PI * 0.95, M_PI * 1.55);
    setColor(cr, rgb(120, 122, 140), 0.35);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
  });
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
             emblemIcon(Shape::Square, rgb(190, 120, 60), Emblem::Chest, 0.32), 0.6, -0.33));
  b.add(kHq, "details_button_upg.png", 260, 90, plate({1, 1, 1}, rgb(130, 130, 130), 22));
  b.add(kHq, "details_button_upg2.png", 260, 90, plate(rgb(255, 236, 200), rgb(200, 140, 60), 22));
  b.add(kHq, "details_button_upg_k_bg.png", 260, 90, plate({1, 1, 1}, rgb(100, 100, 100), 22));
  b.add(kHq, "details_button_upg_k_n_0.png", 60, 60,
        emblemIcon(Shape::Square, rgb(150, 150, 170), Emblem::Hourglass, 0.32));
  b.add(kHq, "details_button_upg_k_n_1.png", 60, 60, icon(Shape::Star, rgb(255, 230, 120)));
  b.add(kHq, "details_button_upg_k_o_0.png", 60, 60,
        emblemIcon(Shape::Square, rgb(120, 200, 120), Emblem::Check, 0.32));
  b.add(kHq, "details_button_upg_k_o_1.png", 60, 60, arrow(rgb(120, 230, 120)));
  b.add(kHq, "gacha_icon.png", 160, 160,
        over(emblemIcon(Shape::Square, rgb(200, 80, 120), Emblem::Chest, 0.32), glow(kGoldC), 0.5,
             0, -0.35));
  b.add(kHq, "gacha_icon_1.png", 160, 160,
        over(emblemIcon(Shape::Square, rgb(120, 90, 200), Emblem::Crystal, 0.32), glow(kGoldC), 0.5,
             0, -0.35));
  // The goddess's and the 2x offer's pictures stand on the top edge of their windows: a speech
  // balloon around the game's text (centred 60 and 90 below the top, 95 from the left) with its
  // tail pointing at a figure in the lower right; the lower left stays clear for the title.
  const auto speaker = [](Painter figure, double balloonMid, double fx, double fy, double fw,
                          double fh) {
    return [=](cairo_t* cr, double w, double) {
      const double top = balloonMid - 40, bottom = balloonMid + 40, right = 190;
      roundRect(cr, 4, top, right - 4, bottom - top, 20);
      fillStroke(cr, {1, 1, 1}, rgb(150, 150, 150), 3);
      cairo_move_to(cr, 128, bottom - 2);
      cairo_line_to(cr, fx + fw * 0.3, bottom + 24);
      cairo_line_to(cr, 158, bottom - 2);
      fillStroke(cr, {1, 1, 1}, rgb(150, 150, 150), 3);
      // Covers the tail's stroke where it meets the balloon.
      cairo_rectangle(cr, 131, bottom - 6, 24, 4);
      setColor(cr, {1, 1, 1}, 1.0);
      cairo_fill(cr);
      cairo_save(cr);
      cairo_translate(cr, fx, fy);
      figure(cr, std::min(fw, w - fx), fh);
      cairo_restore(cr);
    };
  };
  b.add(kHq, "ad_window_goddess.png", 220, 250, speaker(goddess(0), 60, 112, 118, 108, 130));
  b.add(kHq, "ad_window_4h2x.png", 220, 250,
        speaker(emblemIcon(Shape::Circle, rgb(245, 170, 80), Emblem::Coin, 0.34), 90, 124, 150, 92,
                92));
  for (const char* n : {"ad_window_sns.png", "ad_window_freed.png"}) {
    std::string name = n;
    Painter figure = name == "ad_window_sns.png"
                         ? coin(kGoldC)
                         : emblemIcon(Shape::Circle, rgb(40, 90, 130), Emblem::Gem, 0.36);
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
  b.add(kHq, "ad_window_diamond.png", 64, 64,
        emblemIcon(Shape::Circle, rgb(40, 90, 130), Emblem::Gem, 0.36));
  b.add(kHq, "ad_window_star.png", 64, 64, icon(Shape::Star, kGoldC));
  b.add(kHq, "ad_tab_balloon.png", 320, 80, plate({1, 1, 1}, rgb(160, 160, 160), 30));
  b.add(kHq, "risutora_bg.png", 110, 160, plate(rgb(250, 245, 255), rgb(150, 110, 200), 14));
  // The prestige explanation: its texts sit at the top right, at 115 and below 70 from the bottom;
  // the middle shows the round trip: back to the first area, crystals in hand.
  b.add(kHq, "risutora_img.png", 480, 360, [](cairo_t* cr, double w, double h) {
    plate(rgb(255, 252, 240), rgb(170, 150, 110), 20)(cr, w, h);
    cairo_rectangle(cr, 20, h - 112, w - 40, 2);
    setColor(cr, rgb(200, 190, 160));
    cairo_fill(cr);
    drawEmblem(cr, Emblem::Flag, w * 0.2, h * 0.4, 44, rgb(120, 200, 120));
    cairo_arc(cr, w * 0.5, h * 0.4, 24, 0, 2 * M_PI);
    setColor(cr, rgb(150, 110, 220));
    cairo_fill(cr);
    drawEmblem(cr, Emblem::Phoenix, w * 0.5, h * 0.4, 64, rgb(180, 130, 255));
    drawEmblem(cr, Emblem::Crystal, w * 0.8, h * 0.4, 46, kCrystal);
  });
  // tutorial_img_01 carries a word, so it lives in the language atlases.
  b.add(kHq, "tutorial_img_00.png", 140, 140, [](cairo_t* cr, double w, double h) {
    glow(rgb(255, 240, 120), 1.0)(cr, w, h);
    hand()(cr, w, h);
  });
  // The pointer points down (its fingertip at the bottom centre, where the game aims it);
  // flipped, it points up.
  b.add(kHq, "tutorial_img_02.png", 110, 110, [](cairo_t* cr, double w, double h) {
    cairo_translate(cr, 0, h);
    cairo_scale(cr, 1, -1);
    hand()(cr, w, h);
  });
  // The tutorial's second gift: the first mercenary joins (the fairy came with the story).
  b.add(kHq, "tutorial_img_03.png", 160, 160, over(rays(12), mercenaryPortrait(0, 0, 0, 0), 0.7));
  for (int p = 0; p < 14; ++p) b.add(kHq, fmt("planet_area_%02d.png", p), 140, 140, planet(p));
  b.add(kHq, "planet_obj_bg.png", 64, 64, icon(Shape::Circle, rgb(230, 230, 235)));
  b.add(kHq, "planet_go.png", 100, 40,
        over(plate(rgb(80, 200, 120), rgb(30, 100, 60), 14), arrow({1, 1, 1}), 0.7, 0.3));
  b.add(kHq, "bg_f.png", 808, 620, feverBackdrop());
}

}  // namespace assetgen
