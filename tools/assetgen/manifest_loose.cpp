// Pictures loaded as files rather than atlas frames.
#include <cmath>
#include <cstdio>

#include "tools/assetgen/manifest_parts.h"

namespace assetgen {

void addLoosePictures(Builder& b) {
  // ---- loose pictures ----
  // The splash is centred on the screen: as wide as the widest screen (768) and as tall as every
  // screen (1024), so it fills any of them; what matters stays inside the narrowest (600).
  b.loose("portrait.png", 768, 1024, splashScene());
  // The loading screen shows the logo above its bar.
  b.loose("op/loading_title.png", 560, 280, titleLogo());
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
