// Procedural pictures: simple shapes, strong outlines and a glyph or number on everything, so a
// picture can be told apart at a glance in the game and on the contact sheet.
#include "tools/assetgen/paint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace assetgen {
namespace {

const Rgb kInk = {0.16, 0.13, 0.18};
const Rgb kSkin = {1.0, 0.86, 0.72};
const Rgb kGold = {1.0, 0.80, 0.15};
const Rgb kSilver = {0.82, 0.88, 0.95};

std::string num2(int n) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", n);
  return b;
}

double hueOf(Rgb c) {
  double mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b}), d = mx - mn;
  if (d < 1e-6) return 0;
  double h;
  if (mx == c.r)
    h = std::fmod((c.g - c.b) / d, 6.0);
  else if (mx == c.g)
    h = (c.b - c.r) / d + 2;
  else
    h = (c.r - c.g) / d + 4;
  return h * 60;
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

void shapePath(cairo_t* cr, Shape s, double w, double h) {
  double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 3;
  switch (s) {
    case Shape::Circle:
      ellipse(cr, cx, cy, r, r);
      break;
    case Shape::Ring:
      ellipse(cr, cx, cy, r, r);
      ellipse(cr, cx, cy, r * 0.62, r * 0.62);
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

void eyes(cairo_t* cr, double cx, double cy, double gap, double r, char mode) {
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
      ellipse(cr, x + r * 0.15, cy + r * 0.1, r * 0.55, r * 0.65);
      setColor(cr, kInk);
      cairo_fill(cr);
    }
  }
}

void sparkle(cairo_t* cr, double x, double y, double r, Rgb c) {
  starPath(cr, x, y, r, r * 0.3, 4, 0);
  fillStroke(cr, c, {1, 1, 1}, 1);
}

}  // namespace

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
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, darker(fill, 0.55));
    cairo_set_line_width(cr, std::max(2.0, std::min(w, h) * 0.05));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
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

Painter bar(Rgb fill, Rgb border, bool frameOnly) {
  return [=](cairo_t* cr, double w, double h) {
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
    if (backAlpha > 0) {
      roundRect(cr, 2, 2, w - 4, h - 4, h * 0.25);
      fillStroke(cr, back, darker(back, 0.5), 3, backAlpha);
    }
    text(cr, s, w / 2, h / 2, size, fill, outline, std::max(1.5, size * 0.08), script, w * 0.92);
  };
}

// ---- characters ---------------------------------------------------------------------------------

Painter creature(int kind, Rgb c, char pose, const std::string& label, bool boss) {
  return [=](cairo_t* cr, double w, double h) {
    double s = std::min(w, h);
    double squash = pose == '1' ? 0.92 : pose == '2' ? 1.06 : 1.0;
    double bw = s * 0.40 / std::sqrt(squash), bh = s * 0.36 * squash;
    double cx = w / 2, cy = h - 6 - bh - s * 0.04;
    if (pose == 'a') {  // the hit frame leans back
      cairo_translate(cr, cx, h / 2);
      cairo_rotate(cr, -0.18);
      cairo_translate(cr, -cx, -h / 2);
    }
    ellipse(cr, cx, h - 6, s * 0.33, s * 0.05);
    setColor(cr, {0, 0, 0}, 0.25);
    cairo_fill(cr);
    Rgb body = pose == 'a' ? mix(c, {1, 1, 1}, 0.45) : c;
    double lw = std::max(2.5, s * 0.03);
    // Feet.
    for (int f = -1; f <= 1; f += 2) {
      double dx = f * bw * 0.45 + (pose == '1' ? f * s * 0.04 : 0);
      ellipse(cr, cx + dx, h - 10, s * 0.09, s * 0.05);
      fillStroke(cr, darker(c, 0.35), kInk, lw * 0.7);
    }
    // Body, one silhouette per kind.
    switch (kind % 8) {
      case 0:  // slime
        cairo_move_to(cr, cx - bw, cy + bh);
        cairo_curve_to(cr, cx - bw * 1.1, cy - bh * 0.2, cx - bw * 0.3, cy - bh * 1.2, cx, cy - bh);
        cairo_curve_to(cr, cx + bw * 0.3, cy - bh * 1.2, cx + bw * 1.1, cy - bh * 0.2, cx + bw,
                       cy + bh);
        cairo_close_path(cr);
        break;
      case 1:  // round with ears
        ellipse(cr, cx - bw * 0.6, cy - bh * 0.8, bw * 0.3, bh * 0.35);
        ellipse(cr, cx + bw * 0.6, cy - bh * 0.8, bw * 0.3, bh * 0.35);
        fillStroke(cr, darker(body, 0.15), kInk, lw);
        ellipse(cr, cx, cy, bw, bh);
        break;
      case 2:
        roundRect(cr, cx - bw, cy - bh, bw * 2, bh * 2, s * 0.08);
        break;
      case 3:
        starPath(cr, cx, cy, bw * 1.1, bw * 0.7, 7);
        break;
      case 4:  // winged
        for (int f = -1; f <= 1; f += 2) {
          cairo_move_to(cr, cx + f * bw * 0.6, cy - bh * 0.2);
          cairo_line_to(cr, cx + f * bw * 1.25, cy - bh * (pose == '1' ? 0.3 : 1.0));
          cairo_line_to(cr, cx + f * bw * 1.1, cy + bh * 0.3);
          cairo_close_path(cr);
        }
        fillStroke(cr, darker(body, 0.25), kInk, lw);
        ellipse(cr, cx, cy, bw * 0.8, bh * 0.9);
        break;
      case 5:  // mushroom
        ellipse(cr, cx, cy - bh * 0.35, bw * 1.1, bh * 0.7);
        fillStroke(cr, body, kInk, lw);
        for (int d = 0; d < 3; ++d) {
          ellipse(cr, cx + (d - 1) * bw * 0.55, cy - bh * 0.55, bw * 0.16, bh * 0.14);
          setColor(cr, {1, 1, 1}, 0.85);
          cairo_fill(cr);
        }
        roundRect(cr, cx - bw * 0.55, cy, bw * 1.1, bh, s * 0.06);
        break;
      case 6:  // ghost
        cairo_move_to(cr, cx - bw, cy + bh);
        cairo_line_to(cr, cx - bw, cy - bh * 0.2);
        cairo_arc(cr, cx, cy - bh * 0.2, bw, M_PI, 2 * M_PI);
        cairo_line_to(cr, cx + bw, cy + bh);
        for (int z = 0; z < 4; ++z) {
          double x1 = cx + bw - (z + 0.5) * bw / 2, x2 = cx + bw - (z + 1) * bw / 2;
          cairo_line_to(cr, x1, cy + bh * 0.7);
          cairo_line_to(cr, x2, cy + bh);
        }
        cairo_close_path(cr);
        break;
      default:
        polygonPath(cr, cx, cy, bw * 1.05, 6, 0);
        break;
    }
    cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - bh, 0, cy + bh);
    Rgb top = lighter(body, 0.3), bot = darker(body, 0.15);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bot.r, bot.g, bot.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, kInk);
    cairo_set_line_width(cr, lw);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    if (kind % 8 == 5) {
      ellipse(cr, cx, cy - bh * 0.35, bw * 1.1, bh * 0.7);
      fillStroke(cr, mix(body, {1, 0.2, 0.2}, 0.35), kInk, lw);
    }
    if (boss) {  // horns and a crown mark the bosses
      for (int f = -1; f <= 1; f += 2) {
        cairo_move_to(cr, cx + f * bw * 0.35, cy - bh * 0.85);
        cairo_line_to(cr, cx + f * bw * 0.8, cy - bh * 1.45);
        cairo_line_to(cr, cx + f * bw * 0.65, cy - bh * 0.7);
        cairo_close_path(cr);
        fillStroke(cr, {0.95, 0.92, 0.85}, kInk, lw * 0.8);
      }
      cairo_move_to(cr, cx - bw * 0.3, cy - bh * 0.95);
      cairo_line_to(cr, cx - bw * 0.3, cy - bh * 1.35);
      cairo_line_to(cr, cx - bw * 0.1, cy - bh * 1.15);
      cairo_line_to(cr, cx, cy - bh * 1.4);
      cairo_line_to(cr, cx + bw * 0.1, cy - bh * 1.15);
      cairo_line_to(cr, cx + bw * 0.3, cy - bh * 1.35);
      cairo_line_to(cr, cx + bw * 0.3, cy - bh * 0.95);
      cairo_close_path(cr);
      fillStroke(cr, kGold, kInk, lw * 0.7);
    }
    double eyeY = kind % 8 == 5 ? cy + bh * 0.3 : cy - bh * 0.25;
    eyes(cr, cx, eyeY, bw * 0.32, s * 0.05, pose == 'a' ? 'x' : 'o');
    // Mouth.
    setColor(cr, kInk);
    cairo_set_line_width(cr, lw * 0.7);
    if (pose == 'a') {
      ellipse(cr, cx, eyeY + s * 0.1, s * 0.04, s * 0.05);
      cairo_fill(cr);
    } else {
      cairo_arc(cr, cx, eyeY + s * 0.06, s * 0.05, 0.2, M_PI - 0.2);
      cairo_stroke(cr);
    }
    text(cr, label, cx, cy + bh * 0.55, s * (boss ? 0.13 : 0.16), {1, 1, 1}, kInk, s * 0.015);
    if (pose == 'a') {  // impact star
      sparkle(cr, cx + bw * 0.9, cy - bh * 0.9, s * 0.1, {1, 0.95, 0.4});
    }
  };
}

