// Emblems: small symbols drawn in the middle of an icon, so icons say what they are (a sword, a
// key, an hourglass) instead of carrying a letter or a number.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/paint_parts.h"

namespace assetgen {
namespace {

// Fills and outlines the current path in the emblem's colours.
void ink(cairo_t* cr, Rgb fill, double lw) {
  // The fill keeps the path for the outline and the stroke then clears it, so the next shape
  // starts from nothing. The outline is centred on the edge, so half of lw lies outside the shape.
  // Round joins stop long spikes on sharp points such as star tips.
  setColor(cr, fill);
  cairo_fill_preserve(cr);
  setColor(cr, kInk);
  cairo_set_line_width(cr, lw);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// A bar with round ends, drawn as a wide ink stroke and a narrower coloured one on top, which
// leaves a rim of lw on both sides. With lw 0 no rim shows; with width 0 only an ink line of 2 *
// lw remains. The current path must be empty on entry, since the first stroke would draw whatever
// is pending. The round cap stays set for later strokes of the same emblem.
void line(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c, double width, double lw) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  setColor(cr, kInk);
  cairo_set_line_width(cr, width + 2 * lw);
  cairo_stroke(cr);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  setColor(cr, c);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// A bust: head of radius 0.36r above rounded shoulders. It reaches from y - 0.91r to y + 0.6r and
// is therefore not centred on y, which is why callers pass a y somewhat below the emblem's centre.
void person(cairo_t* cr, double x, double y, double r, Rgb c, double lw) {
  ellipse(cr, x, y - r * 0.55, r * 0.36, r * 0.36);
  ink(cr, c, lw);
  cairo_move_to(cr, x - r * 0.55, y + r * 0.6);
  cairo_curve_to(cr, x - r * 0.55, y - r * 0.1, x + r * 0.55, y - r * 0.1, x + r * 0.55,
                 y + r * 0.6);
  cairo_close_path(cr);
  ink(cr, c, lw);
}

}  // namespace

// Draws emblem `e` centred at (x, y) within radius r; `c` is its main colour.
void drawEmblem(cairo_t* cr, Emblem e, double x, double y, double r, Rgb c) {
  // Outlines grow with the emblem but never get thinner than 1.2: r = 40 gives 3.6, while r = 10
  // would give 0.9 and is raised to 1.2.
  const double lw = std::max(1.2, r * 0.09);
  // Materials such as gold, steel and wood have fixed colours. An emblem that uses only those
  // ignores c.
  const Rgb white = {1, 1, 1}, gold = kGold, steel = kSilver;
  // Caps, joins, widths and colours set below are undone by the restore at the end, so a case must
  // leave by break and not by return. The path is not part of the saved state, hence the explicit
  // new path to drop anything the caller left behind.
  cairo_save(cr);
  cairo_new_path(cr);
  // There is no default, so a value without a case draws nothing, and compilers can warn when a
  // new Emblem is not handled here.
  switch (e) {
    case Emblem::Sword:
      cairo_move_to(cr, x - r * 0.12, y + r * 0.35);
      cairo_line_to(cr, x - r * 0.12, y - r * 0.7);
      cairo_line_to(cr, x, y - r * 0.95);
      cairo_line_to(cr, x + r * 0.12, y - r * 0.7);
      cairo_line_to(cr, x + r * 0.12, y + r * 0.35);
      cairo_close_path(cr);
      ink(cr, steel, lw);
      // The guard spans y + 0.32r to y + 0.48r and covers the lower end of the blade at 0.35r; the
      // grip starts where the guard ends.
      roundRect(cr, x - r * 0.45, y + r * 0.32, r * 0.9, r * 0.16, r * 0.05);
      ink(cr, gold, lw);
      roundRect(cr, x - r * 0.09, y + r * 0.48, r * 0.18, r * 0.42, r * 0.05);
      ink(cr, rgb(140, 90, 50), lw);
      break;
    case Emblem::Fist:
      roundRect(cr, x - r * 0.55, y - r * 0.45, r * 1.1, r * 0.85, r * 0.25);
      ink(cr, c, lw);
      // Three strokes divide the fist, 1.1r wide, into four fingers of 0.275r. The zero width
      // leaves just the ink part of line().
      for (int i = 1; i < 4; ++i)
        line(cr, x - r * 0.55 + i * r * 0.275, y - r * 0.45, x - r * 0.55 + i * r * 0.275,
             y - r * 0.1, kInk, 0, lw * 0.7);
      roundRect(cr, x - r * 0.45, y + r * 0.4, r * 0.9, r * 0.45, r * 0.1);
      ink(cr, darker(c, 0.25), lw);
      break;
    case Emblem::Paw:
      ellipse(cr, x, y + r * 0.25, r * 0.45, r * 0.38);
      ink(cr, c, lw);
      for (int i = 0; i < 4; ++i) {
        // Toes lie at about 207, 249, 291 and 333 degrees. Angles above 180 point upwards here
        // because y grows downwards, so they fan out evenly over the pad.
        double a = M_PI * (1.15 + i * 0.233);
        ellipse(cr, x + std::cos(a) * r * 0.62, y + r * 0.05 + std::sin(a) * r * 0.62, r * 0.17,
                r * 0.21);
        ink(cr, c, lw);
      }
      break;
    case Emblem::Twins:
      // The paler figure is drawn first and stands slightly higher, so the second one overlaps it
      // and seems nearer.
      person(cr, x - r * 0.35, y + r * 0.1, r * 0.75, lighter(c, 0.4), lw);
      person(cr, x + r * 0.3, y + r * 0.2, r * 0.75, c, lw);
      break;
    case Emblem::Squad:
      // The two outer figures come first and are smaller and paler; the middle one is then painted
      // over their edges.
      person(cr, x - r * 0.55, y + r * 0.25, r * 0.6, lighter(c, 0.3), lw);
      person(cr, x + r * 0.55, y + r * 0.25, r * 0.6, lighter(c, 0.3), lw);
      person(cr, x, y + r * 0.1, r * 0.75, c, lw);
      break;
    case Emblem::Giant:
      person(cr, x - r * 0.15, y + r * 0.15, r * 0.95, c, lw);
      // An upward arrow beside the figure, its tip at y - 0.8r and its right corner exactly at x +
      // r.
      cairo_move_to(cr, x + r * 0.55, y + r * 0.5);
      cairo_line_to(cr, x + r * 0.55, y - r * 0.3);
      cairo_line_to(cr, x + r * 0.35, y - r * 0.3);
      cairo_line_to(cr, x + r * 0.7, y - r * 0.8);
      cairo_line_to(cr, x + r * 1.0, y - r * 0.3);
      cairo_line_to(cr, x + r * 0.8, y - r * 0.3);
      cairo_line_to(cr, x + r * 0.8, y + r * 0.5);
      cairo_close_path(cr);
      ink(cr, gold, lw);
      break;
    case Emblem::Shockwave:
      for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        // Arcs from 198 to 342 degrees bulge upwards from a shared centre below the middle. Radii
        // of 0.35r, 0.65r and 0.95r keep them 0.3r apart, and the innermost is gold.
        cairo_arc(cr, x, y + r * 0.5, r * (0.35 + i * 0.3), M_PI * 1.1, M_PI * 1.9);
        setColor(cr, kInk);
        cairo_set_line_width(cr, r * 0.16 + 2 * lw);
        // Keeping the path lets the narrower coloured stroke follow the same arc, so the ink shows
        // as an even rim of lw on both sides.
        cairo_stroke_preserve(cr);
        setColor(cr, i == 0 ? gold : c);
        cairo_set_line_width(cr, r * 0.16);
        cairo_stroke(cr);
      }
      break;
    case Emblem::Meteor:
      // The tail goes first, and the rock is then painted over its wide end.
      cairo_move_to(cr, x + r * 0.1, y + r * 0.1);
      cairo_line_to(cr, x + r * 0.9, y - r * 0.85);
      cairo_line_to(cr, x + r * 0.35, y + r * 0.45);
      cairo_close_path(cr);
      ink(cr, rgb(255, 170, 60), lw);
      ellipse(cr, x - r * 0.15, y + r * 0.35, r * 0.45, r * 0.45);
      ink(cr, rgb(200, 110, 60), lw);
      break;
    case Emblem::Coin:
    case Emblem::CoinBag:
      // Both branches finish with an ellipse that is still unpainted, and the shared ink below
      // turns it into the gold coin. A step added to either branch has to leave that path pending.
      if (e == Emblem::CoinBag) {
        cairo_move_to(cr, x - r * 0.3, y - r * 0.55);
        cairo_curve_to(cr, x - r * 1.0, y + r * 0.1, x - r * 0.8, y + r * 0.9, x, y + r * 0.9);
        cairo_curve_to(cr, x + r * 0.8, y + r * 0.9, x + r * 1.0, y + r * 0.1, x + r * 0.3,
                       y - r * 0.55);
        cairo_close_path(cr);
        ink(cr, rgb(200, 150, 90), lw);
        roundRect(cr, x - r * 0.4, y - r * 0.8, r * 0.8, r * 0.28, r * 0.1);
        ink(cr, rgb(170, 120, 70), lw);
        ellipse(cr, x, y + r * 0.25, r * 0.35, r * 0.35);
      } else {
        ellipse(cr, x, y, r * 0.8, r * 0.8);
      }
      ink(cr, gold, lw);
      // The bag's coin is 0.35r against 0.8r for the plain one, so its star is halved and moved
      // down by 0.25r with it.
      starPath(cr, x, e == Emblem::Coin ? y : y + r * 0.25, r * (e == Emblem::Coin ? 0.4 : 0.2),
               r * (e == Emblem::Coin ? 0.18 : 0.09), 5);
      ink(cr, lighter(gold, 0.5), lw * 0.6);
      break;
    case Emblem::Banner:
      line(cr, x - r * 0.5, y - r * 0.9, x - r * 0.5, y + r * 0.9, rgb(150, 100, 60), r * 0.12, lw);
      cairo_move_to(cr, x - r * 0.45, y - r * 0.8);
      cairo_line_to(cr, x + r * 0.8, y - r * 0.6);
      // This point is drawn in to x + 0.5r between two corners at 0.8r, which cuts the notch in
      // the banner's free end.
      cairo_line_to(cr, x + r * 0.5, y - r * 0.25);
      cairo_line_to(cr, x + r * 0.8, y + r * 0.1);
      cairo_line_to(cr, x - r * 0.45, y + r * 0.1);
      cairo_close_path(cr);
      ink(cr, c, lw);
      break;
    case Emblem::Eye:
      cairo_move_to(cr, x - r * 0.9, y);
      // The lids are two mirrored curves. With control points 0.7r away they open to three
      // quarters of that, about 0.53r, which leaves room for the iris of 0.32r.
      cairo_curve_to(cr, x - r * 0.4, y - r * 0.7, x + r * 0.4, y - r * 0.7, x + r * 0.9, y);
      cairo_curve_to(cr, x + r * 0.4, y + r * 0.7, x - r * 0.4, y + r * 0.7, x - r * 0.9, y);
      cairo_close_path(cr);
      ink(cr, white, lw);
      ellipse(cr, x, y, r * 0.32, r * 0.32);
      ink(cr, c, lw);
      ellipse(cr, x, y, r * 0.13, r * 0.13);
      setColor(cr, kInk);
      cairo_fill(cr);
      break;
    case Emblem::Axe:
      // The handle is drawn first so that the blade covers its upper end.
      line(cr, x - r * 0.5, y + r * 0.9, x + r * 0.3, y - r * 0.6, rgb(150, 100, 60), r * 0.14, lw);
      cairo_move_to(cr, x + r * 0.05, y - r * 0.75);
      cairo_curve_to(cr, x + r * 0.4, y - r * 1.0, x + r * 1.0, y - r * 0.6, x + r * 0.85,
                     y + r * 0.05);
      cairo_line_to(cr, x + r * 0.45, y - r * 0.25);
      cairo_close_path(cr);
      ink(cr, steel, lw);
      break;
    case Emblem::Idol:
      ellipse(cr, x, y - r * 0.45, r * 0.32, r * 0.32);
      ink(cr, gold, lw);
      cairo_move_to(cr, x - r * 0.3, y - r * 0.15);
      cairo_line_to(cr, x + r * 0.3, y - r * 0.15);
      cairo_line_to(cr, x + r * 0.55, y + r * 0.6);
      cairo_line_to(cr, x - r * 0.55, y + r * 0.6);
      cairo_close_path(cr);
      ink(cr, gold, lw);
      roundRect(cr, x - r * 0.75, y + r * 0.6, r * 1.5, r * 0.28, r * 0.06);
      ink(cr, darker(gold, 0.3), lw);
      break;
    case Emblem::Moon:
      // The outer arc runs from 63 to 297 degrees round the left side. The inner arc belongs to a
      // smaller circle moved right and is followed backwards, so the closed shape is a crescent
      // and not two overlapping discs.
      cairo_arc(cr, x, y, r * 0.8, M_PI * 0.35, M_PI * 1.65);
      cairo_arc_negative(cr, x + r * 0.35, y - r * 0.1, r * 0.6, M_PI * 1.45, M_PI * 0.6);
      cairo_close_path(cr);
      ink(cr, rgb(255, 235, 140), lw);
      break;
    case Emblem::Key:
      ellipse(cr, x - r * 0.45, y - r * 0.35, r * 0.38, r * 0.38);
      ink(cr, gold, lw);
      // The hole is painted in c, not cut out. emblemIcon passes a lighter shade of the icon's
      // fill as c, so the hole looks close to the background.
      ellipse(cr, x - r * 0.45, y - r * 0.35, r * 0.14, r * 0.14);
      ink(cr, c, lw * 0.7);
      // The shaft starts on the ring's lower right edge, and the short second bar forms the bit
      // near its far end.
      line(cr, x - r * 0.2, y - r * 0.1, x + r * 0.75, y + r * 0.75, gold, r * 0.16, lw);
      line(cr, x + r * 0.45, y + r * 0.45, x + r * 0.2, y + r * 0.7, gold, r * 0.14, lw);
      break;
    case Emblem::Boot:
      cairo_move_to(cr, x - r * 0.4, y - r * 0.8);
      cairo_line_to(cr, x + r * 0.15, y - r * 0.8);
      cairo_line_to(cr, x + r * 0.15, y + r * 0.2);
      cairo_line_to(cr, x + r * 0.85, y + r * 0.35);
      cairo_line_to(cr, x + r * 0.85, y + r * 0.75);
      cairo_line_to(cr, x - r * 0.4, y + r * 0.75);
      cairo_close_path(cr);
      ink(cr, c, lw);
      // A white wing at the back of the boot, painted over its edge.
      cairo_move_to(cr, x - r * 0.4, y - r * 0.5);
      cairo_curve_to(cr, x - r * 0.9, y - r * 0.9, x - r * 1.0, y - r * 0.3, x - r * 0.95,
                     y - r * 0.1);
      cairo_line_to(cr, x - r * 0.4, y - r * 0.15);
      cairo_close_path(cr);
      ink(cr, white, lw);
      break;
    case Emblem::Chain:
      for (int i = 0; i < 2; ++i) {
        cairo_save(cr);
        cairo_translate(cr, x + (i ? r * 0.3 : -r * 0.3), y + (i ? r * 0.3 : -r * 0.3));
        // Cairo applies these steps to the circle in reverse: it is squashed to 0.55, then turned
        // by 45 degrees, then moved into place. The restore comes before the strokes so that the
        // links keep an even thickness.
        cairo_rotate(cr, -M_PI / 4);
        cairo_scale(cr, 1, 0.55);
        cairo_arc(cr, 0, 0, r * 0.55, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, kInk);
        cairo_set_line_width(cr, r * 0.2 + 2 * lw);
        cairo_stroke_preserve(cr);
        setColor(cr, rgb(150, 150, 165));
        cairo_set_line_width(cr, r * 0.2);
        cairo_stroke(cr);
      }
      break;
    case Emblem::Claw:
      for (int i = -1; i <= 1; ++i) {
        // Three marks stand 0.45r apart. They are 0.3r wide at the foot and lean right to a single
        // point at y - 0.85r.
        cairo_move_to(cr, x + i * r * 0.45 - r * 0.15, y + r * 0.8);
        cairo_curve_to(cr, x + i * r * 0.45 - r * 0.1, y, x + i * r * 0.45 + r * 0.15, y - r * 0.5,
                       x + i * r * 0.45 + r * 0.35, y - r * 0.85);
        cairo_curve_to(cr, x + i * r * 0.45 + r * 0.2, y - r * 0.2, x + i * r * 0.45 + r * 0.15,
                       y + r * 0.3, x + i * r * 0.45 + r * 0.15, y + r * 0.8);
        cairo_close_path(cr);
        ink(cr, white, lw);
      }
      break;
    case Emblem::Hourglass:
      roundRect(cr, x - r * 0.6, y - r * 0.9, r * 1.2, r * 0.18, r * 0.05);
      ink(cr, rgb(150, 100, 60), lw);
      roundRect(cr, x - r * 0.6, y + r * 0.72, r * 1.2, r * 0.18, r * 0.05);
      ink(cr, rgb(150, 100, 60), lw);
      cairo_move_to(cr, x - r * 0.45, y - r * 0.72);
      cairo_line_to(cr, x + r * 0.45, y - r * 0.72);
      // The two sides come in to 0.08r from the centre, so the glass has an open waist of 0.16r
      // instead of crossing over itself.
      cairo_line_to(cr, x + r * 0.08, y);
      cairo_line_to(cr, x + r * 0.45, y + r * 0.72);
      cairo_line_to(cr, x - r * 0.45, y + r * 0.72);
      cairo_line_to(cr, x - r * 0.08, y);
      cairo_close_path(cr);
      ink(cr, rgb(220, 240, 255), lw);
      // The sand is a plain fill without outline, a small heap that ends just above the bottom of
      // the lower bulb.
      cairo_move_to(cr, x - r * 0.3, y + r * 0.7);
      cairo_line_to(cr, x, y + r * 0.35);
      cairo_line_to(cr, x + r * 0.3, y + r * 0.7);
      cairo_close_path(cr);
      setColor(cr, gold);
      cairo_fill(cr);
      break;
    case Emblem::Bell:
      cairo_move_to(cr, x - r * 0.75, y + r * 0.5);
      cairo_curve_to(cr, x - r * 0.5, y + r * 0.3, x - r * 0.6, y - r * 0.8, x, y - r * 0.8);
      cairo_curve_to(cr, x + r * 0.6, y - r * 0.8, x + r * 0.5, y + r * 0.3, x + r * 0.75,
                     y + r * 0.5);
      cairo_close_path(cr);
      ink(cr, gold, lw);
      // The clapper reaches from y + 0.48r to y + 0.82r, so it hangs out below the rim at 0.5r.
      ellipse(cr, x, y + r * 0.65, r * 0.17, r * 0.17);
      ink(cr, gold, lw);
      break;
    case Emblem::Clover:
      line(cr, x, y + r * 0.2, x + r * 0.3, y + r * 0.95, rgb(60, 150, 60), r * 0.1, lw);
      for (int i = 0; i < 4; ++i) {
        // Starting at 45 degrees puts the leaves on the diagonals. The stem is drawn earlier, so
        // the leaves cover its upper end.
        double a = i * M_PI / 2 + M_PI / 4;
        ellipse(cr, x + std::cos(a) * r * 0.38, y - r * 0.1 + std::sin(a) * r * 0.38, r * 0.32,
                r * 0.32);
        ink(cr, rgb(90, 200, 90), lw);
      }
      break;
    case Emblem::Snout:
      ellipse(cr, x, y, r * 0.8, r * 0.6);
      ink(cr, rgb(255, 170, 190), lw);
      // f takes the values -1 and 1 only, which mirrors one nostril to both sides; other symmetric
      // parts below use the same loop.
      for (int f = -1; f <= 1; f += 2) {
        ellipse(cr, x + f * r * 0.3, y, r * 0.13, r * 0.2);
        setColor(cr, kInk);
        cairo_fill(cr);
      }
      break;
    case Emblem::Magnet:
      cairo_arc(cr, x, y - r * 0.05, r * 0.55, M_PI, 2 * M_PI);
      cairo_line_to(cr, x + r * 0.55, y + r * 0.75);
      cairo_line_to(cr, x + r * 0.2, y + r * 0.75);
      cairo_line_to(cr, x + r * 0.2, y - r * 0.05);
      // Going backwards from 0 to pi takes the upper way round, so the inner arch follows the
      // outer one. The horseshoe is a single outline traced out along one side and back along the
      // other.
      cairo_arc_negative(cr, x, y - r * 0.05, r * 0.2, 0, M_PI);
      cairo_line_to(cr, x - r * 0.2, y + r * 0.75);
      cairo_line_to(cr, x - r * 0.55, y + r * 0.75);
      cairo_close_path(cr);
      ink(cr, rgb(230, 60, 60), lw);
      for (int f = -1; f <= 1; f += 2) {
        // The tips match the legs exactly: 0.375r minus or plus half of 0.35r gives 0.2r to 0.55r,
        // the inner and outer edge of a leg.
        cairo_rectangle(cr, x + f * r * 0.375 - r * 0.175, y + r * 0.5, r * 0.35, r * 0.25);
        ink(cr, steel, lw);
      }
      break;
    case Emblem::Drum:
      ellipse(cr, x, y - r * 0.25, r * 0.7, r * 0.25);
      // Ellipse and box form one path for the drum's body. The same ellipse is painted again as
      // the skin, which hides the box's top edge running through its middle.
      cairo_rectangle(cr, x - r * 0.7, y - r * 0.25, r * 1.4, r * 0.8);
      ink(cr, c, lw);
      ellipse(cr, x, y - r * 0.25, r * 0.7, r * 0.25);
      ink(cr, rgb(250, 240, 220), lw);
      line(cr, x - r * 0.7, y - r * 0.9, x - r * 0.1, y - r * 0.35, rgb(150, 100, 60), r * 0.08,
           lw);
      line(cr, x + r * 0.7, y - r * 0.9, x + r * 0.1, y - r * 0.35, rgb(150, 100, 60), r * 0.08,
           lw);
      break;
    case Emblem::Flame:
      // Three curves lead from the tip round the base and back to the tip, so the outline closes
      // without a closing line.
      cairo_move_to(cr, x, y - r * 0.95);
      cairo_curve_to(cr, x + r * 0.3, y - r * 0.4, x + r * 0.85, y - r * 0.2, x + r * 0.6,
                     y + r * 0.5);
      cairo_curve_to(cr, x + r * 0.4, y + r * 0.95, x - r * 0.4, y + r * 0.95, x - r * 0.6,
                     y + r * 0.5);
      cairo_curve_to(cr, x - r * 0.8, y, x - r * 0.2, y - r * 0.3, x, y - r * 0.95);
      ink(cr, rgb(255, 130, 40), lw);
      // The inner flame has no ink, so it reads as a glow within the orange and not as a second
      // object.
      cairo_move_to(cr, x, y - r * 0.2);
      cairo_curve_to(cr, x + r * 0.4, y + r * 0.2, x + r * 0.35, y + r * 0.7, x, y + r * 0.7);
      cairo_curve_to(cr, x - r * 0.35, y + r * 0.7, x - r * 0.35, y + r * 0.2, x, y - r * 0.2);
      setColor(cr, rgb(255, 230, 90));
      cairo_fill(cr);
      break;
    case Emblem::Wrench:
      line(cr, x - r * 0.6, y + r * 0.6, x + r * 0.25, y - r * 0.25, steel, r * 0.22, lw);
      cairo_arc(cr, x + r * 0.4, y - r * 0.4, r * 0.38, 0, 2 * M_PI);
      ink(cr, steel, lw);
      // The jaw's opening is a block of c painted over the head, not a real gap, so it depends on
      // c being close to the colour behind the emblem.
      cairo_rectangle(cr, x + r * 0.4, y - r * 0.95, r * 0.22, r * 0.45);
      setColor(cr, c);
      cairo_fill(cr);
      break;
    case Emblem::Seal:
      // Twelve shallow points, 0.75r against 0.6r, give the wavy edge of a wax seal. The ribbons
      // come next and the gold star last, on top.
      starPath(cr, x, y - r * 0.1, r * 0.75, r * 0.6, 12);
      ink(cr, rgb(220, 50, 60), lw);
      for (int f = -1; f <= 1; f += 2) {
        cairo_move_to(cr, x + f * r * 0.15, y + r * 0.5);
        cairo_line_to(cr, x + f * r * 0.45, y + r * 0.95);
        cairo_line_to(cr, x + f * r * 0.5, y + r * 0.45);
        cairo_close_path(cr);
        ink(cr, rgb(220, 50, 60), lw);
      }
      starPath(cr, x, y - r * 0.1, r * 0.3, r * 0.13, 5);
      ink(cr, gold, lw * 0.6);
      break;
    case Emblem::Crown:
      // Starts at the lower left corner and goes over three points, the middle one highest at y -
      // 0.7r, to the lower right; closing the path draws the base.
      cairo_move_to(cr, x - r * 0.8, y + r * 0.55);
      cairo_line_to(cr, x - r * 0.85, y - r * 0.5);
      cairo_line_to(cr, x - r * 0.4, y - r * 0.05);
      cairo_line_to(cr, x, y - r * 0.7);
      cairo_line_to(cr, x + r * 0.4, y - r * 0.05);
      cairo_line_to(cr, x + r * 0.85, y - r * 0.5);
      cairo_line_to(cr, x + r * 0.8, y + r * 0.55);
      cairo_close_path(cr);
      ink(cr, gold, lw);
      ellipse(cr, x, y + r * 0.25, r * 0.14, r * 0.14);
      ink(cr, rgb(230, 40, 80), lw * 0.6);
      break;
    case Emblem::Crosshair:
      ellipse(cr, x, y, r * 0.6, r * 0.6);
      setColor(cr, kInk);
      cairo_set_line_width(cr, r * 0.14 + 2 * lw);
      // The ring is only stroked, so the icon shows through it. The four bars run from 0.3r to
      // 0.95r and cross the ring at 0.6r, leaving the centre free.
      cairo_stroke_preserve(cr);
      setColor(cr, c);
      cairo_set_line_width(cr, r * 0.14);
      cairo_stroke(cr);
      line(cr, x - r * 0.95, y, x - r * 0.3, y, c, r * 0.12, lw);
      line(cr, x + r * 0.3, y, x + r * 0.95, y, c, r * 0.12, lw);
      line(cr, x, y - r * 0.95, x, y - r * 0.3, c, r * 0.12, lw);
      line(cr, x, y + r * 0.3, x, y + r * 0.95, c, r * 0.12, lw);
      break;
    case Emblem::Rune:
      polygonPath(cr, x, y, r * 0.85, 4);
      ink(cr, rgb(120, 110, 140), lw);
      // Strokes on the stone use half the usual rim, since the full one would crowd lines only
      // 0.1r wide.
      line(cr, x, y - r * 0.5, x, y + r * 0.5, rgb(255, 80, 80), r * 0.1, lw * 0.5);
      line(cr, x, y - r * 0.1, x + r * 0.35, y - r * 0.45, rgb(255, 80, 80), r * 0.1, lw * 0.5);
      line(cr, x, y + r * 0.15, x - r * 0.35, y - r * 0.2, rgb(255, 80, 80), r * 0.1, lw * 0.5);
      break;
    case Emblem::Skull:
      ellipse(cr, x, y - r * 0.15, r * 0.7, r * 0.6);
      ink(cr, white, lw);
      // The jaw starts at y + 0.3r, above the skull's lower edge at 0.45r, so the two shapes join.
      roundRect(cr, x - r * 0.35, y + r * 0.3, r * 0.7, r * 0.4, r * 0.1);
      ink(cr, white, lw);
      for (int f = -1; f <= 1; f += 2) {
        ellipse(cr, x + f * r * 0.27, y - r * 0.15, r * 0.17, r * 0.2);
        setColor(cr, kInk);
        cairo_fill(cr);
      }
      break;
    case Emblem::Arrow:
      cairo_move_to(cr, x, y - r * 0.9);
      cairo_line_to(cr, x + r * 0.7, y - r * 0.1);
      // The head is 1.4r wide and the shaft 0.56r; the step between them at y - 0.1r forms the
      // barbs.
      cairo_line_to(cr, x + r * 0.28, y - r * 0.1);
      cairo_line_to(cr, x + r * 0.28, y + r * 0.85);
      cairo_line_to(cr, x - r * 0.28, y + r * 0.85);
      cairo_line_to(cr, x - r * 0.28, y - r * 0.1);
      cairo_line_to(cr, x - r * 0.7, y - r * 0.1);
      cairo_close_path(cr);
      ink(cr, c, lw);
      break;
    case Emblem::Link:
      for (int i = 0; i < 2; ++i) {
        cairo_new_path(cr);
        // Centres 0.6r apart with radii of 0.45r make the rings overlap. The second is painted
        // over the first at both crossings.
        cairo_arc(cr, x + (i ? r * 0.3 : -r * 0.3), y, r * 0.45, 0, 2 * M_PI);
        setColor(cr, kInk);
        cairo_set_line_width(cr, r * 0.18 + 2 * lw);
        cairo_stroke_preserve(cr);
        setColor(cr, i ? c : gold);
        cairo_set_line_width(cr, r * 0.18);
        cairo_stroke(cr);
      }
      break;
    case Emblem::Finger:
      // The finger reaches down to y while the hand starts at y - 0.2r and is drawn later, so it
      // covers the finger's lower end.
      roundRect(cr, x - r * 0.12, y - r * 0.9, r * 0.3, r * 0.9, r * 0.15);
      ink(cr, kSkin, lw);
      roundRect(cr, x - r * 0.5, y - r * 0.2, r * 1.0, r * 0.95, r * 0.3);
      ink(cr, kSkin, lw);
      break;
    case Emblem::Burst:
      starPath(cr, x, y, r * 0.95, r * 0.45, 8);
      ink(cr, rgb(255, 220, 70), lw);
      starPath(cr, x, y, r * 0.45, r * 0.22, 8);
      setColor(cr, white);
      cairo_fill(cr);
      break;
    case Emblem::Chest:
      roundRect(cr, x - r * 0.8, y - r * 0.2, r * 1.6, r * 0.9, r * 0.08);
      ink(cr, rgb(190, 120, 60), lw);
      cairo_move_to(cr, x - r * 0.8, y - r * 0.2);
      // Control points at y - 0.8r lift the lid to about y - 0.65r, three quarters of the way up
      // from the seam.
      cairo_curve_to(cr, x - r * 0.8, y - r * 0.8, x + r * 0.8, y - r * 0.8, x + r * 0.8,
                     y - r * 0.2);
      cairo_close_path(cr);
      ink(cr, rgb(210, 140, 70), lw);
      // The lock is drawn last because it lies across the seam between lid and box at y - 0.2r.
      roundRect(cr, x - r * 0.15, y - r * 0.3, r * 0.3, r * 0.35, r * 0.05);
      ink(cr, gold, lw * 0.8);
      break;
    case Emblem::Shield:
      cairo_save(cr);
      // An icon painter draws from the origin into a box of the given size, so the origin moves to
      // the upper left corner of a 1.7r by 1.8r box centred on (x, y). The inner restore undoes
      // that before the star, which uses x and y again.
      cairo_translate(cr, x - r * 0.85, y - r * 0.9);
      icon(Shape::Shield, c)(cr, r * 1.7, r * 1.8);
      cairo_restore(cr);
      starPath(cr, x, y - r * 0.1, r * 0.3, r * 0.14, 5);
      ink(cr, gold, lw * 0.6);
      break;
    case Emblem::Flag:
      line(cr, x - r * 0.5, y - r * 0.9, x - r * 0.5, y + r * 0.9, rgb(150, 100, 60), r * 0.1, lw);
      cairo_move_to(cr, x - r * 0.45, y - r * 0.85);
      // Upper and lower edge bend the same way, first up and then down, so the cloth seems to
      // wave; the pole is painted before it.
      cairo_curve_to(cr, x, y - r * 1.0, x + r * 0.3, y - r * 0.5, x + r * 0.85, y - r * 0.7);
      cairo_line_to(cr, x + r * 0.85, y);
      cairo_curve_to(cr, x + r * 0.3, y + r * 0.2, x, y - r * 0.3, x - r * 0.45, y - r * 0.1);
      cairo_close_path(cr);
      ink(cr, c, lw);
      break;
    case Emblem::Speaker:
      cairo_move_to(cr, x - r * 0.8, y - r * 0.3);
      cairo_line_to(cr, x - r * 0.4, y - r * 0.3);
      cairo_line_to(cr, x + r * 0.1, y - r * 0.75);
      cairo_line_to(cr, x + r * 0.1, y + r * 0.75);
      cairo_line_to(cr, x - r * 0.4, y + r * 0.3);
      cairo_line_to(cr, x - r * 0.8, y + r * 0.3);
      cairo_close_path(cr);
      ink(cr, white, lw);
      for (int i = 0; i < 2; ++i) {
        cairo_new_path(cr);
        // Each wave covers 0.8 radians, about 46 degrees, above and below the horizontal. They are
        // white without an ink rim, unlike the speaker's body.
        cairo_arc(cr, x + r * 0.1, y, r * (0.4 + i * 0.3), -0.8, 0.8);
        setColor(cr, white);
        cairo_set_line_width(cr, r * 0.12);
        cairo_stroke(cr);
      }
      break;
    case Emblem::Note:
      line(cr, x + r * 0.35, y - r * 0.8, x + r * 0.35, y + r * 0.45, white, r * 0.12, lw);
      line(cr, x + r * 0.35, y - r * 0.8, x + r * 0.8, y - r * 0.5, white, r * 0.12, lw);
      // The head is painted after the stem and covers its lower end.
      ellipse(cr, x + r * 0.05, y + r * 0.5, r * 0.35, r * 0.27);
      ink(cr, white, lw);
      break;
    case Emblem::Info:
      ellipse(cr, x, y - r * 0.6, r * 0.18, r * 0.18);
      ink(cr, white, lw);
      roundRect(cr, x - r * 0.15, y - r * 0.25, r * 0.3, r * 1.0, r * 0.08);
      ink(cr, white, lw);
      break;
    case Emblem::Calendar:
      roundRect(cr, x - r * 0.75, y - r * 0.6, r * 1.5, r * 1.4, r * 0.15);
      ink(cr, white, lw);
      // The red header is laid over the top 0.4r of the page, with square corners on the page's
      // rounded ones.
      cairo_rectangle(cr, x - r * 0.75, y - r * 0.6, r * 1.5, r * 0.4);
      ink(cr, rgb(230, 70, 80), lw);
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j) {
          cairo_rectangle(cr, x - r * 0.5 + i * r * 0.4, y + j * r * 0.35, r * 0.2, r * 0.2);
          // Six day squares in three columns and two rows; the last one, lower right, is marked in
          // red.
          setColor(cr, j == 1 && i == 2 ? rgb(230, 70, 80) : rgb(150, 150, 160));
          cairo_fill(cr);
        }
      break;
    case Emblem::Check:
      cairo_move_to(cr, x - r * 0.7, y);
      cairo_line_to(cr, x - r * 0.2, y + r * 0.5);
      cairo_line_to(cr, x + r * 0.75, y - r * 0.6);
      setColor(cr, kInk);
      // Cap and join must be set before the first stroke, because both strokes need the same round
      // ends for the ink to form an even rim around the white.
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_set_line_width(cr, r * 0.28 + 2 * lw);
      cairo_stroke_preserve(cr);
      setColor(cr, white);
      cairo_set_line_width(cr, r * 0.28);
      cairo_stroke(cr);
      break;
    case Emblem::Gear:
      // Inner and outer radius are close, 0.65r and 0.85r, so the eight points look like teeth and
      // not like a star.
      starPath(cr, x, y, r * 0.85, r * 0.65, 8);
      ink(cr, white, lw);
      ellipse(cr, x, y, r * 0.3, r * 0.3);
      ink(cr, c, lw);
      break;
    case Emblem::Flask:
      cairo_move_to(cr, x - r * 0.18, y - r * 0.85);
      cairo_line_to(cr, x + r * 0.18, y - r * 0.85);
      cairo_line_to(cr, x + r * 0.18, y - r * 0.3);
      cairo_line_to(cr, x + r * 0.7, y + r * 0.7);
      cairo_line_to(cr, x - r * 0.7, y + r * 0.7);
      cairo_line_to(cr, x - r * 0.18, y - r * 0.3);
      cairo_close_path(cr);
      ink(cr, rgb(230, 245, 255), lw);
      // The liquid stays just inside the glass: at y + 0.2r the wall is 0.44r from the middle and
      // the liquid ends at 0.42r.
      cairo_move_to(cr, x - r * 0.42, y + r * 0.2);
      cairo_line_to(cr, x + r * 0.42, y + r * 0.2);
      cairo_line_to(cr, x + r * 0.62, y + r * 0.62);
      cairo_line_to(cr, x - r * 0.62, y + r * 0.62);
      cairo_close_path(cr);
      setColor(cr, c);
      cairo_fill(cr);
      break;
    case Emblem::Gem:
      cairo_move_to(cr, x - r * 0.8, y - r * 0.25);
      cairo_line_to(cr, x - r * 0.45, y - r * 0.7);
      cairo_line_to(cr, x + r * 0.45, y - r * 0.7);
      cairo_line_to(cr, x + r * 0.8, y - r * 0.25);
      cairo_line_to(cr, x, y + r * 0.85);
      cairo_close_path(cr);
      ink(cr, c, lw);
      // The facets are two separate open lines, the girdle and a zigzag through the bottom tip,
      // stroked together in a darker c and thinner than the outline.
      cairo_move_to(cr, x - r * 0.8, y - r * 0.25);
      cairo_line_to(cr, x + r * 0.8, y - r * 0.25);
      cairo_move_to(cr, x - r * 0.25, y - r * 0.7);
      cairo_line_to(cr, x - r * 0.3, y - r * 0.25);
      cairo_line_to(cr, x, y + r * 0.85);
      cairo_line_to(cr, x + r * 0.3, y - r * 0.25);
      cairo_line_to(cr, x + r * 0.25, y - r * 0.7);
      setColor(cr, darker(c, 0.35));
      cairo_set_line_width(cr, lw * 0.7);
      cairo_stroke(cr);
      break;
    case Emblem::Sprout:
      line(cr, x, y + r * 0.8, x, y - r * 0.1, rgb(80, 160, 70), r * 0.12, lw);
      for (int f = -1; f <= 1; f += 2) {
        cairo_move_to(cr, x, y - r * 0.05);
        cairo_curve_to(cr, x + f * r * 0.3, y - r * 0.7, x + f * r * 0.9, y - r * 0.6,
                       x + f * r * 0.85, y - r * 0.4);
        cairo_curve_to(cr, x + f * r * 0.7, y - r * 0.05, x + f * r * 0.3, y + r * 0.05, x,
                       y - r * 0.05);
        // The leaf ends where it began, so it needs no closing line. The mound comes after the
        // loop and covers the foot of the stem.
        ink(cr, rgb(130, 220, 90), lw);
      }
      ellipse(cr, x, y + r * 0.8, r * 0.45, r * 0.16);
      ink(cr, rgb(150, 100, 60), lw);
      break;
    case Emblem::Crystal:
      for (int i = -1; i <= 1; ++i) {
        // The middle crystal reaches 0.95r up and the outer two 0.5r. Their centres are 0.42r
        // apart and they are 0.44r wide, so neighbours overlap slightly and leave no gap.
        double hx = x + i * r * 0.42, top = y - r * (i == 0 ? 0.95 : 0.5);
        cairo_move_to(cr, hx - r * 0.22, y + r * 0.75);
        cairo_line_to(cr, hx - r * 0.22, top + r * 0.25);
        cairo_line_to(cr, hx, top);
        cairo_line_to(cr, hx + r * 0.22, top + r * 0.25);
        cairo_line_to(cr, hx + r * 0.22, y + r * 0.75);
        cairo_close_path(cr);
        ink(cr, i == 0 ? c : lighter(c, 0.3), lw);
      }
      break;
    case Emblem::Phoenix:  // a circle of arrows: starting again
      for (int i = 0; i < 2; ++i) {
        // Each arc leaves out 0.3 radians at both ends: the first runs from 0.3 to about 2.84. The
        // gap of 0.6 radians between the arcs is the room for an arrowhead.
        double a0 = i * M_PI + 0.3, a1 = a0 + M_PI - 0.6;
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r * 0.6, a0, a1);
        setColor(cr, kInk);
        cairo_set_line_width(cr, r * 0.2 + 2 * lw);
        cairo_stroke(cr);
        // The stroke has cleared the path, so the arc is laid again for the white line.
        cairo_arc(cr, x, y, r * 0.6, a0, a1);
        setColor(cr, white);
        cairo_set_line_width(cr, r * 0.2);
        cairo_stroke(cr);
        double ex = x + std::cos(a1) * r * 0.6, ey = y + std::sin(a1) * r * 0.6;
        // (tx, ty) is the unit direction of travel at the arc's end, and (-ty, tx) is at right
        // angles to it. The head's tip lies 0.35r ahead and its base 0.28r to either side. The gap
        // is 0.6 * 0.6r = 0.36r long, so the tip just about fills it.
        double tx = -std::sin(a1), ty = std::cos(a1);
        cairo_move_to(cr, ex + tx * r * 0.35, ey + ty * r * 0.35);
        cairo_line_to(cr, ex - ty * r * 0.28, ey + tx * r * 0.28);
        cairo_line_to(cr, ex + ty * r * 0.28, ey - tx * r * 0.28);
        cairo_close_path(cr);
        ink(cr, white, lw);
      }
      break;
    case Emblem::Play:
      polygonPath(cr, x + r * 0.1, y, r * 0.7, 3, 0);
      ink(cr, white, lw);
      break;
    case Emblem::Book:
      for (int f = -1; f <= 1; f += 2) {
        // A page starts and ends at the spine, x, and its top and bottom edges curve the same way.
        // f mirrors it to the other side.
        cairo_move_to(cr, x, y - r * 0.5);
        cairo_curve_to(cr, x + f * r * 0.4, y - r * 0.75, x + f * r * 0.8, y - r * 0.65,
                       x + f * r * 0.9, y - r * 0.55);
        cairo_line_to(cr, x + f * r * 0.9, y + r * 0.65);
        cairo_curve_to(cr, x + f * r * 0.8, y + r * 0.55, x + f * r * 0.4, y + r * 0.5, x,
                       y + r * 0.75);
        cairo_close_path(cr);
        ink(cr, white, lw);
      }
      // Three lines of text on the left page, sloping slightly with the paper. A rim of 0 leaves
      // them plain grey.
      for (int k = 0; k < 3; ++k)
        line(cr, x - r * 0.7, y - r * 0.3 + k * r * 0.3, x - r * 0.2, y - r * 0.35 + k * r * 0.3,
             rgb(170, 170, 180), r * 0.05, 0);
      break;
    case Emblem::Trophy:
      cairo_move_to(cr, x - r * 0.6, y - r * 0.8);
      cairo_line_to(cr, x + r * 0.6, y - r * 0.8);
      cairo_curve_to(cr, x + r * 0.6, y, x + r * 0.3, y + r * 0.25, x, y + r * 0.25);
      cairo_curve_to(cr, x - r * 0.3, y + r * 0.25, x - r * 0.6, y, x - r * 0.6, y - r * 0.8);
      ink(cr, gold, lw);
      // The stem starts at y + 0.2r, a little inside the cup that ends at 0.25r, and runs down to
      // the foot at 0.55r.
      roundRect(cr, x - r * 0.12, y + r * 0.2, r * 0.24, r * 0.35, r * 0.04);
      ink(cr, gold, lw);
      roundRect(cr, x - r * 0.5, y + r * 0.55, r * 1.0, r * 0.3, r * 0.06);
      ink(cr, darker(gold, 0.3), lw);
      break;
  }
  // Puts back the caller's line settings and colour; the cases above end with a stroke or fill, so
  // no path is left over either.
  cairo_restore(cr);
}

Painter emblemIcon(Shape shape, Rgb fill, Emblem e, double frac) {
  // Shape, colour, emblem and fraction are copied into the painter, so it does not depend on the
  // caller's variables when it runs.
  return [=](cairo_t* cr, double w, double h) {
    // The plain icon goes first, without a glyph, and the emblem is painted over its middle.
    icon(shape, fill)(cr, w, h);
    // The shorter side sets the radius, so the emblem also fits a frame that is not square: 100 by
    // 80 with 0.34 gives r = 27.2. Its main colour is only a lighter shade of the icon's fill, so
    // the ink outline is what sets it apart.
    drawEmblem(cr, e, w / 2, h / 2, std::min(w, h) * frac, lighter(fill, 0.2));
  };
}

}  // namespace assetgen
