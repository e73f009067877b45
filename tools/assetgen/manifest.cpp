// The manifest: every atlas, every frame in it with its size and painter, and the loose pictures.
// Frame names are the ones the game asks for; sizes fit the layouts that place them. Each family
// of pictures is added by its own manifest_*.cpp.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/assetgen/manifest_parts.h"

namespace assetgen {

// The result is cut at 95 characters, and f must hold exactly one %d for each number passed, since
// nothing here checks it.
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

// One instance for all callers; main sets stamps while reading the arguments, before the worker
// threads start.
Options& options() {
  static Options o;
  return o;
}

// Finds the atlas by base or appends it, so the first use of a base fixes its place in the
// manifest. Appending can move the other atlases: don't hold the reference while a new base is
// added.
Atlas& Builder::atlas(const std::string& base) {
  for (Atlas& a : m.atlases)
    if (a.base == base) return a;
  m.atlases.push_back({base, {}, false});
  return m.atlases.back();
}

// Duplicate names are not caught. The caller may set fields such as grey or trim on the returned
// frame, but must do so before the next add, which can move it.
Frame& Builder::add(const std::string& base, const std::string& name, int w, int h, Painter p) {
  Atlas& a = atlas(base);
  Frame f;
  f.name = name;
  f.w = w;
  f.h = h;
  f.paint = std::move(p);
  a.frames.push_back(std::move(f));
  return a.frames.back();
}

// The path is relative to the output directory, which main puts in front of it.
void Builder::loose(const std::string& path, int w, int h, Painter p) {
  m.loose.push_back({path, w, h, std::move(p), false});
}

// Draws a small icon on top of a base painter (centred, given fraction of the size).
Painter over(Painter base, Painter top, double frac, double dx, double dy) {
  // The top painter gets a square, so it keeps its proportions on a wide plate: 84 by 28 at 0.8
  // gives a square of 22.4 from (30.8, 2.8). The restore undoes whatever top changes; base has no
  // such guard and must leave the matrix as it found it.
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
    // Stroking empties the path, so each pass builds it again: first wide and dark, then narrower
    // in colour, which leaves a dark edge.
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

Painter arrow(Rgb c, bool left) {
  return [=](cairo_t* cr, double w, double h) {
    cairo_save(cr);
    // Mirrors x to w - x: the tip at 0.95w lands at 0.05w.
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
    // The fist comes second to hide the finger's lower end, between 0.4h and 0.6h.
    roundRect(cr, w * 0.22, h * 0.4, w * 0.6, h * 0.52, w * 0.18);
    fillStroke(cr, skin, kDark, 3);
  };
}

// A coin: rim, face and an embossed star, so it reads as money without a letter on it.
Painter coin(Rgb c) {
  return [=](cairo_t* cr, double w, double h) {
    icon(Shape::Circle, c)(cr, w, h);
    double r = std::min(w, h) / 2;
    cairo_arc(cr, w / 2, h / 2, r * 0.68, 0, 2 * M_PI);
    setColor(cr, darker(c, 0.3), 0.8);
    cairo_set_line_width(cr, std::max(1.0, r * 0.08));
    cairo_stroke(cr);
    starPath(cr, w / 2, h / 2 + r * 0.04, r * 0.45, r * 0.2, 5);
    fillStroke(cr, lighter(c, 0.45), darker(c, 0.35), std::max(1.0, r * 0.06));
  };
}

Painter playTriangle(Rgb c) {
  return [=](cairo_t* cr, double w, double h) {
    icon(Shape::Circle, c)(cr, w, h);
    polygonPath(cr, w * 0.54, h / 2, std::min(w, h) * 0.25, 3, 0);
    fillStroke(cr, {1, 1, 1}, darker(c, 0.5), 2);
  };
}

// The order of these calls sets the order of the manifest's lines. The builder's add and loose
// only store painters; they run when a picture is rendered.
Manifest buildManifest() {
  Builder b;
  addLanguagePictures(b);
  addBattleHud(b);
  addIcons(b);
  addButtons(b);
  addPanels(b);
  addStory(b);
  addUnits(b);
  addBackgrounds(b);
  addLoosePictures(b);
  return b.m;
}

}  // namespace assetgen