Painter catBoss(char pose) {
  return [=](cairo_t* cr, double w, double h) {
    Rgb fur = pose == 'a' ? rgb(255, 230, 200) : rgb(245, 170, 80);
    double s = std::min(w, h), cx = w / 2;
    double bob = pose == '1' ? s * 0.02 : pose == '2' ? -s * 0.02 : 0;
    double cy = h * 0.58 + bob;
    ellipse(cr, cx, h - 8, s * 0.35, s * 0.05);
    setColor(cr, {0, 0, 0}, 0.25);
    cairo_fill(cr);
    // Tail.
    cairo_move_to(cr, cx + s * 0.3, cy + s * 0.2);
    cairo_curve_to(cr, cx + s * 0.5, cy, cx + s * 0.45, cy - s * 0.3, cx + s * 0.35, cy - s * 0.25);
    setColor(cr, kInk);
    cairo_set_line_width(cr, s * 0.07);
    cairo_stroke_preserve(cr);
    setColor(cr, fur);
    cairo_set_line_width(cr, s * 0.045);
    cairo_stroke(cr);
    ellipse(cr, cx, cy + s * 0.12, s * 0.33, s * 0.25);
    fillStroke(cr, fur, kInk, 4);
    for (int f = -1; f <= 1; f += 2) {  // ears
      cairo_move_to(cr, cx + f * s * 0.28, cy - s * 0.1);
      cairo_line_to(cr, cx + f * s * 0.3, cy - s * 0.42);
      cairo_line_to(cr, cx + f * s * 0.08, cy - s * 0.26);
      cairo_close_path(cr);
      fillStroke(cr, fur, kInk, 4);
    }
    ellipse(cr, cx, cy - s * 0.08, s * 0.3, s * 0.22);
    fillStroke(cr, fur, kInk, 4);
    for (int st = 0; st < 3; ++st) {  // stripes
      cairo_move_to(cr, cx - s * 0.06 + st * s * 0.06, cy - s * 0.29);
      cairo_line_to(cr, cx - s * 0.04 + st * s * 0.04, cy - s * 0.2);
      setColor(cr, darker(fur, 0.35));
      cairo_set_line_width(cr, 4);
      cairo_stroke(cr);
    }
    eyes(cr, cx, cy - s * 0.1, s * 0.11, s * 0.045, pose == 'a' ? 'x' : 'o');
    setColor(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, cx - s * 0.05, cy + s * 0.02);
    cairo_curve_to(cr, cx - s * 0.02, cy + s * 0.05, cx, cy + s * 0.02, cx, cy);
    cairo_curve_to(cr, cx, cy + s * 0.02, cx + s * 0.02, cy + s * 0.05, cx + s * 0.05,
                   cy + s * 0.02);
    cairo_stroke(cr);
    starPath(cr, cx, cy - s * 0.38, s * 0.08, s * 0.035, 5);
    fillStroke(cr, kGold, kInk, 2);
    text(cr, "CAT", cx, cy + s * 0.2, s * 0.1, {1, 1, 1}, kInk, 2);
  };
}

Painter feverMob(char pose) {
  return [=](cairo_t* cr, double w, double h) {
    creature(7, rgb(255, 205, 40), pose, "F", false)(cr, w, h);
    sparkle(cr, w * 0.2, h * 0.25, std::min(w, h) * 0.08, {1, 1, 0.7});
  };
}

