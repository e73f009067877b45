// What the painters share: the ink, skin and metal colours and small drawing pieces.
#pragma once

#include <string>

#include "tools/assetgen/paint.h"

namespace assetgen {

inline const Rgb kInk = {0.16, 0.13, 0.18};
inline const Rgb kSkin = {1.0, 0.86, 0.72};
inline const Rgb kGold = {1.0, 0.80, 0.15};
inline const Rgb kSilver = {0.82, 0.88, 0.95};

std::string num2(int n);
double hueOf(Rgb c);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void shapePath(cairo_t* cr, Shape s, double w, double h);
// Two eyes `gap` either side of cx; mode 'o' open, '-' closed, 'x' hurt. `look` moves the pupils
// (-1 left, +1 right).
void eyes(cairo_t* cr, double cx, double cy, double gap, double r, char mode, double look = 0);
void sparkle(cairo_t* cr, double x, double y, double r, Rgb c);
// A stamp (the unit's number) for the contact sheet; drawn only with --stamps.
void stamp(cairo_t* cr, const std::string& s, double cx, double cy, double size);

}  // namespace assetgen
