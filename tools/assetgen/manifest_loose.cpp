// Pictures loaded as files rather than atlas frames.
#include <cmath>
#include <cstdio>

#include "tools/assetgen/manifest_parts.h"

namespace assetgen {

void addLoosePictures(Builder& b) {
  // ---- loose pictures ----
  // The splash is centred on the screen: as wide as the widest screen (768) and as tall as every
  // screen (1024), so it fills any of them; what matters stays inside the narrowest (600).
  b.loose("portrait.png", 768, 1024, [](cairo_t* cr, double w, double h) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.22, 0.14, 0.42);
    cairo_pattern_add_color_stop_rgb(g, 0.6, 0.62, 0.32, 0.62);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.98, 0.62, 0.62);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    Lcg rnd(77);
    for (int i = 0; i < 70; ++i) {  // stars
      double x = rnd.unit() * w, y = rnd.unit() * h * 0.55, r = 1 + rnd.unit() * 2.5;
      cairo_arc(cr, x, y, r, 0, 2 * M_PI);
      setColor(cr, {1, 1, 1}, 0.5 + rnd.unit() * 0.5);
      cairo_fill(cr);
    }
    cairo_move_to(cr, 0, h);  // hills
    for (int i = 0; i <= 8; ++i) cairo_line_to(cr, w * i / 8.0, h * 0.8 - rnd.unit() * 90);
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    setColor(cr, rgb(70, 40, 90), 0.8);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, w / 2 - 170, h * 0.25);
    rays(16)(cr, 340, 340);
    cairo_translate(cr, 20, 20);
    hero(0, 2, 0)(cr, 300, 300);
    cairo_restore(cr);
    text(cr, "KORVEL", w / 2, h * 0.68, 96, {1, 1, 1}, rgb(90, 30, 90), 5);
    text(cr, "TAP  RPG", w / 2, h * 0.77, 40, rgb(255, 230, 120), rgb(90, 30, 90), 3);
  });
  b.loose("VoxRes/VoxTap.png", 100, 100,
          icon(Shape::RoundRect, rgb(255, 140, 60), "TAP", {1, 1, 1}, 0.3));
  // The dimming backdrop, tiled over the field by the pause overlay, the cut-ins, the windows and
  // the loading screen: translucent, so what lies under it stays visible, only darker.
  b.loose("bg/window_bg2.png", 64, 64, [](cairo_t* cr, double w, double h) {
    setColor(cr, rgb(40, 40, 56), 0.35);
    cairo_paint(cr);
    for (int i = -1; i < 2; ++i) {  // diagonal stripes that tile seamlessly
      cairo_move_to(cr, i * w, h);
      cairo_line_to(cr, i * w + w / 2, h);
      cairo_line_to(cr, i * w + w / 2 + w, 0);
      cairo_line_to(cr, i * w + w, 0);
      cairo_close_path(cr);
    }
    setColor(cr, rgb(70, 70, 92), 0.25);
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