static Rgb heroColor(int n) {
  return hsv(n * 137.508, 0.62, 0.93);
}

static void drawHeroBody(cairo_t* cr, double w, double h, int n, int pose, bool portrait) {
  Rgb c = heroColor(n);
  int type = tables().heroType[n % 63];
  double s = std::min(w, h), cx = w / 2;
  double headR = portrait ? s * 0.26 : s * 0.17;
  double headY = portrait ? h * 0.40 : h * 0.33;
  double lw = std::max(2.0, s * 0.025);
  if (!portrait) {
    ellipse(cr, cx, h - 5, s * 0.25, s * 0.04);
    setColor(cr, {0, 0, 0}, 0.25);
    cairo_fill(cr);
    for (int f = -1; f <= 1; f += 2) {
      roundRect(cr, cx + f * s * 0.09 - s * 0.05, h * 0.78, s * 0.1, h * 0.2 - 5, 3);
      fillStroke(cr, darker(c, 0.5), kInk, lw * 0.8);
    }
  }
  // Torso: round, tall or wide by body type.
  double tw = s * (type == 2 ? 0.26 : type == 1 ? 0.17 : 0.21), th = s * (type == 1 ? 0.26 : 0.22);
  double ty = portrait ? h * 0.84 : h * 0.62;
  if (type == 0)
    ellipse(cr, cx, ty, tw, th);
  else
    roundRect(cr, cx - tw, ty - th, tw * 2, th * 2, s * 0.06);
  fillStroke(cr, c, kInk, lw);
  // Weapon.
  cairo_save(cr);
  double hx = cx + tw + s * 0.02, hy = ty;
  cairo_translate(cr, hx, hy);
  cairo_rotate(cr, pose == 2 ? 1.2 : -0.35);
  roundRect(cr, -s * 0.025, -s * 0.42, s * 0.05, s * 0.36, 2);
  fillStroke(cr, type == 2 ? rgb(150, 110, 70) : kSilver, kInk, lw * 0.8);
  if (type == 2) {
    roundRect(cr, -s * 0.09, -s * 0.48, s * 0.18, s * 0.1, 3);
    fillStroke(cr, rgb(120, 120, 130), kInk, lw * 0.8);
  } else if (type == 1) {
    polygonPath(cr, 0, -s * 0.45, s * 0.05, 3);
    fillStroke(cr, kSilver, kInk, lw * 0.8);
  }
  roundRect(cr, -s * 0.06, -s * 0.08, s * 0.12, s * 0.03, 1);
  fillStroke(cr, kGold, kInk, lw * 0.6);
  cairo_restore(cr);
  if (pose == 2) {  // swing arc
    cairo_arc(cr, hx, hy, s * 0.36, -1.4, 0.3);
    setColor(cr, {1, 1, 1}, 0.8);
    cairo_set_line_width(cr, s * 0.04);
    cairo_stroke(cr);
  }
  // Head with hair.
  ellipse(cr, cx, headY, headR, headR);
  fillStroke(cr, kSkin, kInk, lw);
  cairo_arc(cr, cx, headY, headR, M_PI * 1.05, M_PI * 1.95);
  cairo_close_path(cr);
  fillStroke(cr, darker(c, 0.3), kInk, lw);
  eyes(cr, cx, headY + headR * 0.2, headR * 0.38, headR * 0.15, pose == 1 ? '-' : 'o');
  text(cr, num2(n), cx, portrait ? h * 0.8 : ty, s * (portrait ? 0.13 : 0.12), {1, 1, 1}, kInk, 2);
}

static void drawOverlay(cairo_t* cr, double w, double h, char overlay, bool portrait) {
  double s = std::min(w, h);
  auto frameOrRing = [&](Rgb c, double width) {
    if (portrait) {  // portraits get a frame, field units a ring at their feet
      roundRect(cr, 4, 4, w - 8, h - 8, s * 0.2);
    } else {
      cairo_save(cr);
      cairo_translate(cr, w / 2, h - 8);
      cairo_scale(cr, s * 0.36, s * 0.07);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(cr);
    }
    setColor(cr, c, 0.95);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
  };
  if (overlay == 'm') {  // silver trim and sparkles
    frameOrRing(kSilver, s * 0.035);
    sparkle(cr, w * 0.16, h * 0.2, s * 0.07, kSilver);
    sparkle(cr, w * 0.85, h * 0.55, s * 0.05, kSilver);
  } else if (overlay == 'c') {  // golden crown and aura
    frameOrRing(kGold, s * 0.05);
    double cx = w / 2, top = portrait ? h * 0.06 : h * 0.06;
    cairo_move_to(cr, cx - s * 0.14, top + s * 0.12);
    cairo_line_to(cr, cx - s * 0.16, top);
    cairo_line_to(cr, cx - s * 0.06, top + s * 0.06);
    cairo_line_to(cr, cx, top - s * 0.02);
    cairo_line_to(cr, cx + s * 0.06, top + s * 0.06);
    cairo_line_to(cr, cx + s * 0.16, top);
    cairo_line_to(cr, cx + s * 0.14, top + s * 0.12);
    cairo_close_path(cr);
    fillStroke(cr, kGold, kInk, 2);
    sparkle(cr, w * 0.15, h * 0.3, s * 0.07, kGold);
    sparkle(cr, w * 0.86, h * 0.25, s * 0.06, kGold);
  }
}

Painter hero(int n, int pose, char overlay) {
  return [=](cairo_t* cr, double w, double h) {
    if (overlay)
      drawOverlay(cr, w, h, overlay, false);
    else
      drawHeroBody(cr, w, h, n, pose, false);
  };
}

Painter heroPortrait(int n, int pose, char overlay) {
  return [=](cairo_t* cr, double w, double h) {
    if (overlay) {
      drawOverlay(cr, w, h, overlay, true);
      return;
    }
    ellipse(cr, w / 2, h / 2, w / 2 - 3, h / 2 - 3);
    fillStroke(cr, lighter(heroColor(n), 0.6), darker(heroColor(n), 0.3), 3);
    cairo_save(cr);
    ellipse(cr, w / 2, h / 2, w / 2 - 4, h / 2 - 4);
    cairo_clip(cr);
    drawHeroBody(cr, w, h, n, pose, true);
    cairo_restore(cr);
  };
}

static Rgb armourColor(int m, int a) {
  return hsv(m * 72 + a * 23.0, 0.45 + (a % 3) * 0.15, 0.95 - (a % 4) * 0.08);
}

