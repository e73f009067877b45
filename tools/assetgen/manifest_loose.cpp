// Pictures loaded as files rather than atlas frames.
#include <cmath>
#include <cstdio>

#include "tools/assetgen/manifest_parts.h"

namespace assetgen {

void addLoosePictures(Builder& b) {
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
}

}  // namespace assetgen
