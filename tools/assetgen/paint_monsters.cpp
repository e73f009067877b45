// Monsters: the eight families, their bosses, the fever monster and the cat boss, summons. Every
// monster faces left (the field flips it when it walks right); each family has its own outline,
// so they tell apart by shape before colour.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/assetgen/paint_parts.h"

namespace assetgen {
namespace {

// Fills the current path with a top-lit gradient of `c` and outlines it.
void shade(cairo_t* cr, Rgb c, double top, double bottom, double lw) {
  // The gradient runs between two heights in user space, not over the path's own bounds. Cairo
  // pads gradients by default, so parts of a shape above `top` or below `bottom` keep the end
  // colours. The golem relies on this: its block starts at cy - bh * 1.1 while its gradient starts
  // at cy - bh.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
  Rgb a = lighter(c, 0.3), b = darker(c, 0.18);
  cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
  // The context takes its own reference to the pattern, so it can be destroyed right after the
  // fill. The fill must preserve the path, because the ink stroke below uses the same path; that
  // stroke then clears it for the next shape.
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  setColor(cr, kInk);
  cairo_set_line_width(cr, lw);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// Small things some planets put on their monsters, so each planet's crowd has its own look.
void accessory(cairo_t* cr, int kind, double x, double y, double r, double lw) {
  // Kinds repeat after five, so 4 and 9 both give the bow. (x, y) is the foot of the piece and it
  // grows upward from there, so callers pass a point on top of the head.
  switch (kind % 5) {
    case 0:  // a leaf sprout
      cairo_move_to(cr, x, y);
      cairo_curve_to(cr, x - r, y - r * 0.4, x - r * 0.9, y - r * 1.4, x, y - r * 1.2);
      // The second curve ends where the first began, so the leaf is closed without a close_path.
      cairo_curve_to(cr, x + r * 0.2, y - r * 0.6, x, y - r * 0.3, x, y);
      fillStroke(cr, rgb(110, 200, 90), kInk, lw);
      break;
    case 1:  // a snow cap
      ellipse(cr, x, y - r * 0.1, r * 1.1, r * 0.45);
      fillStroke(cr, rgb(245, 250, 255), kInk, lw);
      break;
    case 2:  // a flame tuft
      cairo_move_to(cr, x - r * 0.6, y);
      cairo_curve_to(cr, x - r * 0.8, y - r, x - r * 0.1, y - r * 0.9, x, y - r * 1.6);
      cairo_curve_to(cr, x + r * 0.3, y - r * 0.9, x + r * 0.9, y - r * 0.8, x + r * 0.6, y);
      cairo_close_path(cr);
      fillStroke(cr, rgb(255, 150, 40), kInk, lw);
      break;
    case 3:  // an antenna
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x - r * 0.3, y - r * 1.3);
      setColor(cr, kInk);
      cairo_set_line_width(cr, lw);
      cairo_stroke(cr);
      // The ball reaches down to y - r * 1.15 and the stalk ends at y - r * 1.3, so drawing it
      // second hides the end of the line.
      ellipse(cr, x - r * 0.3, y - r * 1.45, r * 0.3, r * 0.3);
      fillStroke(cr, rgb(255, 230, 90), kInk, lw * 0.8);
      break;
    default:  // a little bow
      // Both loops of the bow go into one path as mirrored triangles that meet at (x, y - r *
      // 0.3), and are then filled and inked together.
      for (int f = -1; f <= 1; f += 2) {
        cairo_move_to(cr, x, y - r * 0.3);
        cairo_line_to(cr, x + f * r * 0.8, y - r * 0.8);
        cairo_line_to(cr, x + f * r * 0.8, y + r * 0.2);
        cairo_close_path(cr);
      }
      fillStroke(cr, rgb(255, 110, 150), kInk, lw * 0.8);
      break;
  }
}

}  // namespace

// Only captures its arguments; the drawing happens when the returned painter is called. The
// capture is by value, so the painter stays valid after the label and the other arguments are
// gone. Parts are painted back to front: shadow, cape, feet, body, accessory, face, horns and
// crown. Moving a block changes what covers what.
Painter creature(int kind, Rgb c, char pose, const std::string& label, bool boss, int extra) {
  return [=](cairo_t* cr, double w0, double h0) {
    // Drawn a little inside the cell, so no stroke is cut at its edge.
    cairo_save(cr);
    // The offset and scale leave 5% free at the left and right (0.05 + 0.9 = 0.95) and 4% at the
    // top and bottom. The code below still measures with the full cell size, since the transform
    // does the shrinking.
    cairo_translate(cr, w0 * 0.05, h0 * 0.04);
    cairo_scale(cr, 0.9, 0.92);
    const double w = w0, h = h0;
    const int k = kind % 8;
    double s = std::min(w, h);
    // '1' the walking step squashes, '2' (bosses) rears up, 'a' the hit frame leans back.
    double squash = pose == '1' ? 0.92 : pose == '2' ? 1.07 : 1.0;
    // Width is divided by the square root of the factor that multiplies height, so width squared
    // times height stays constant and the body seems to keep its volume. With s = 100 and no boss,
    // the step turns 36 by 30 into about 37.5 by 27.6.
    double bw = s * (boss ? 0.34 : 0.36) / std::sqrt(squash),
           bh = s * (boss ? 0.26 : 0.30) * squash;
    double floorY = h - s * 0.05;
    bool floats = k == 4 || k == 6;
    double lift = floats ? s * (pose == '1' ? 0.1 : 0.07) : 0;
    // The centre is worked out from the floor upward, so a squashed body sinks instead of lifting
    // off. In a 100 by 100 cell floorY is 95: at rest cy is 95 - 30 - 6 = 59, in the step 61.4,
    // and the underside cy + bh is 89 both times.
    double cx = w / 2, cy = floorY - bh - s * 0.06 - lift;
    // The floor of 2.5 keeps outlines readable in small cells; it applies while s is below about
    // 89.
    double lw = std::max(2.5, s * 0.028);
    // The shadow is painted before the hit frame's tilt is set up, so it stays flat on the ground.
    // Floating kinds get a narrower one.
    ellipse(cr, cx, floorY, s * (floats ? 0.22 : 0.3), s * 0.04);
    setColor(cr, {0, 0, 0}, 0.22);
    cairo_fill(cr);
    cairo_save(cr);
    if (pose == 'a') {
      // Moving the origin to the floor point first makes the body tip about its base instead of
      // the cell's corner. A positive angle turns clockwise here because y points down, so the
      // head moves right, away from the side it faces.
      cairo_translate(cr, cx, floorY);
      cairo_rotate(cr, 0.12);
      cairo_translate(cr, -cx, -floorY);
    }
    // Half white makes the hit frame flash. Whatever derives from `body` or `deep` brightens with
    // it, while the parts with fixed colours, such as the cape, the horns and the mushroom's stem,
    // keep theirs.
    Rgb body = pose == 'a' ? mix(c, {1, 1, 1}, 0.5) : c;
    Rgb deep = darker(body, 0.3);
    if (boss) {  // a cape behind the body
      cairo_move_to(cr, cx - bw * 0.7, cy - bh * 0.6);
      cairo_curve_to(cr, cx + bw * 0.6, cy - bh * 0.9, cx + bw * 1.3, cy, cx + bw * 1.15,
                     floorY - s * 0.02);
      cairo_line_to(cr, cx - bw * 0.2, floorY - s * 0.04);
      cairo_close_path(cr);
      fillStroke(cr, rgb(150, 20, 50), kInk, lw);
    }
    // Feet for the walkers.
    if (!floats && k != 0 && k != 7) {
      for (int f = -1; f <= 1; f += 2) {
        // In the step both feet move outward by 4% of the cell, which matches the wider, squashed
        // body.
        double dx = f * bw * 0.5 + (pose == '1' ? f * s * 0.04 : 0);
        ellipse(cr, cx + dx, floorY - s * 0.04, s * 0.085, s * 0.05);
        fillStroke(cr, deep, kInk, lw * 0.8);
      }
    }
    // These are defaults. A case below may move faceX, eyeY or even cy, and the accessory, face,
    // horns and stamp after the switch all read the changed values, so a new case has to leave
    // them fitting its outline.
    double faceX = cx - bw * 0.22, eyeY = cy - bh * 0.15;
    switch (k) {
      case 0: {  // slime: a dome with a drip and a shine
        cairo_move_to(cr, cx - bw * 1.1, floorY - s * 0.04);
        cairo_curve_to(cr, cx - bw * 1.2, cy - bh * 0.3, cx - bw * 0.5, cy - bh * 1.3,
                       cx + bw * 0.1, cy - bh * 1.15);
        cairo_curve_to(cr, cx + bw * 0.9, cy - bh, cx + bw * 1.25, cy, cx + bw * 1.1,
                       floorY - s * 0.04);
        cairo_close_path(cr);
        // The gradient ends at the floor instead of at cy + bh because the dome's base sits almost
        // on the floor line.
        shade(cr, body, cy - bh, floorY, lw);
        ellipse(cr, cx + bw * 0.45, cy - bh * 0.6, bw * 0.16, bh * 0.22);
        setColor(cr, {1, 1, 1}, 0.7);
        cairo_fill(cr);
        eyeY = cy;
        break;
      }
      case 1: {  // beast: round body, pointed ears, a tail curling up behind
        cairo_move_to(cr, cx + bw * 0.8, cy + bh * 0.3);
        cairo_curve_to(cr, cx + bw * 1.25, cy + bh * 0.2, cx + bw * 1.2, cy - bh * 0.9,
                       cx + bw * 1.1, cy - bh);
        setColor(cr, kInk);
        // The same curve is stroked twice, wide in ink and then narrower in the body colour, which
        // leaves an ink rim of 1.5% of the cell on both sides. The first stroke has to preserve
        // the path for the second.
        cairo_set_line_width(cr, s * 0.075);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke_preserve(cr);
        setColor(cr, body);
        cairo_set_line_width(cr, s * 0.045);
        cairo_stroke(cr);
        for (int f = -1; f <= 1; f += 2) {
          cairo_move_to(cr, cx + f * bw * 0.75, cy - bh * 0.45);
          // The constant shift of bw * 0.1 is not multiplied by f, so both ear tips lean left with
          // the gaze. The body ellipse is painted afterwards and hides the base of the ears.
          cairo_line_to(cr, cx + f * bw * 0.7 - bw * 0.1, cy - bh * 1.45);
          cairo_line_to(cr, cx + f * bw * 0.15, cy - bh * 0.85);
          cairo_close_path(cr);
          fillStroke(cr, deep, kInk, lw);
        }
        ellipse(cr, cx, cy, bw, bh);
        shade(cr, body, cy - bh, cy + bh, lw);
        ellipse(cr, faceX - bw * 0.1, cy + bh * 0.35, bw * 0.45, bh * 0.35);  // muzzle
        setColor(cr, lighter(body, 0.55));
        cairo_fill(cr);
        break;
      }
      case 2: {  // golem: a block of stone with arms and cracks
        for (int f = -1; f <= 1; f += 2) {
          // The arms go in before the block so that it covers their inner edge. With s = 100 at
          // rest, the right arm spans 29.7 to 43.7 from the centre and the block ends at 32.4.
          roundRect(cr, cx + f * bw * 1.02 - s * 0.07, cy - bh * 0.2, s * 0.14, bh * 1.1, s * 0.05);
          fillStroke(cr, deep, kInk, lw);
        }
        roundRect(cr, cx - bw * 0.9, cy - bh * 1.1, bw * 1.8, bh * 2.1, s * 0.05);
        shade(cr, body, cy - bh, cy + bh, lw);
        // The second move_to starts a separate crack in the same path, so one stroke inks both
        // without joining them.
        cairo_move_to(cr, cx + bw * 0.3, cy - bh * 1.1);
        cairo_line_to(cr, cx + bw * 0.45, cy - bh * 0.6);
        cairo_line_to(cr, cx + bw * 0.25, cy - bh * 0.3);
        cairo_move_to(cr, cx - bw * 0.5, cy + bh * 0.5);
        cairo_line_to(cr, cx - bw * 0.2, cy + bh * 0.7);
        setColor(cr, darker(body, 0.45));
        cairo_set_line_width(cr, lw * 0.7);
        cairo_stroke(cr);
        break;
      }
      case 3: {  // urchin: a ball of spikes, resting on the floor
        // The ball is larger than the usual body, so its centre is set again from its own radius
        // to keep the spikes just above the floor. In a 100 by 100 cell at rest this gives 95 -
        // 41.4 - 2 = 51.6 instead of 59.
        cy = floorY - bw * 1.15 - s * 0.02;
        starPath(cr, cx, cy, bw * 1.15, bw * 0.78, 11, -90 + (pose == '1' ? 8 : 0));
        shade(cr, body, cy - bh, cy + bh, lw);
        // A plain disc over the middle of the star gives the face a calm background, with the
        // spikes left showing around it.
        ellipse(cr, cx - bw * 0.05, cy + bh * 0.05, bw * 0.62, bw * 0.62);
        setColor(cr, lighter(body, 0.35));
        cairo_fill(cr);
        eyeY = cy - bh * 0.05;
        break;
      }
      case 4: {  // bat: small round body between two wide wings
        // Scales how far the wing tips rise: 1.2 * bh above the centre at rest, and 0.3 + 0.9 *
        // 0.2 = 0.48 * bh in the step. The step also has the larger lift, so the body is higher
        // while the wings are down.
        double up = pose == '1' ? 0.2 : 1.0;
        for (int f = -1; f <= 1; f += 2) {
          double x0 = cx + f * bw * 0.5, x1 = cx + f * bw * 1.18;
          cairo_move_to(cr, x0, cy - bh * 0.3);
          cairo_line_to(cr, x1, cy - bh * (0.3 + 0.9 * up));
          cairo_line_to(cr, x1, cy + bh * 0.1);
          cairo_line_to(cr, cx + f * bw * 0.95, cy + bh * 0.0);
          cairo_line_to(cr, cx + f * bw * 0.8, cy + bh * 0.35);
          cairo_line_to(cr, x0, cy + bh * 0.2);
          cairo_close_path(cr);
          fillStroke(cr, deep, kInk, lw);
        }
        for (int f = -1; f <= 1; f += 2) {  // ears
          polygonPath(cr, cx + f * bw * 0.35, cy - bh * 0.75, bw * 0.2, 3);
          fillStroke(cr, body, kInk, lw * 0.8);
        }
        ellipse(cr, cx, cy, bw * 0.62, bh * 0.8);
        shade(cr, body, cy - bh, cy + bh, lw);
        // The body is only 0.62 * bw wide, so the face moves left by less than usual, and the eye
        // gap below is narrowed for this kind as well.
        faceX = cx - bw * 0.12;
        break;
      }
      case 5: {  // mushroom: a wide spotted cap on a stubby stem
        roundRect(cr, cx - bw * 0.5, cy - bh * 0.2, bw, bh * 1.2, s * 0.06);
        shade(cr, rgb(250, 235, 210), cy, cy + bh, lw);
        cairo_move_to(cr, cx - bw * 1.2, cy - bh * 0.05);
        // The control points at 1.5 * bh only pull the curve; the cap itself peaks at about 1.14 *
        // bh above the centre. The accessory height of 1.1 and the boss crown height of 1.2 for
        // this kind are matched to that peak, not to the control points.
        cairo_curve_to(cr, cx - bw * 1.2, cy - bh * 1.5, cx + bw * 1.2, cy - bh * 1.5,
                       cx + bw * 1.2, cy - bh * 0.05);
        cairo_close_path(cr);
        shade(cr, body, cy - bh * 1.2, cy, lw);
        for (int d = 0; d < 3; ++d) {
          ellipse(cr, cx + (d - 1) * bw * 0.6, cy - bh * (d == 1 ? 0.85 : 0.45), bw * 0.17,
                  bh * 0.14);
          setColor(cr, {1, 1, 1}, 0.9);
          cairo_fill(cr);
        }
        // The face belongs on the stem, below the cap's edge at cy - bh * 0.05.
        eyeY = cy + bh * 0.35;
        faceX = cx - bw * 0.12;
        break;
      }
      case 6: {  // ghost: a sheet with a wavy hem and a trailing tip
        cairo_move_to(cr, cx - bw * 0.9, cy + bh * 0.5);
        cairo_curve_to(cr, cx - bw * 1.05, cy - bh * 1.4, cx + bw * 1.0, cy - bh * 1.4,
                       cx + bw * 0.9, cy + bh * 0.2);
        cairo_curve_to(cr, cx + bw * 1.0, cy + bh * 0.8, cx + bw * 1.2, cy + bh * 0.9,
                       cx + bw * 1.25, cy + bh * 1.1);
        // The hem runs from right to left in four waves of 0.45 * bw. Together they cover 1.8 *
        // bw, from +0.9 to exactly the starting x of -0.9, so the closing line is vertical.
        // Changing the number of waves means changing their width too.
        for (int z = 0; z < 4; ++z) {
          double x1 = cx + bw * 0.9 - (z + 0.5) * bw * 0.45,
                 x2 = cx + bw * 0.9 - (z + 1) * bw * 0.45;
          // In the step the notches between the points rise from 0.85 to 0.75 * bh, so the hem
          // ripples while its points stay at 1.05 * bh.
          cairo_line_to(cr, x1, cy + bh * (pose == '1' ? 0.75 : 0.85));
          cairo_line_to(cr, x2, cy + bh * 1.05);
        }
        cairo_close_path(cr);
        shade(cr, lighter(body, 0.25), cy - bh, cy + bh, lw);
        roundRect(cr, cx - bw * 1.15, cy - bh * 0.05, bw * 0.4, bh * 0.25, bh * 0.12);  // arm
        fillStroke(cr, lighter(body, 0.25), kInk, lw * 0.8);
        break;
      }
      default: {  // crystal: a faceted gem standing on its point
        cairo_move_to(cr, cx, floorY - s * 0.04);
        cairo_line_to(cr, cx - bw * 0.95, cy - bh * 0.2);
        cairo_line_to(cr, cx - bw * 0.5, cy - bh * 1.15);
        cairo_line_to(cr, cx + bw * 0.5, cy - bh * 1.15);
        cairo_line_to(cr, cx + bw * 0.95, cy - bh * 0.2);
        cairo_close_path(cr);
        shade(cr, body, cy - bh, floorY, lw);
        // The facet edges are two open lines in one path: one across the widest part, and one from
        // the top edge down to the point. They reuse the outline's coordinates, so a change to the
        // gem's shape has to be made here as well.
        cairo_move_to(cr, cx - bw * 0.95, cy - bh * 0.2);
        cairo_line_to(cr, cx + bw * 0.95, cy - bh * 0.2);
        cairo_move_to(cr, cx - bw * 0.2, cy - bh * 1.15);
        cairo_line_to(cr, cx - bw * 0.35, cy - bh * 0.2);
        cairo_line_to(cr, cx, floorY - s * 0.04);
        setColor(cr, darker(body, 0.4), 0.8);
        cairo_set_line_width(cr, lw * 0.6);
        cairo_stroke(cr);
        for (int f = -1; f <= 1; f += 2) {  // floating shards as arms
          polygonPath(cr, cx + f * bw * 1.12, cy + bh * 0.2, bw * 0.16, 4);
          fillStroke(cr, lighter(body, 0.3), kInk, lw * 0.7);
        }
        eyeY = cy - bh * 0.55;
        break;
      }
    }
    // A negative `extra` means no accessory. Bosses skip it because their crown takes the same
    // place.
    if (extra >= 0 && !boss)
      accessory(cr, extra, cx + bw * 0.1, cy - bh * (k == 5 ? 1.1 : 0.95), s * 0.07, lw * 0.7);
    double eyeR = s * (boss ? 0.042 : 0.05), gap = bw * (k == 4 ? 0.25 : 0.3);
    if (boss && pose != 'a') {  // angry brows
      for (int f = -1; f <= 1; f += 2) {
        // The outer end of a brow is 2.2 eye radii above the eye and the inner end 1.4, so both
        // slope down towards the middle. The test on f swaps the ends for the other side.
        cairo_move_to(cr, faceX + f * gap - eyeR * 1.3, eyeY - eyeR * (f < 0 ? 2.2 : 1.4));
        cairo_line_to(cr, faceX + f * gap + eyeR * 1.3, eyeY - eyeR * (f < 0 ? 1.4 : 2.2));
      }
      setColor(cr, kInk);
      cairo_set_line_width(cr, lw * 1.1);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
    }
    eyes(cr, faceX, eyeY, gap, eyeR, pose == 'a' ? 'x' : 'o', -1);
    // The mouth is placed from the eyes, so it follows whatever position the switch chose for the
    // face.
    double my = eyeY + eyeR * 2.2, mx = faceX - gap * 0.2;
    setColor(cr, kInk);
    cairo_set_line_width(cr, lw * 0.8);
    if (pose == 'a') {
      ellipse(cr, mx, my + eyeR * 0.4, eyeR * 0.8, eyeR);
      cairo_fill(cr);
    } else if (boss) {  // a grin with fangs
      cairo_move_to(cr, mx - gap * 0.9, my);
      cairo_curve_to(cr, mx - gap * 0.4, my + eyeR * 1.6, mx + gap * 0.4, my + eyeR * 1.6,
                     mx + gap * 0.9, my);
      cairo_close_path(cr);
      fillStroke(cr, rgb(120, 20, 40), kInk, lw * 0.8);
      for (int f = -1; f <= 1; f += 2) {
        cairo_move_to(cr, mx + f * gap * 0.45 - eyeR * 0.35, my + eyeR * 0.2);
        cairo_line_to(cr, mx + f * gap * 0.45, my + eyeR * 1.0);
        cairo_line_to(cr, mx + f * gap * 0.45 + eyeR * 0.35, my + eyeR * 0.3);
        cairo_close_path(cr);
        fillStroke(cr, {1, 1, 1}, kInk, lw * 0.4);
      }
    } else {
      // With y pointing down, the angles from 0 to pi form the lower half of the circle, which
      // makes a smile. Stopping 0.3 short at both ends keeps it from becoming a full half circle.
      cairo_arc(cr, mx, my - eyeR * 0.5, eyeR * 0.9, 0.3, M_PI - 0.3);
      cairo_stroke(cr);
    }
    if (boss) {  // horns and a crown
      // The height where horns and crown sit follows the outline: the mushroom's cap and the
      // slime's dome reach higher than the other bodies.
      double top = k == 5 ? cy - bh * 1.2 : k == 0 ? cy - bh * 1.05 : cy - bh * 0.95;
      for (int f = -1; f <= 1; f += 2) {
        double hx = cx + f * bw * 0.55;
        cairo_move_to(cr, hx - bw * 0.14, top + bh * 0.15);
        // The horn's base is as wide on both sides, while the bend is multiplied by f, so the tips
        // spread outward to 0.55 + 0.45 = 1.0 * bw from the centre.
        cairo_curve_to(cr, hx + f * bw * 0.05, top - bh * 0.2, hx + f * bw * 0.35, top - bh * 0.5,
                       hx + f * bw * 0.45, top - bh * 0.75);
        cairo_curve_to(cr, hx + f * bw * 0.2, top - bh * 0.35, hx + bw * 0.1, top - bh * 0.1,
                       hx + bw * 0.14, top + bh * 0.2);
        cairo_close_path(cr);
        fillStroke(cr, rgb(245, 235, 215), kInk, lw * 0.8);
      }
      double cxw = bw * 0.34, ct = top - bh * 0.55;
      cairo_move_to(cr, cx - cxw, top + bh * 0.02);
      cairo_line_to(cr, cx - cxw, ct);
      cairo_line_to(cr, cx - cxw * 0.45, ct + bh * 0.22);
      cairo_line_to(cr, cx, ct - bh * 0.08);
      cairo_line_to(cr, cx + cxw * 0.45, ct + bh * 0.22);
      cairo_line_to(cr, cx + cxw, ct);
      cairo_line_to(cr, cx + cxw, top + bh * 0.02);
      cairo_close_path(cr);
      fillStroke(cr, kGold, kInk, lw * 0.8);
      ellipse(cr, cx, top - bh * 0.12, bw * 0.06, bw * 0.06);
      fillStroke(cr, rgb(230, 40, 80), kInk, lw * 0.4);
    }
    stamp(cr, label, cx, cy + bh * 0.55, s * (boss ? 0.13 : 0.16));
    // Ends the tilt but keeps the cell margin, so the impact star stands upright on the left, the
    // side the monster faces. The last restore then gives the caller its context back unchanged.
    cairo_restore(cr);
    if (pose == 'a')  // impact star on the side that was hit
      sparkle(cr, cx - bw * 0.95, cy - bh * 0.7, s * 0.1, {1, 0.95, 0.4});
    cairo_restore(cr);
  };
}

// A separate drawing that shares nothing with creature() but the pose letters. The hit pose
// changes only the fur and the eyes; there is no tilt. Most outlines have fixed widths, so they do
// not grow with the cell as the ones in creature() do.
Painter catBoss(char pose) {
  return [=](cairo_t* cr, double w, double h) {
    Rgb fur = pose == 'a' ? rgb(255, 230, 200) : rgb(245, 170, 80);
    double s = std::min(w, h), cx = w / 2;
    // Everything above the shadow is placed from cy, so this small shift moves the whole cat: down
    // by 2% of the cell in '1', up by 2% in '2'.
    double bob = pose == '1' ? s * 0.02 : pose == '2' ? -s * 0.02 : 0;
    double cy = h * 0.58 + bob;
    ellipse(cr, cx, h - 8, s * 0.35, s * 0.05);
    setColor(cr, {0, 0, 0}, 0.25);
    cairo_fill(cr);
    // Tail behind, on the right: the cat faces left.
    cairo_move_to(cr, cx + s * 0.28, cy + s * 0.2);
    // The tail is stroked wide in ink and then narrower in fur to get an outline. Its root lies
    // inside the body ellipse painted next, which hides the round end.
    cairo_curve_to(cr, cx + s * 0.46, cy, cx + s * 0.44, cy - s * 0.3, cx + s * 0.34,
                   cy - s * 0.25);
    setColor(cr, kInk);
    cairo_set_line_width(cr, s * 0.07);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    setColor(cr, fur);
    cairo_set_line_width(cr, s * 0.045);
    cairo_stroke(cr);
    ellipse(cr, cx, cy + s * 0.12, s * 0.33, s * 0.25);
    fillStroke(cr, fur, kInk, 4);
    ellipse(cr, cx - s * 0.02, cy + s * 0.2, s * 0.18, s * 0.13);  // belly
    setColor(cr, lighter(fur, 0.6));
    cairo_fill(cr);
    for (int f = -1; f <= 1; f += 2) {  // ears
      // The ears are centred on cx - s * 0.03, like the head that is painted after them and covers
      // their base.
      cairo_move_to(cr, cx + f * s * 0.28 - s * 0.03, cy - s * 0.1);
      cairo_line_to(cr, cx + f * s * 0.3 - s * 0.03, cy - s * 0.42);
      cairo_line_to(cr, cx + f * s * 0.08 - s * 0.03, cy - s * 0.26);
      cairo_close_path(cr);
      fillStroke(cr, fur, kInk, 4);
    }
    ellipse(cr, cx - s * 0.03, cy - s * 0.08, s * 0.3, s * 0.22);
    fillStroke(cr, fur, kInk, 4);
    for (int st = 0; st < 3; ++st) {  // stripes
      // The stripes start 0.06 apart and end 0.04 apart, so they converge downward around the
      // middle one, which stays on the head's centre line at -0.03.
      cairo_move_to(cr, cx - s * 0.09 + st * s * 0.06, cy - s * 0.29);
      cairo_line_to(cr, cx - s * 0.07 + st * s * 0.04, cy - s * 0.2);
      setColor(cr, darker(fur, 0.35));
      cairo_set_line_width(cr, 4);
      cairo_stroke(cr);
    }
    eyes(cr, cx - s * 0.07, cy - s * 0.1, s * 0.11, s * 0.045, pose == 'a' ? 'x' : 'o', -1);
    double mx = cx - s * 0.08;
    setColor(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, mx - s * 0.05, cy + s * 0.02);
    // Two mirrored curves meet at (mx, cy) and form the double curve of a cat's mouth in one
    // stroke.
    cairo_curve_to(cr, mx - s * 0.02, cy + s * 0.05, mx, cy + s * 0.02, mx, cy);
    cairo_curve_to(cr, mx, cy + s * 0.02, mx + s * 0.02, cy + s * 0.05, mx + s * 0.05,
                   cy + s * 0.02);
    cairo_stroke(cr);
    for (int f = -1; f <= 1; f += 2)  // whiskers
      for (int k = 0; k < 2; ++k) {
        // The inner ends are 0.03 apart and the outer ends 0.05, so the whiskers fan out. All four
        // lines gather in one path and are stroked once after the loops.
        cairo_move_to(cr, mx + f * s * 0.09, cy + k * s * 0.03);
        cairo_line_to(cr, mx + f * s * 0.25, cy - s * 0.02 + k * s * 0.05);
      }
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // A golden collar with a bell and a crown: the cat is a boss.
    roundRect(cr, cx - s * 0.2, cy + s * 0.1, s * 0.36, s * 0.05, s * 0.02);
    fillStroke(cr, rgb(220, 40, 60), kInk, 2);
    ellipse(cr, cx - s * 0.03, cy + s * 0.17, s * 0.035, s * 0.035);
    fillStroke(cr, kGold, kInk, 2);
    starPath(cr, cx - s * 0.03, cy - s * 0.38, s * 0.08, s * 0.035, 5);
    fillStroke(cr, kGold, kInk, 2);
    stamp(cr, "CAT", cx, cy + s * 0.24, s * 0.1);
  };
}

Painter feverMob(char pose) {
  return [=](cairo_t* cr, double w, double h) {
    // A golden gem monster, sparkling: fever time's treasure.
    creature(7, rgb(255, 205, 40), pose, "F", false, -1)(cr, w, h);
    // Measured on the whole cell: the inner painter has restored its margin and tilt by now, so
    // the two sparkles stay put while the gem squashes or leans.
    double s = std::min(w, h);
    sparkle(cr, w * 0.78, h * 0.25, s * 0.08, {1, 1, 0.7});
    sparkle(cr, w * 0.2, h * 0.45, s * 0.06, {1, 1, 0.7});
  };
}

// Summoned allies run at the monsters: unlike everything else they face right.
Painter summon(int n, int frame) {
  return [=](cairo_t* cr, double w, double h) {
    // Summons 0, 1 and 2 get the hues 200, 250 and 300.
    Rgb c = hsv(200 + n * 50, 0.55, 0.95);
    cairo_save(cr);
    // Moving by w and then scaling x by -1 maps x to w - x, which turns the left-facing creature
    // to the right within the same cell.
    cairo_translate(cr, w, 0);
    cairo_scale(cr, -1, 1);
    // Number 0 is a beast, 1 a bat, and any other number an urchin. A nonzero frame selects the
    // walking step.
    creature(n == 0 ? 1 : n == 1 ? 4 : 3, c, frame ? '1' : '0', "", false, -1)(cr, w, h);
    ellipse(cr, w / 2, h * 0.12, w * 0.2, h * 0.05);  // a halo: it is on the hero's side
    setColor(cr, kGold);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Stamped after the restore; inside the mirrored block the text would come out reversed.
    stamp(cr, "S" + std::to_string(n), w / 2, h * 0.7, std::min(w, h) * 0.16);
  };
}

}  // namespace assetgen
