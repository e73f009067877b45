// Procedural pictures in one flat style: simple shapes, strong outlines, soft gradients. This file
// holds the generic pieces (icons, plates, glows, bars, text pictures) and the shared helpers.
#include "tools/assetgen/paint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/assetgen/paint_parts.h"

namespace assetgen {

// Supplies the basic drawing pieces, built on cairo, in two layers. The helpers work at once on
// the context they are given: some only add a path, which the caller must then fill or stroke, and
// others paint straight away. The factories draw nothing themselves but return a Painter that
// holds copies of its arguments and draws when it is called with a context and a size. The
// context's state is shared by all of them, so a path left unfilled or a changed fill rule carries
// over into the next drawing step.
std::string num2(int n) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", n);
  return b;
}

double hueOf(Rgb c) {
  double mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b}), d = mx - mn;
  // Greys have no hue, and this also keeps the divisions by d away from zero.
  if (d < 1e-6) return 0;
  double h;
  if (mx == c.r)
    h = std::fmod((c.g - c.b) / d, 6.0);
  else if (mx == c.g)
    h = (c.b - c.r) / d + 2;
  else
    h = (c.r - c.g) / d + 4;
  // The sector value counts in steps of 60 degrees: (0.2, 0.8, 0.4) has green on top, so 0.2 / 0.6
  // + 2 = 2.33 gives 140.
  return h * 60;
}

// Adds a scaled unit circle to the path without painting it. Both radii must be non-zero, because
// cairo rejects a matrix that cannot be inverted.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  // Without a new subpath, cairo would join the current point to the start of the arc with a line.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  // Restoring before the caller strokes keeps the line width even; the path itself survives the
  // restore.
  cairo_restore(cr);
}

// Adds the outline only; the caller fills and strokes it. The radius leaves a margin of 3 for the
// outline, so an 80 by 80 picture gets r = 37.
void shapePath(cairo_t* cr, Shape s, double w, double h) {
  double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 3;
  switch (s) {
    case Shape::Circle:
      ellipse(cr, cx, cy, r, r);
      break;
    case Shape::Ring:
      ellipse(cr, cx, cy, r, r);
      ellipse(cr, cx, cy, r * 0.62, r * 0.62);
      // Both circles run the same way, so the winding rule would fill the hole. The even-odd rule
      // stays set after the return, and the caller has to put it back.
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      break;
    case Shape::RoundRect:
      roundRect(cr, 3, 3, w - 6, h - 6, std::min(w, h) * 0.2);
      break;
    case Shape::Square:
      roundRect(cr, 3, 3, w - 6, h - 6, 4);
      break;
    case Shape::Capsule:
      roundRect(cr, 3, 3, w - 6, h - 6, h / 2);
      break;
    case Shape::Star:
      starPath(cr, cx, cy + r * 0.06, r, r * 0.45, 5);
      break;
    case Shape::Diamond:
      polygonPath(cr, cx, cy, r, 4);
      break;
    case Shape::Hex:
      polygonPath(cr, cx, cy, r, 6, 0);
      break;
    case Shape::Triangle:
      polygonPath(cr, cx, cy + r * 0.2, r, 3);
      break;
    case Shape::Gear:
      starPath(cr, cx, cy, r, r * 0.78, 9);
      break;
    case Shape::Shield:
      cairo_move_to(cr, cx - r * 0.85, cy - r * 0.8);
      cairo_line_to(cr, cx + r * 0.85, cy - r * 0.8);
      cairo_curve_to(cr, cx + r * 0.9, cy + r * 0.2, cx + r * 0.3, cy + r * 0.7, cx, cy + r);
      cairo_curve_to(cr, cx - r * 0.3, cy + r * 0.7, cx - r * 0.9, cy + r * 0.2, cx - r * 0.85,
                     cy - r * 0.8);
      cairo_close_path(cr);
      break;
    case Shape::Heart:
      // Starts at the bottom tip, goes up the left lobe to the notch at cy - 0.4r, and comes back
      // down the right lobe.
      cairo_move_to(cr, cx, cy + r * 0.9);
      cairo_curve_to(cr, cx - r * 1.3, cy, cx - r * 0.7, cy - r * 1.1, cx, cy - r * 0.4);
      cairo_curve_to(cr, cx + r * 0.7, cy - r * 1.1, cx + r * 1.3, cy, cx, cy + r * 0.9);
      cairo_close_path(cr);
      break;
    case Shape::Drop:
      cairo_move_to(cr, cx, cy - r);
      cairo_curve_to(cr, cx + r * 0.9, cy, cx + r * 0.8, cy + r, cx, cy + r);
      cairo_curve_to(cr, cx - r * 0.8, cy + r, cx - r * 0.9, cy, cx, cy - r);
      cairo_close_path(cr);
      break;
  }
}