static void drawMercBody(cairo_t* cr, double w, double h, int m, int a, int frame, bool portrait) {
  Rgb c = armourColor(m, a);
  double s = std::min(w, h), cx = w / 2, lw = std::max(2.0, s * 0.025);
  double bob = frame == 1 ? s * 0.02 : 0;
  double headR = portrait ? s * 0.24 : s * 0.16, headY = (portrait ? h * 0.42 : h * 0.34) + bob;
  double ty = (portrait ? h * 0.86 : h * 0.63) + bob;
  if (!portrait) {
    ellipse(cr, cx, h - 5, s * 0.25, s * 0.04);
    setColor(cr, {0, 0, 0}, 0.25);
    cairo_fill(cr);
    for (int f = -1; f <= 1; f += 2) {
      double step = (frame == 1 ? f : -f) * s * 0.05;
      roundRect(cr, cx + f * s * 0.09 - s * 0.05 + step, h * 0.78, s * 0.1, h * 0.2 - 5, 3);
      fillStroke(cr, darker(c, 0.5), kInk, lw * 0.8);
    }
  }
  // Torso carries the armour.
  roundRect(cr, cx - s * 0.2, ty - s * 0.2, s * 0.4, s * 0.4, s * 0.08);
  fillStroke(cr, c, kInk, lw);
  {  // the armour's type, as its type icon shows it
    static const Shape typeShapes[] = {Shape::Circle, Shape::Shield,  Shape::Star,
                                       Shape::Heart,  Shape::Diamond, Shape::Hex};
    int t = tables().armourType[m % 5][a % 15];
    double is = s * 0.2;
    cairo_save(cr);
    cairo_translate(cr, cx - is / 2, ty - s * 0.02 - is / 2);
    icon(typeShapes[t], hsv(t * 60 + 10, 0.6, 0.9))(cr, is, is);
    cairo_restore(cr);
  }
  // Head by class: knight, archer, mage, automaton, beast.
  Rgb head = m == 3 ? rgb(170, 180, 195) : kSkin;
  if (m == 3)
    roundRect(cr, cx - headR, headY - headR, headR * 2, headR * 2, headR * 0.3);
  else
    ellipse(cr, cx, headY, headR, headR);
  fillStroke(cr, head, kInk, lw);
  switch (m) {
    case 0:  // helmet with plume
      cairo_arc(cr, cx, headY, headR * 1.05, M_PI, 2 * M_PI);
      cairo_close_path(cr);
      fillStroke(cr, darker(c, 0.2), kInk, lw);
      ellipse(cr, cx, headY - headR * 1.15, headR * 0.25, headR * 0.4);
      fillStroke(cr, rgb(230, 60, 60), kInk, lw * 0.7);
      break;
    case 1:  // hood
      cairo_arc(cr, cx, headY, headR * 1.12, M_PI * 0.9, M_PI * 2.1);
      cairo_line_to(cr, cx + headR * 0.2, headY - headR * 1.5);
      cairo_close_path(cr);
      fillStroke(cr, darker(c, 0.3), kInk, lw);
      break;
    case 2:  // pointed hat
      cairo_move_to(cr, cx - headR * 1.3, headY - headR * 0.4);
      cairo_line_to(cr, cx + headR * 1.3, headY - headR * 0.4);
      cairo_line_to(cr, cx + headR * 0.2, headY - headR * 2.2);
      cairo_close_path(cr);
      fillStroke(cr, darker(c, 0.25), kInk, lw);
      break;
    case 3:  // antenna
      cairo_move_to(cr, cx, headY - headR);
      cairo_line_to(cr, cx, headY - headR * 1.6);
      setColor(cr, kInk);
      cairo_set_line_width(cr, lw);
      cairo_stroke(cr);
      ellipse(cr, cx, headY - headR * 1.7, headR * 0.2, headR * 0.2);
      fillStroke(cr, rgb(255, 80, 80), kInk, lw * 0.6);
      break;
    default:  // ears
      for (int f = -1; f <= 1; f += 2) {
        polygonPath(cr, cx + f * headR * 0.7, headY - headR * 0.95, headR * 0.45, 3);
        fillStroke(cr, darker(c, 0.2), kInk, lw);
      }
      break;
  }
  eyes(cr, cx, headY + headR * 0.2, headR * 0.38, headR * 0.15, 'o');
  text(cr, std::string(1, char('A' + m)) + num2(a), cx, portrait ? h * 0.8 : ty + s * 0.1,
       s * (portrait ? 0.12 : 0.11), {1, 1, 1}, kInk, 2);
}

Painter mercenary(int m, int a, int frame, char overlay) {
  return [=](cairo_t* cr, double w, double h) {
    if (overlay)
      drawOverlay(cr, w, h, overlay, false);
    else
      drawMercBody(cr, w, h, m, a, frame, false);
  };
}

Painter mercenaryPortrait(int m, int a, int frame, char overlay) {
  return [=](cairo_t* cr, double w, double h) {
    if (overlay) {
      drawOverlay(cr, w, h, overlay, true);
      return;
    }
    roundRect(cr, 3, 3, w - 6, h - 6, w * 0.18);
    fillStroke(cr, lighter(armourColor(m, a), 0.55), darker(armourColor(m, a), 0.35), 3);
    cairo_save(cr);
    roundRect(cr, 4, 4, w - 8, h - 8, w * 0.18);
    cairo_clip(cr);
    drawMercBody(cr, w, h, m, a, frame, true);
    cairo_restore(cr);
  };
}

static Rgb fairyColor(int n) {
  return hsv(n * 60 + 20, 0.45, 1.0);
}

Painter fairy(int n, int frame, double scale) {
  return [=](cairo_t* cr, double w, double h) {
    Rgb c = n < 0 ? Rgb{1, 1, 1} : fairyColor(n);
    double s = std::min(w, h) * scale, cx = w / 2, cy = h / 2;
    for (int f = -1; f <= 1; f += 2) {  // wings flap between the two frames
      ellipse(cr, cx + f * s * 0.25, cy - s * (frame ? 0.05 : 0.18), s * 0.22,
              s * (frame ? 0.12 : 0.25));
      fillStroke(cr, {0.85, 0.95, 1.0}, {0.5, 0.7, 0.9}, 1.5, 0.9);
    }
    ellipse(cr, cx, cy + s * 0.12, s * 0.13, s * 0.2);
    fillStroke(cr, c, kInk, 1.5);
    ellipse(cr, cx, cy - s * 0.12, s * 0.14, s * 0.14);
    fillStroke(cr, kSkin, kInk, 1.5);
    eyes(cr, cx, cy - s * 0.1, s * 0.05, s * 0.025, 'o');
  };
}

