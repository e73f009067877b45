// The title: the game's name as a logo, and the splash scene it stands in.
#include <cmath>

#include "tools/assetgen/manifest_parts.h"
#include "tools/assetgen/paint_parts.h"

namespace assetgen {
namespace {

// Letters in two tones, light over the upper part and shadow below, on a thick dark rim with a
// drop to the bottom right (light from the top left).
void twoToneText(cairo_t* cr, const std::string& s, double cx, double cy, double size, Rgb light,
                 Rgb shadow, double rim) {
  text(cr, s, cx + size * 0.05, cy + size * 0.06, size, kInk, kInk, rim);  // the drop
  text(cr, s, cx, cy, size, shadow, kInk, rim);
  cairo_save(cr);
  cairo_rectangle(cr, cx - size * 6, cy - size, size * 12,
                  size * 1.02);  // to just below the middle
  cairo_clip(cr);
  text(cr, s, cx, cy, size, light);
  cairo_restore(cr);
}

}  // namespace

// The logo: "KORVEL" over a sword, with a ribbon reading "TAP RPG"; centred in w x h.
Painter titleLogo() {
  return [](cairo_t* cr, double w, double h) {
    double cx = w / 2, cy = h * 0.4, s = std::min(w / 6.2, h / 2.7);
    // A sword behind the letters, slanting up to the right.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -0.35);
    cairo_move_to(cr, -s * 2.4, -s * 0.09);
    cairo_line_to(cr, s * 2.2, -s * 0.09);
    cairo_line_to(cr, s * 2.55, 0);
    cairo_line_to(cr, s * 2.2, s * 0.09);
    cairo_line_to(cr, -s * 2.4, s * 0.09);
    cairo_close_path(cr);
    fillStroke(cr, rgb(214, 222, 236), kInk, s * 0.05);
    cairo_move_to(cr, -s * 2.3, 0);  // its edge in the shadow tone
    cairo_line_to(cr, s * 2.4, 0);
    setColor(cr, rgb(150, 160, 184));
    cairo_set_line_width(cr, s * 0.06);
    cairo_stroke(cr);
    roundRect(cr, -s * 2.55, -s * 0.36, s * 0.14, s * 0.72, s * 0.06);  // guard
    fillStroke(cr, rgb(255, 210, 94), kInk, s * 0.04);
    roundRect(cr, -s * 3.0, -s * 0.08, s * 0.46, s * 0.16, s * 0.06);  // grip
    fillStroke(cr, rgb(150, 90, 50), kInk, s * 0.04);
    cairo_restore(cr);
    twoToneText(cr, "KORVEL", cx, cy, s * 1.15, rgb(255, 228, 120), rgb(240, 160, 50), s * 0.09);
    // The ribbon below: a band with folded tails.
    double ry = cy + s * 0.95, rw = s * 2.1, rh = s * 0.46;
    for (int side = -1; side <= 1; side += 2) {
      double x = cx + side * rw;
      cairo_move_to(cr, x, ry - rh * 0.3);
      cairo_line_to(cr, x + side * rh * 1.2, ry - rh * 0.3);
      cairo_line_to(cr, x + side * rh * 0.8, ry + rh * 0.2);
      cairo_line_to(cr, x + side * rh * 1.2, ry + rh * 0.7);
      cairo_line_to(cr, x, ry + rh * 0.7);
      cairo_close_path(cr);
      fillStroke(cr, rgb(170, 50, 90), kInk, s * 0.04);
    }
    roundRect(cr, cx - rw, ry - rh / 2, rw * 2, rh, rh * 0.2);
    fillStroke(cr, rgb(236, 84, 120), kInk, s * 0.05);
    roundRect(cr, cx - rw + s * 0.05, ry - rh / 2 + s * 0.04, rw * 2 - s * 0.1, rh * 0.35,
              rh * 0.15);
    setColor(cr, rgb(255, 140, 170));
    cairo_fill(cr);
    text(cr, "TAP  RPG", cx, ry, rh * 0.62, {1, 1, 1}, kInk, s * 0.035);
    sparkle(cr, cx + s * 2.45, cy - s * 0.7, s * 0.22, {1, 1, 0.85});
    sparkle(cr, cx - s * 2.2, cy - s * 0.55, s * 0.14, {1, 1, 0.85});
  };
}

// The splash: a night sky over a ringed planet, hills in three layers, the hero, the logo.
Painter splashScene() {
  return [](cairo_t* cr, double w, double h) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.16, 0.10, 0.34);
    cairo_pattern_add_color_stop_rgb(g, 0.55, 0.52, 0.28, 0.60);
    cairo_pattern_add_color_stop_rgb(g, 0.85, 0.98, 0.62, 0.62);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    Lcg rnd(77);
    for (int i = 0; i < 90; ++i) {  // stars
      double x = rnd.unit() * w, y = rnd.unit() * h * 0.6, r = 0.8 + rnd.unit() * 2.2;
      cairo_arc(cr, x, y, r, 0, 2 * M_PI);
      setColor(cr, {1, 1, 1}, 0.4 + rnd.unit() * 0.6);
      cairo_fill(cr);
    }
    // A big ringed planet low in the sky, with its glow.
    double px = w * 0.7, py = h * 0.2, pr = 110;
    cairo_pattern_t* glow = cairo_pattern_create_radial(px, py, pr * 0.9, px, py, pr * 1.7);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.75, 0.85, 0.5);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.75, 0.85, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    ellipse(cr, px, py, pr, pr);
    setColor(cr, rgb(200, 110, 150));
    cairo_fill(cr);
    cairo_save(cr);
    ellipse(cr, px, py, pr, pr);
    cairo_clip(cr);
    ellipse(cr, px - 18, py - 18, pr, pr);
    setColor(cr, rgb(246, 170, 196));
    cairo_fill(cr);
    for (int k = 0; k < 4; ++k) {
      cairo_rectangle(cr, px - pr, py - pr * 0.7 + k * pr * 0.42, pr * 2, pr * 0.14);
      setColor(cr, rgb(255, 214, 226), 0.7);
      cairo_fill(cr);
    }
    cairo_restore(cr);
    ellipse(cr, px, py, pr, pr);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, px, py);
    cairo_rotate(cr, -0.28);
    cairo_scale(cr, 1, 0.24);
    cairo_arc(cr, 0, 0, pr * 1.45, -0.1, M_PI + 0.1);  // the ring's front half
    cairo_restore(cr);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 16);
    cairo_stroke_preserve(cr);
    setColor(cr, rgb(255, 236, 226));
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    // Hills in three layers, lighter and bluer as they go back.
    const Rgb layers[3] = {rgb(150, 90, 160), rgb(100, 56, 120), rgb(58, 32, 80)};
    const double base[3] = {0.66, 0.74, 0.84};
    for (int l = 0; l < 3; ++l) {
      Lcg hill(300 + l);
      cairo_move_to(cr, 0, h);
      cairo_line_to(cr, 0, h * base[l]);
      for (int i = 0; i <= 6; ++i) {
        double x0 = w * i / 6.0, x1 = w * (i + 1) / 6.0, top = h * base[l] - 30 - hill.unit() * 60;
        cairo_curve_to(cr, x0 + (x1 - x0) * 0.3, top, x0 + (x1 - x0) * 0.7, top, x1,
                       h * base[l] - hill.unit() * 20);
      }
      cairo_line_to(cr, w, h);
      cairo_close_path(cr);
      setColor(cr, layers[l]);
      cairo_fill_preserve(cr);
      setColor(cr, kInk, 0.6);
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
    }
    // The hero on the near hill, raising the sword.
    cairo_save(cr);
    cairo_translate(cr, w / 2 - 150, h * 0.58);
    hero(0, 2, 0)(cr, 300, 300);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, (w - 560) / 2, h * 0.31);  // inside the narrowest screen (600)
    titleLogo()(cr, 560, 280);
    cairo_restore(cr);
  };
}

}  // namespace assetgen