// Draws two eyes, each `gap` away from cx, so their centres lie 2 * gap apart. Any mode other than
// 'x' and '-' gives open eyes, and `look` matters only for those.
void eyes(cairo_t* cr, double cx, double cy, double gap, double r, char mode, double look) {
  for (int s = -1; s <= 1; s += 2) {
    double x = cx + s * gap;
    if (mode == 'x') {  // hurt
      setColor(cr, kInk);
      cairo_set_line_width(cr, r * 0.6);
      cairo_move_to(cr, x - r, cy - r);
      cairo_line_to(cr, x + r, cy + r);
      cairo_move_to(cr, x + r, cy - r);
      cairo_line_to(cr, x - r, cy + r);
      cairo_stroke(cr);
    } else if (mode == '-') {  // blink
      setColor(cr, kInk);
      cairo_set_line_width(cr, r * 0.55);
      cairo_move_to(cr, x - r, cy);
      cairo_line_to(cr, x + r, cy);
      cairo_stroke(cr);
    } else {
      ellipse(cr, x, cy, r, r * 1.2);
      setColor(cr, {1, 1, 1});
      cairo_fill_preserve(cr);
      setColor(cr, kInk);
      cairo_set_line_width(cr, 1.2);
      cairo_stroke(cr);
      // Both pupils shift the same way. With look = 1 the shift is 0.45r, and the half-width of
      // 0.55r brings the pupil's edge to the side of the eye; look = 0 leaves a shift of 0.15r.
      ellipse(cr, x + r * (0.15 + look * 0.3), cy + r * 0.1, r * 0.55, r * 0.65);
      setColor(cr, kInk);
      cairo_fill(cr);
    }
  }
}

void sparkle(cairo_t* cr, double x, double y, double r, Rgb c) {
  starPath(cr, x, y, r, r * 0.3, 4, 0);
  fillStroke(cr, c, {1, 1, 1}, 1);
}

void stamp(cairo_t* cr, const std::string& s, double cx, double cy, double size) {
  // Draws nothing unless the stamps option is on. The outline is a tenth of the size, but at least
  // 1.5, which applies below size 15.
  if (options().stamps) text(cr, s, cx, cy, size, {1, 1, 1}, kInk, std::max(1.5, size * 0.1));
}

// ---- generic pieces
// -------------------------------------------------------------------------------

Painter icon(Shape shape, Rgb fill, const std::string& glyph, Rgb glyphColor, double glyphScale) {
  return [=](cairo_t* cr, double w, double h) {
    shapePath(cr, shape, w, h);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, lighter(fill, 0.35).r, lighter(fill, 0.35).g,
                                     lighter(fill, 0.35).b);
    cairo_pattern_add_color_stop_rgb(g, 1, darker(fill, 0.15).r, darker(fill, 0.15).g,
                                     darker(fill, 0.15).b);
    cairo_set_source(cr, g);
    // Keeps the path, since the outline below strokes the same shape.
    cairo_fill_preserve(cr);
    // Drops only this function's reference; the context holds its own while the gradient is its
    // source.
    cairo_pattern_destroy(g);
    setColor(cr, darker(fill, 0.55));
    // Five percent of the shorter side, at least 2: an 80 pixel icon gets 4, and anything under 40
    // gets 2.
    cairo_set_line_width(cr, std::max(2.0, std::min(w, h) * 0.05));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // Undoes the even-odd rule a Ring leaves behind, so that later fills on this context are not
    // affected.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    if (!glyph.empty())
      text(cr, glyph, w / 2, h / 2, std::min(w, h) * glyphScale, glyphColor, darker(fill, 0.6),
           std::max(1.0, std::min(w, h) * 0.03), Script::Latin, w * 0.86);
  };
}