Painter fairyPortrait(int n) {
  return [=](cairo_t* cr, double w, double h) {
    ellipse(cr, w / 2, h / 2, w / 2 - 3, h / 2 - 3);
    fillStroke(cr, lighter(fairyColor(n), 0.5), darker(fairyColor(n), 0.3), 3);
    fairy(n, 0, 0.9)(cr, w, h);
    text(cr, "F" + std::to_string(n), w * 0.5, h * 0.86, std::min(w, h) * 0.14, {1, 1, 1}, kInk, 2);
  };
}

Painter summon(int n, int frame) {
  return [=](cairo_t* cr, double w, double h) {
    Rgb c = hsv(200 + n * 50, 0.55, 0.95);
    creature(n == 0   ? 1
             : n == 1 ? 4
                      : 3,
             c, frame ? '1' : '0', "S" + std::to_string(n), false)(cr, w, h);
    ellipse(cr, w / 2, h * 0.12, w * 0.2, h * 0.05);
    setColor(cr, kGold);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  };
}

Painter goddess(int frame) {
  return [=](cairo_t* cr, double w, double h) {
    double s = std::min(w, h), cx = w / 2;
    for (int f = -1; f <= 1; f += 2) {
      ellipse(cr, cx + f * s * 0.3, h * (frame ? 0.42 : 0.32), s * 0.22, s * (frame ? 0.16 : 0.26));
      fillStroke(cr, {1, 1, 1}, {0.7, 0.75, 0.9}, 2);
    }
    cairo_move_to(cr, cx - s * 0.25, h * 0.92);
    cairo_line_to(cr, cx + s * 0.25, h * 0.92);
    cairo_line_to(cr, cx + s * 0.1, h * 0.45);
    cairo_line_to(cr, cx - s * 0.1, h * 0.45);
    cairo_close_path(cr);
    fillStroke(cr, rgb(255, 200, 220), kInk, 2);
    ellipse(cr, cx, h * 0.34, s * 0.15, s * 0.15);
    fillStroke(cr, kSkin, kInk, 2);
    ellipse(cr, cx, h * 0.14, s * 0.14, s * 0.04);
    setColor(cr, kGold);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    eyes(cr, cx, h * 0.35, s * 0.06, s * 0.025, frame ? '-' : 'o');
  };
}

Painter pig(int stage) {
  return [=](cairo_t* cr, double w, double h) {
    Rgb pink = rgb(255, 170, 190);
    double s = std::min(w, h) * (0.8 + stage * 0.1), cx = w / 2, cy = h * 0.55;
    for (int f = -1; f <= 1; f += 2) {
      roundRect(cr, cx + f * s * 0.22 - s * 0.05, cy + s * 0.18, s * 0.1, s * 0.2, 3);
      fillStroke(cr, darker(pink, 0.1), kInk, 2);
    }
    ellipse(cr, cx, cy, s * 0.42, s * 0.32);
    fillStroke(cr, pink, kInk, 3);
    for (int f = -1; f <= 1; f += 2) {
      polygonPath(cr, cx + f * s * 0.2, cy - s * 0.3, s * 0.1, 3);
      fillStroke(cr, darker(pink, 0.1), kInk, 2);
    }
    ellipse(cr, cx + s * 0.25, cy + s * 0.02, s * 0.11, s * 0.08);
    fillStroke(cr, lighter(pink, 0.3), kInk, 2);
    eyes(cr, cx + s * 0.05, cy - s * 0.1, s * 0.09, s * 0.035, 'o');
    roundRect(cr, cx - s * 0.12, cy - s * 0.34, s * 0.24, s * 0.05, 2);  // coin slot
    setColor(cr, kInk);
    cairo_fill(cr);
    for (int k = 0; k < stage; ++k) {  // coins pile up as the pig is tapped
      ellipse(cr, cx - s * 0.3 + k * s * 0.18, cy - s * 0.45, s * 0.08, s * 0.08);
      fillStroke(cr, kGold, kInk, 2);
    }
    text(cr, std::to_string(stage), cx - s * 0.12, cy + s * 0.08, s * 0.2, {1, 1, 1}, kInk, 2);
  };
}