Painter plate(Rgb fill, Rgb border, double radius, double alpha, const std::string& glyph,
              Rgb glyphColor, Script script) {
  return [=](cairo_t* cr, double w, double h) {
    roundRect(cr, 2, 2, w - 4, h - 4, radius);
    fillStroke(cr, fill, border, 3, alpha);
    // A light band on the upper half gives plates a little depth.
    roundRect(cr, 6, 5, w - 12, (h - 10) * 0.45, std::max(0.0, radius - 3));
    // Scaled by the plate's alpha, so the highlight fades along with a translucent plate.
    setColor(cr, {1, 1, 1}, 0.18 * alpha);
    cairo_fill(cr);
    if (!glyph.empty())
      text(cr, glyph, w / 2, h / 2, std::min(h * 0.55, w * 0.3), glyphColor, darker(fill, 0.6), 1.5,
           script, w * 0.9);
  };
}

Painter glow(Rgb inner, double power) {
  return [=](cairo_t* cr, double w, double h) {
    double r = std::min(w, h) / 2;
    cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, r);
    for (int i = 0; i <= 8; ++i) {
      double t = i / 8.0;
      // Opacity falls as (1 - t) to the given power: with 1.2 it is about 0.44 halfway out. A
      // positive power ends at 0, which keeps the corners beyond the radius clear, as the last
      // stop extends outwards.
      cairo_pattern_add_color_stop_rgba(g, t, inner.r, inner.g, inner.b, std::pow(1 - t, power));
    }
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
  };
}

Painter rays(int count) {
  return [=](cairo_t* cr, double w, double h) {
    double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2;
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 0.7, 1, 1, 1, 0.5);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    for (int i = 0; i < count; ++i) {
      // Each wedge is followed by a gap of equal width: 16 rays give wedges of 11.25 degrees.
      double a0 = (i * 2.0) * M_PI / count, a1 = a0 + M_PI / count;
      cairo_move_to(cr, cx, cy);
      cairo_arc(cr, cx, cy, r, a0, a1);
      cairo_close_path(cr);
    }
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  };
}

// Uses one colour per mode: a frame ignores `fill` and a filled bar ignores `border`, so callers
// can pass {} for the other.
Painter bar(Rgb fill, Rgb border, bool frameOnly) {
  return [=](cairo_t* cr, double w, double h) {
    // The radius is half the inner height, which makes the ends semicircles: h = 40 gives 38 and
    // 19.
    roundRect(cr, 1, 1, w - 2, h - 2, h / 2 - 1);
    if (frameOnly) {
      setColor(cr, {0.1, 0.1, 0.12}, 0.75);
      cairo_fill_preserve(cr);
      setColor(cr, border);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
      return;
    }
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, lighter(fill, 0.5).r, lighter(fill, 0.5).g,
                                     lighter(fill, 0.5).b);
    cairo_pattern_add_color_stop_rgb(g, 0.5, fill.r, fill.g, fill.b);
    cairo_pattern_add_color_stop_rgb(g, 1, darker(fill, 0.3).r, darker(fill, 0.3).g,
                                     darker(fill, 0.3).b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  };
}

Painter textPicture(const std::string& s, Script script, Rgb fill, Rgb outline, Rgb back,
                    double backAlpha, double size) {
  return [=](cairo_t* cr, double w, double h) {
    // With backAlpha 0 there is no panel, so the words stand on a transparent ground and `back`
    // has no effect.
    if (backAlpha > 0) {
      roundRect(cr, 2, 2, w - 4, h - 4, h * 0.25);
      fillStroke(cr, back, darker(back, 0.5), 3, backAlpha);
    }
    text(cr, s, w / 2, h / 2, size, fill, outline, std::max(1.5, size * 0.08), script, w * 0.92);
  };
}

}  // namespace assetgen