// Story cast, by figure number: 0 hero, 1 inventor, 2 small winged helper, 3 goddess, 4 robot,
// 5 dark king, 6 cat, 7 villager. Layer 1 (the face) lines up with the head of layer 0.
Painter storyFigure(int n, int layer) {
  return [=](cairo_t* cr, double w, double h) {
    static const int kBody[8][3] = {{220, 70, 70},   {240, 240, 235}, {120, 220, 140},
                                    {255, 200, 225}, {150, 165, 185}, {70, 50, 100},
                                    {245, 170, 80},  {120, 150, 220}};
    Rgb c = rgb(kBody[n % 8][0], kBody[n % 8][1], kBody[n % 8][2]);
    double cx = w / 2, headY = h * 0.25, headR = w * 0.22;
    int who = n % 8;
    if (layer == 0) {
      if (who == 2 || who == 3) {  // wings behind the body
        for (int f = -1; f <= 1; f += 2) {
          ellipse(cr, cx + f * w * 0.3, h * 0.5, w * 0.2, h * 0.16);
          fillStroke(cr, {0.92, 0.97, 1.0}, {0.5, 0.6, 0.8}, 3);
        }
      }
      if (who == 3) {  // long hair
        roundRect(cr, cx - headR * 1.2, headY - headR, headR * 2.4, headR * 3.2, headR);
        fillStroke(cr, rgb(250, 220, 120), kInk, 3);
      }
      double shoulder = who == 2 ? 0.3 : 0.42;
      cairo_move_to(cr, cx - w * shoulder, h);
      cairo_curve_to(cr, cx - w * shoulder, h * 0.5, cx - w * 0.2, h * 0.42, cx, h * 0.42);
      cairo_curve_to(cr, cx + w * 0.2, h * 0.42, cx + w * shoulder, h * 0.5, cx + w * shoulder, h);
      cairo_close_path(cr);
      fillStroke(cr, c, kInk, 4);
      if (who == 1) {  // lab coat opening and a gear badge
        cairo_move_to(cr, cx, h * 0.45);
        cairo_line_to(cr, cx, h);
        setColor(cr, kInk);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        starPath(cr, cx + w * 0.18, h * 0.62, w * 0.07, w * 0.055, 8);
        fillStroke(cr, rgb(200, 160, 60), kInk, 2);
      }
      Rgb head = who == 4 ? rgb(170, 180, 195) : who == 6 ? c : kSkin;
      if (who == 4)
        roundRect(cr, cx - headR, headY - headR, headR * 2, headR * 2.1, headR * 0.3);
      else
        ellipse(cr, cx, headY, headR, headR * 1.1);
      fillStroke(cr, head, kInk, 4);
      switch (who) {
        case 0:  // helmet
          cairo_arc(cr, cx, headY, headR * 1.08, M_PI, 2 * M_PI);
          cairo_close_path(cr);
          fillStroke(cr, kSilver, kInk, 4);
          break;
        case 1:  // goggles on the forehead
          for (int f = -1; f <= 1; f += 2) {
            ellipse(cr, cx + f * headR * 0.4, headY - headR * 0.55, headR * 0.28, headR * 0.22);
            fillStroke(cr, rgb(120, 200, 255), kInk, 3);
          }
          break;
        case 3:  // halo
          ellipse(cr, cx, headY - headR * 1.35, headR * 0.8, headR * 0.2);
          setColor(cr, kGold);
          cairo_set_line_width(cr, 6);
          cairo_stroke(cr);
          break;
        case 4:  // antenna
          cairo_move_to(cr, cx, headY - headR);
          cairo_line_to(cr, cx, headY - headR * 1.5);
          setColor(cr, kInk);
          cairo_set_line_width(cr, 4);
          cairo_stroke(cr);
          ellipse(cr, cx, headY - headR * 1.6, 9, 9);
          fillStroke(cr, rgb(255, 80, 80), kInk, 2);
          break;
        case 5:  // horns and crown
          for (int f = -1; f <= 1; f += 2) {
            cairo_move_to(cr, cx + f * headR * 0.6, headY - headR * 0.6);
            cairo_line_to(cr, cx + f * headR * 1.2, headY - headR * 1.5);
            cairo_line_to(cr, cx + f * headR * 0.9, headY - headR * 0.3);
            cairo_close_path(cr);
            fillStroke(cr, rgb(230, 225, 210), kInk, 3);
          }
          starPath(cr, cx, headY - headR * 1.1, headR * 0.45, headR * 0.25, 5);
          fillStroke(cr, kGold, kInk, 3);
          break;
        case 6:  // cat ears
          for (int f = -1; f <= 1; f += 2) {
            cairo_move_to(cr, cx + f * headR * 0.95, headY - headR * 0.2);
            cairo_line_to(cr, cx + f * headR * 0.9, headY - headR * 1.5);
            cairo_line_to(cr, cx + f * headR * 0.2, headY - headR * 0.95);
            cairo_close_path(cr);
            fillStroke(cr, c, kInk, 4);
          }
          break;
        default:  // hair
          cairo_arc(cr, cx, headY, headR * 1.05, M_PI, 2 * M_PI);
          cairo_close_path(cr);
          fillStroke(cr, darker(c, 0.45), kInk, 4);
          break;
      }
      text(cr, std::to_string(n), cx, h * 0.8, w * 0.16, {1, 1, 1}, kInk, 3);
    } else if (layer == 1) {  // face: eyes and mouth
      double ey = headY + headR * 0.2;
      if (who == 4) {  // visor
        roundRect(cr, cx - headR * 0.7, ey - headR * 0.2, headR * 1.4, headR * 0.4, headR * 0.2);
        fillStroke(cr, rgb(90, 230, 255), kInk, 3);
      } else {
        eyes(cr, cx, ey, headR * 0.4, headR * 0.17, who == 5 ? '-' : 'o');
      }
      setColor(cr, kInk);
      cairo_set_line_width(cr, 4);
      double my = headY + headR * 0.62;
      if (who == 6) {  // cat mouth and whiskers
        cairo_move_to(cr, cx - headR * 0.2, my);
        cairo_curve_to(cr, cx - headR * 0.1, my + headR * 0.15, cx, my, cx, my - headR * 0.05);
        cairo_curve_to(cr, cx, my, cx + headR * 0.1, my + headR * 0.15, cx + headR * 0.2, my);
        for (int f = -1; f <= 1; f += 2)
          for (int k = 0; k < 2; ++k) {
            cairo_move_to(cr, cx + f * headR * 0.35, my - headR * 0.05 + k * headR * 0.12);
            cairo_line_to(cr, cx + f * headR * 0.95, my - headR * 0.12 + k * headR * 0.2);
          }
      } else if (who == 5) {
        cairo_arc_negative(cr, cx, my + headR * 0.25, headR * 0.25, -0.4, M_PI + 0.4);
      } else {
        cairo_arc(cr, cx, my - headR * 0.1, headR * 0.25, 0.3, M_PI - 0.3);
      }
      cairo_stroke(cr);
      if (who == 3 || who == 2) {  // blush
        for (int f = -1; f <= 1; f += 2) {
          ellipse(cr, cx + f * headR * 0.62, my - headR * 0.1, headR * 0.14, headR * 0.08);
          setColor(cr, rgb(255, 130, 150), 0.6);
          cairo_fill(cr);
        }
      }
    } else {  // emotion mark beside the head: joy, sweat, sparkle, alarm, puzzled, determined
      double x = cx + headR * 1.25, y = headY - headR * 0.9;
      static const Shape marks[] = {Shape::Heart,    Shape::Drop,   Shape::Star,
                                    Shape::Triangle, Shape::Circle, Shape::Gear};
      Rgb mc[] = {rgb(255, 90, 120), rgb(90, 170, 255),  kGold,
                  rgb(255, 120, 40), rgb(200, 200, 200), rgb(230, 50, 50)};
      static const char* glyph[] = {"", "", "", "!", "?", "!!"};
      cairo_save(cr);
      cairo_translate(cr, x - 32, y - 32);
      icon(marks[n % 6], mc[n % 6], glyph[n % 6])(cr, 64, 64);
      cairo_restore(cr);
    }
  };
}

// ---- backgrounds --------------------------------------------------------------------------------

static const int kFilter[14][3] = {{255, 126, 193}, {224, 33, 186}, {253, 124, 67}, {67, 155, 253},
                                   {60, 230, 255},  {209, 224, 36}, {202, 82, 213}, {223, 73, 133},
                                   {178, 121, 0},   {108, 229, 0},  {109, 71, 234}, {218, 112, 41},
                                   {44, 203, 255},  {43, 176, 109}};
static const int kPig[14][3] = {{255, 242, 249}, {252, 232, 248}, {255, 242, 236}, {236, 245, 255},
                                {235, 252, 255}, {250, 252, 233}, {250, 237, 251}, {252, 236, 243},
                                {247, 241, 229}, {240, 252, 229}, {240, 236, 253}, {251, 240, 233},
                                {233, 250, 255}, {233, 247, 240}};
static const int kPlanet[14][3] = {
    {156, 203, 194}, {171, 174, 100}, {91, 132, 136},  {171, 153, 123}, {115, 101, 99},
    {124, 135, 150}, {195, 172, 106}, {130, 181, 174}, {176, 189, 189}, {128, 133, 177},
    {147, 199, 188}, {105, 124, 115}, {224, 167, 164}, {228, 195, 121}};

Rgb bgFilter(int bg) {
  return rgb(kFilter[bg % 14][0], kFilter[bg % 14][1], kFilter[bg % 14][2]);
}
Rgb bgPig(int bg) {
  return rgb(kPig[bg % 14][0], kPig[bg % 14][1], kPig[bg % 14][2]);
}
Rgb bgPlanet(int bg) {
  return rgb(kPlanet[bg % 14][0], kPlanet[bg % 14][1], kPlanet[bg % 14][2]);
}

// A fringe of cloud along the top edge: drawn above the field, so it stays light and thin.
Painter sky(int bg) {
  return [=](cairo_t* cr, double w, double h) {
    Rgb p = bgFilter(bg);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    Lcg rnd(3000 + bg);
    for (int i = 0; i < 9; ++i) {
      double x = (i + rnd.unit() * 0.6) * w / 8.5, r = 26 + rnd.unit() * 22;
      ellipse(cr, x, h * 0.2, r, r * 0.55);
      setColor(cr, lighter(p, 0.9), 0.6);
      cairo_fill(cr);
    }
  };
}

// One piece of scenery standing on the floor, drawn into a w x h box.
static void scenery(cairo_t* cr, int bg, int k, int w, int h) {
  {
    Rgb p = bgFilter(bg), q = bgPlanet(bg), c = hsv(hueOf(p) + k * 40, 0.6, 0.9);
    double cx = w / 2.0, base = h - 4;
    switch (k) {
      case 0:  // flowers
        for (int i = 0; i < 5; ++i) {
          double x = 20 + i * (w - 40) / 4.0, y = base - 30 - (i % 2) * 20;
          cairo_move_to(cr, x, base);
          cairo_line_to(cr, x, y);
          setColor(cr, rgb(60, 150, 60));
          cairo_set_line_width(cr, 4);
          cairo_stroke(cr);
          starPath(cr, x, y, 16, 8, 6);
          fillStroke(cr, hsv(hueOf(p) + i * 50, 0.6, 1), kInk, 2);
        }
        break;
      case 1:  // bushes
        for (int i = 0; i < 3; ++i) {
          ellipse(cr, w * (0.25 + i * 0.25), base - h * 0.3, w * 0.2, h * 0.3);
          fillStroke(cr, mix(rgb(70, 170, 80), c, 0.3), kInk, 3);
        }
        break;
      case 2:  // tree
        roundRect(cr, cx - 14, base - h * 0.45, 28, h * 0.45, 4);
        fillStroke(cr, rgb(130, 90, 60), kInk, 3);
        ellipse(cr, cx, base - h * 0.65, w * 0.45, h * 0.33);
        fillStroke(cr, mix(rgb(80, 170, 90), c, 0.4), kInk, 3);
        break;
      case 3:  // rocks
        polygonPath(cr, cx - w * 0.15, base - h * 0.35, h * 0.35, 5);
        fillStroke(cr, mix(rgb(150, 150, 160), q, 0.4), kInk, 3);
        polygonPath(cr, cx + w * 0.22, base - h * 0.22, h * 0.22, 6);
        fillStroke(cr, mix(rgb(130, 130, 140), q, 0.4), kInk, 3);
        break;
      case 4:  // house
        cairo_rectangle(cr, cx - w * 0.35, base - h * 0.5, w * 0.7, h * 0.5);
        fillStroke(cr, lighter(c, 0.5), kInk, 3);
        polygonPath(cr, cx, base - h * 0.62, w * 0.45, 3);
        fillStroke(cr, darker(c, 0.1), kInk, 3);
        cairo_rectangle(cr, cx - 12, base - 40, 24, 40);
        fillStroke(cr, rgb(120, 80, 50), kInk, 2);
        break;
      case 5:  // tower
        cairo_rectangle(cr, cx - w * 0.2, base - h * 0.8, w * 0.4, h * 0.8);
        fillStroke(cr, mix(rgb(200, 190, 170), c, 0.3), kInk, 3);
        polygonPath(cr, cx, base - h * 0.86, w * 0.3, 3);
        fillStroke(cr, c, kInk, 3);
        for (int i = 0; i < 3; ++i) {
          roundRect(cr, cx - 8, base - h * (0.7 - i * 0.2), 16, 24, 8);
          fillStroke(cr, rgb(255, 240, 150), kInk, 2);
        }
        break;
      case 6:  // crystals
        for (int i = 0; i < 3; ++i) {
          double x = w * (0.3 + i * 0.2), ht = h * (0.5 + (i == 1) * 0.4);
          cairo_move_to(cr, x - 18, base);
          cairo_line_to(cr, x, base - ht);
          cairo_line_to(cr, x + 18, base);
          cairo_close_path(cr);
          fillStroke(cr, hsv(hueOf(p) + 180 + i * 20, 0.45, 1), kInk, 3, 0.9);
        }
        break;
      default:  // rainbow arch over the field
        for (int i = 0; i < 6; ++i) {
          cairo_arc(cr, cx, base, w * 0.48 - i * 12, M_PI, 2 * M_PI);
          setColor(cr, hsv(i * 50, 0.6, 1), 0.8);
          cairo_set_line_width(cr, 12);
          cairo_stroke(cr);
        }
        break;
    }
  }
}

// The whole field picture: sky, planet, hills, floor and scenery; its colour parts come back band
// by band over the grey copy as the player advances.
Painter ground(int bg) {
  return [=](cairo_t* cr, double w, double h) {
    Rgb p = bgFilter(bg), q = bgPlanet(bg);
    double floorY = h - 125;
    cairo_pattern_t* sg = cairo_pattern_create_linear(0, 0, 0, floorY);
    Rgb top = mix(darker(p, 0.35), q, 0.3), bot = lighter(p, 0.7);
    cairo_pattern_add_color_stop_rgb(sg, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(sg, 1, bot.r, bot.g, bot.b);
    cairo_rectangle(cr, 0, 0, w, floorY);
    cairo_set_source(cr, sg);
    cairo_fill(cr);
    cairo_pattern_destroy(sg);
    Lcg rnd(2000 + bg);
    for (int i = 0; i < 40; ++i) {  // stars
      double x = rnd.unit() * w, y = rnd.unit() * h * 0.4, r = 1 + rnd.unit() * 2.5;
      ellipse(cr, x, y, r, r);
      setColor(cr, {1, 1, 1}, 0.8);
      cairo_fill(cr);
    }
    for (int i = 0; i < 4; ++i) {  // clouds
      double x = rnd.unit() * w, y = h * 0.12 + rnd.unit() * h * 0.3, r = 30 + rnd.unit() * 30;
      for (int b = 0; b < 3; ++b) {
        ellipse(cr, x + (b - 1) * r * 0.8, y + (b == 1 ? -r * 0.3 : 0), r, r * 0.6);
        setColor(cr, lighter(p, 0.85), 0.75);
        cairo_fill(cr);
      }
    }
    ellipse(cr, w * 0.7, h * 0.14, 56, 56);  // the planet itself, numbered
    fillStroke(cr, q, darker(q, 0.4), 4);
    text(cr, std::to_string(bg + 1), w * 0.7, h * 0.14, 48, {1, 1, 1}, darker(q, 0.5), 3);
    // Far hills.
    cairo_move_to(cr, 0, floorY);
    for (int i = 0; i <= 8; ++i) cairo_line_to(cr, w * i / 8.0, floorY - 110 - rnd.unit() * 140);
    cairo_line_to(cr, w, floorY);
    cairo_close_path(cr);
    setColor(cr, mix(q, p, 0.35));
    cairo_fill(cr);
    // Near hills, rounder.
    cairo_move_to(cr, 0, floorY);
    double x0 = 0;
    for (int i = 0; i < 4; ++i) {
      double x1 = w * (i + 1) / 4.0, peak = floorY - 50 - rnd.unit() * 70;
      cairo_curve_to(cr, x0, peak, x1, peak, x1, floorY);
      x0 = x1;
    }
    cairo_close_path(cr);
    setColor(cr, mix(darker(q, 0.15), p, 0.2));
    cairo_fill(cr);
    // Scenery: three pieces per planet, standing on the floor at the sides of the field.
    for (int i = 0; i < 3; ++i) {
      int k = (bg + i * 3) % 7, pw = 150, ph = k == 5 ? 240 : k == 2 ? 210 : 130;
      double px = i == 0 ? 10 : i == 1 ? w - pw - 10 : w * 0.5 - pw / 2.0 + (bg % 2 ? 160 : -160);
      cairo_save(cr);
      cairo_translate(cr, px, floorY - ph + 6);
      scenery(cr, bg, k, pw, ph);
      cairo_restore(cr);
    }
    // Floor and soil.
    cairo_rectangle(cr, 0, floorY, w, h - floorY);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, floorY, 0, h);
    Rgb a = mix(p, q, 0.5), b = darker(q, 0.45);
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_rectangle(cr, 0, floorY - 6, w, 14);
    setColor(cr, lighter(p, 0.2));
    cairo_fill(cr);
    for (int i = 0; i < 30; ++i) {  // pebbles
      double x = rnd.unit() * w, y = floorY + 20 + rnd.unit() * (h - floorY - 30);
      ellipse(cr, x, y, 4 + rnd.unit() * 6, 3 + rnd.unit() * 3);
      setColor(cr, darker(q, 0.25), 0.8);
      cairo_fill(cr);
    }
    text(cr, "PLANET " + std::to_string(bg + 1), w / 2, floorY + 40, 30, lighter(q, 0.6),
         darker(q, 0.6), 2);
  };
}

Painter groundPiece(int bg, int top, int groundW, int groundH) {
  return [=](cairo_t* cr, double, double) {
    cairo_translate(cr, 0, -top);
    ground(bg)(cr, groundW, groundH);
  };
}

Painter hiddenChara(int bg, int i, int, int) {
  return [=](cairo_t* cr, double w, double h) {
    Rgb c = hsv(hueOf(bgPlanet(bg)) + i * 72, 0.55, 0.95);
    static const int kinds[] = {1, 0, 6, 4, 5};
    creature(kinds[i % 5], c, '0', std::to_string(bg) + "-" + std::to_string(i), false)(cr, w, h);
  };
}

Painter planet(int bg) {
  return [=](cairo_t* cr, double w, double h) {
    Rgb q = bgPlanet(bg), p = bgFilter(bg);
    double r = std::min(w, h) / 2 - 6, cx = w / 2, cy = h / 2;
    ellipse(cr, cx, cy, r, r);
    cairo_pattern_t* g =
        cairo_pattern_create_radial(cx - r * 0.4, cy - r * 0.4, r * 0.1, cx, cy, r);
    Rgb a = lighter(q, 0.4), b = darker(q, 0.35);
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    if (bg % 2 == 0) {  // a ring on every other planet
      cairo_save(cr);
      cairo_translate(cr, cx, cy);
      cairo_scale(cr, 1.0, 0.3);
      cairo_arc(cr, 0, 0, r * 1.0, 0, 2 * M_PI);
      cairo_restore(cr);
      setColor(cr, p, 0.9);
      cairo_set_line_width(cr, 5);
      cairo_stroke(cr);
    }
    text(cr, std::to_string(bg + 1), cx, cy, r * 0.9, {1, 1, 1}, kInk, 3);
  };
}

Painter feverBackdrop() {
  return [=](cairo_t* cr, double w, double h) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, h);
    for (int i = 0; i <= 6; ++i) {
      Rgb c = hsv(i * 60, 0.55, 1);
      cairo_pattern_add_color_stop_rgba(g, i / 6.0, c.r, c.g, c.b, 0.55);
    }
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    text(cr, "FEVER", w / 2, h * 0.2, 90, {1, 1, 1}, rgb(200, 40, 120), 4);
  };
}

}  // namespace assetgen
