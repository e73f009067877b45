// Heroes and mercenaries on the field and in portraits, their grade overlays, fairies.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/assetgen/paint_parts.h"

namespace assetgen {

static Rgb heroColor(int n) {
  // Steps of the golden angle keep neighbouring numbers far apart in hue: 0, 137.5, 275, then
  // 412.5, which is 52.5 on the wheel. The cape below adds 180 to the same hue to get the opposite
  // colour.
  return hsv(n * 137.508, 0.62, 0.93);
}

// Drawn facing right; field pictures mirror it (see hero()). Each avatar mixes a tunic colour,
// a hair colour and style, a headgear and sometimes a cape, so 63 of them stay apart.
static void drawHeroBody(cairo_t* cr, double w, double h, int n, int pose, bool portrait) {
  // Rows are red, green and blue from 0 to 255. The row counts have to agree with the remainders
  // taken below, six for hair and three for skin, and n must not be negative or the index would be
  // too.
  static const int kHair[6][3] = {{60, 45, 40},  {140, 85, 40},   {245, 205, 90},
                                  {210, 70, 40}, {225, 225, 235}, {70, 110, 210}};
  static const int kSkinTone[3][3] = {{255, 222, 190}, {240, 195, 150}, {200, 145, 105}};
  Rgb c = heroColor(n);
  // The traits use different divisors so that they do not repeat in step. Hero 17, for example,
  // gets hair 17 % 6 = 5, skin (17 / 6) % 3 = 2, style 17 % 4 = 1, gear (17 / 4) % 5 = 4, and no
  // cape because 17 % 3 is 2.
  Rgb hair = rgb(kHair[n % 6][0], kHair[n % 6][1], kHair[n % 6][2]);
  Rgb skin = rgb(kSkinTone[(n / 6) % 3][0], kSkinTone[(n / 6) % 3][1], kSkinTone[(n / 6) % 3][2]);
  // Body type from the data tables: 1 is tall and narrow, 2 is wide, and 0 is the round one. It
  // also decides the weapon further down.
  int type = tables().heroType[n % 63];
  int style = n % 4, gear = (n / 4) % 5;
  bool cape = n % 3 == 0;
  double s = std::min(w, h);
  // The strike leans forward; the blade stays inside the picture.
  double lean = (!portrait && pose == 2) ? s * 0.06 : 0;
  // The strike starts further left to make room for the blade. With s = 100 and type 0, cx is 42
  // and the hand is at 42 + 6 + 13.6 = 61.6; the blade of 34, turned by 1.05, then ends near 91.
  // Without the shift it would end near 99, at the very edge.
  double cx = w / 2 - (pose == 2 && !portrait ? s * 0.08 : 0);
  double headR = portrait ? s * 0.26 : s * 0.16;
  double headY = portrait ? h * 0.40 : h * 0.33;
  double lw = std::max(2.0, s * 0.025);
  double tw = s * (type == 2 ? 0.2 : type == 1 ? 0.14 : 0.17), th = s * (type == 1 ? 0.2 : 0.17);
  // In a portrait the torso sits so low that just its upper part shows; the caller's clip cuts off
  // the rest.
  double ty = portrait ? h * 0.86 : h * 0.62;
  if (!portrait) {
    // The shadow and the legs are placed from w / 2, not from cx, so the feet stay planted while
    // the upper body shifts in the strike.
    ellipse(cr, w / 2, h - 5, s * 0.25, s * 0.04);
    setColor(cr, {0, 0, 0}, 0.25);
    cairo_fill(cr);
  }
  if (cape) {
    // Painted first so the torso covers its upper edge. It spreads to the left, which is behind a
    // hero who faces right, and in a portrait it runs down to the bottom of the cell.
    cairo_move_to(cr, cx + lean - tw * 0.6, ty - th);
    cairo_curve_to(cr, cx - tw * 1.6, ty, cx - tw * 1.7, ty + th * 1.2, cx - tw * 1.5,
                   portrait ? h : h * 0.9);
    cairo_line_to(cr, cx + tw * 0.3, portrait ? h : h * 0.86);
    cairo_close_path(cr);
    fillStroke(cr, hsv(n * 137.508 + 180, 0.55, 0.7), kInk, lw);
  }
  if (!portrait) {
    for (int f = -1; f <= 1; f += 2) {  // legs: apart in the strike
      double dx = f * s * (pose == 2 ? 0.12 : 0.08);
      roundRect(cr, w / 2 + dx - s * 0.045, h * 0.76, s * 0.09, h * 0.22 - 5, 3);
      fillStroke(cr, darker(c, 0.5), kInk, lw * 0.8);
    }
  }
  // Torso: round, tall or wide by body type, with a belt.
  cairo_save(cr);
  // The lean is applied here as a translation for the torso and belt together. The hand and the
  // head add it to their own coordinates instead, so it must be undone before they are drawn.
  cairo_translate(cr, lean, 0);
  if (type == 0)
    ellipse(cr, cx, ty, tw, th);
  else
    roundRect(cr, cx - tw, ty - th, tw * 2, th * 2, s * 0.05);
  fillStroke(cr, c, kInk, lw);
  cairo_rectangle(cr, cx - tw * 0.95, ty + th * 0.25, tw * 1.9, th * 0.22);
  setColor(cr, darker(c, 0.45));
  cairo_fill(cr);
  cairo_restore(cr);
  // Weapon in the front hand: idle held up, strike swung forward and down.
  double hx = cx + lean + (pose == 2 ? tw * 0.8 : tw + s * 0.03), hy = ty + th * 0.1;
  double reach = s * (type == 1 ? 0.4 : 0.34);
  if (!portrait) {
    cairo_save(cr);
    // The hand becomes the origin and the weapon is built straight up along negative y, so the
    // rotation swings it around the grip: -0.3 tips it slightly back, 1.05 (about 60 degrees)
    // brings it forward and down.
    cairo_translate(cr, hx, hy);
    cairo_rotate(cr, pose == 2 ? 1.05 : -0.3);
    // The shaft stops s * 0.05 short of the hand, and the golden guard drawn below, from -0.07 to
    // -0.042, covers its lower end.
    roundRect(cr, -s * 0.022, -reach, s * 0.044, reach - s * 0.05, 2);
    fillStroke(cr, type == 2 ? rgb(150, 110, 70) : kSilver, kInk, lw * 0.8);
    // Type 2 gets a block head on a brown shaft and type 1 a triangular tip; type 0 keeps the
    // plain blade.
    if (type == 2) {
      roundRect(cr, -s * 0.08, -reach - s * 0.04, s * 0.16, s * 0.1, 3);
      fillStroke(cr, rgb(120, 120, 130), kInk, lw * 0.8);
    } else if (type == 1) {
      polygonPath(cr, 0, -reach - s * 0.02, s * 0.045, 3);
      fillStroke(cr, kSilver, kInk, lw * 0.8);
    }
    roundRect(cr, -s * 0.055, -s * 0.07, s * 0.11, s * 0.028, 1);
    fillStroke(cr, kGold, kInk, lw * 0.6);
    cairo_restore(cr);
    if (pose == 2) {  // swing arc
      // The arc is drawn after the rotation has been undone, so its angles count from the x axis.
      // The blade points at 1.05 - 1.57 = -0.52 in those terms, inside the sweep from -1.35 to
      // 0.25, so the trail shows on both sides of it.
      cairo_arc(cr, hx, hy, s * 0.28, -1.35, 0.25);
      setColor(cr, {1, 1, 1}, 0.85);
      cairo_set_line_width(cr, s * 0.035);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
    }
    // Painted after the weapon and the arc so that the hand closes over the grip.
    ellipse(cr, hx, hy, s * 0.035, s * 0.035);  // fist
    fillStroke(cr, skin, kInk, lw * 0.6);
  }
  // Head, hair, headgear.
  double hcx = cx + lean * 1.3;
  if (style == 1) {  // long hair falls behind the head
    // Set off to the left, the back of a head that faces right. It must come before the head,
    // which covers the front part.
    roundRect(cr, hcx - headR * 1.1, headY - headR * 0.6, headR * 1.6, headR * 1.9, headR * 0.5);
    fillStroke(cr, hair, kInk, lw);
  } else if (style == 2) {  // ponytail
    ellipse(cr, hcx - headR * 1.1, headY - headR * 0.1, headR * 0.35, headR * 0.6);
    fillStroke(cr, hair, kInk, lw);
  }
  ellipse(cr, hcx, headY, headR, headR);
  fillStroke(cr, skin, kInk, lw);
  if (style == 0) {  // spiky
    cairo_move_to(cr, hcx - headR * 1.05, headY);
    for (int i = 0; i < 5; ++i) {
      // The angles go from pi to 2 * pi, over the top of the head from left to right. Each step
      // sets a spike at 1.35 radii, 0.3 before the angle, and then a valley at 0.95 radii on it.
      // The closing line makes the straight hairline, and the eyes are painted later on top.
      double a = M_PI * (1.0 + i / 4.0);
      cairo_line_to(cr, hcx + std::cos(a - 0.3) * headR * 1.35,
                    headY + std::sin(a - 0.3) * headR * 1.35);
      cairo_line_to(cr, hcx + std::cos(a) * headR * 0.95, headY + std::sin(a) * headR * 0.95);
    }
    cairo_close_path(cr);
    fillStroke(cr, hair, kInk, lw);
  } else if (style != 3) {
    cairo_arc(cr, hcx, headY, headR * 1.02, M_PI * 1.0, M_PI * 1.95);
    cairo_curve_to(cr, hcx + headR * 0.4, headY - headR * 0.4, hcx - headR * 0.5,
                   headY - headR * 0.3, hcx - headR * 1.02, headY + headR * 0.1);
    cairo_close_path(cr);
    fillStroke(cr, hair, kInk, lw);
  }
  // Headgear comes after the hair so that it covers it. Gear 0 falls to the default and leaves the
  // head bare.
  switch (gear) {
    case 1:  // headband with tails
      cairo_rectangle(cr, hcx - headR, headY - headR * 0.45, headR * 2, headR * 0.25);
      fillStroke(cr, rgb(230, 50, 60), kInk, lw * 0.7);
      cairo_move_to(cr, hcx - headR, headY - headR * 0.35);
      cairo_line_to(cr, hcx - headR * 1.6, headY - headR * 0.1);
      cairo_line_to(cr, hcx - headR * 1.5, headY + headR * 0.15);
      cairo_close_path(cr);
      fillStroke(cr, rgb(230, 50, 60), kInk, lw * 0.7);
      break;
    case 2:  // horned helmet
      // A radius of 1.06 is just larger than the 1.02 of the hair cap, so the helmet hides smooth
      // hair completely, while the spikes of style 0 reach beyond it.
      cairo_arc(cr, hcx, headY, headR * 1.06, M_PI, 2 * M_PI);
      cairo_close_path(cr);
      fillStroke(cr, kSilver, kInk, lw);
      for (int f = -1; f <= 1; f += 2) {
        cairo_move_to(cr, hcx + f * headR * 0.75, headY - headR * 0.6);
        cairo_line_to(cr, hcx + f * headR * 1.2, headY - headR * 1.4);
        cairo_line_to(cr, hcx + f * headR * 0.4, headY - headR * 0.9);
        cairo_close_path(cr);
        fillStroke(cr, rgb(245, 240, 220), kInk, lw * 0.7);
      }
      break;
    case 3:  // pointed hat
      cairo_move_to(cr, hcx - headR * 1.3, headY - headR * 0.5);
      cairo_line_to(cr, hcx + headR * 1.3, headY - headR * 0.5);
      // The tip reaches two head radii up. On the field in a 100 by 100 cell that is 33 - 32 = 1,
      // just inside the top, so a taller hat would be cut off. In a portrait it does pass the top,
      // and the round clip trims it.
      cairo_line_to(cr, hcx - headR * 0.3, headY - headR * 2.0);
      cairo_close_path(cr);
      fillStroke(cr, darker(c, 0.25), kInk, lw);
      break;
    case 4:  // feathered cap
      cairo_arc(cr, hcx, headY - headR * 0.2, headR * 0.95, M_PI, 2 * M_PI);
      cairo_close_path(cr);
      fillStroke(cr, lighter(c, 0.3), kInk, lw);
      ellipse(cr, hcx - headR * 0.7, headY - headR * 1.15, headR * 0.2, headR * 0.55);
      fillStroke(cr, rgb(250, 250, 240), kInk, lw * 0.7);
      break;
    default:
      break;
  }
  // The face is shifted right and the pupils look right, the direction of drawing; the mirror in
  // hero() turns both left. Pose 1 is the blink.
  eyes(cr, hcx + headR * 0.25, headY + headR * 0.2, headR * 0.36, headR * 0.15,
       pose == 1 ? '-' : 'o', 1);
  setColor(cr, kInk);
  cairo_set_line_width(cr, lw * 0.7);
  if (pose == 2) {  // a shout
    ellipse(cr, hcx + headR * 0.35, headY + headR * 0.62, headR * 0.14, headR * 0.12);
    cairo_fill(cr);
  } else {
    cairo_arc(cr, hcx + headR * 0.3, headY + headR * 0.5, headR * 0.18, 0.3, M_PI - 0.3);
    cairo_stroke(cr);
  }
}

static void drawOverlay(cairo_t* cr, double w, double h, char overlay, bool portrait) {
  // Paints just the grade decoration, without the unit. The callers use the same transform for it
  // as for the body, so the overlay picture lines up when laid over the unit's picture. A letter
  // other than 'm' or 'c' draws nothing.
  double s = std::min(w, h);
  auto frameOrRing = [&](Rgb c, double width) {
    if (portrait) {  // portraits get a frame, field units a ring at their feet
      roundRect(cr, 4, 4, w - 8, h - 8, s * 0.2);
    } else {
      // The unit circle is flattened into an ellipse by the scale, and the scale is undone before
      // the stroke. Stroking inside it would squeeze the line too and make it much thinner at the
      // front and back than at the sides.
      cairo_save(cr);
      cairo_translate(cr, w / 2, h - s * 0.1);
      cairo_scale(cr, s * 0.36, s * 0.06);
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
    // The outline goes up the left side and over three points, the middle one s * 0.02 higher than
    // the others, with valleys at s * 0.06 between them.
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

// Field heroes face left: the battle flips them when they jump right.
Painter hero(int n, int pose, char overlay) {
  // With an overlay letter the picture holds the decoration alone; with 0 it holds the hero alone.
  // The two are never painted together here.
  return [=](cairo_t* cr, double w, double h) {
    cairo_save(cr);
    // A small margin keeps every stroke inside the cell.
    cairo_translate(cr, w * 0.97, h * 0.03);
    // Together with the translation this maps x to 0.97 * w - 0.94 * x: the left edge lands at
    // 0.97 * w and the right edge at 0.03 * w. That mirrors the figure and leaves 3% free on both
    // sides in one step.
    cairo_scale(cr, -0.94, 0.94);
    if (overlay)
      drawOverlay(cr, w, h, overlay, false);
    else
      drawHeroBody(cr, w, h, n, pose, false);
    cairo_restore(cr);
    // After the restore, so the digits are not mirrored. Overlays carry no number.
    if (!overlay) stamp(cr, num2(n), w / 2, h * 0.62, std::min(w, h) * 0.12);
  };
}

Painter heroPortrait(int n, int pose, char overlay) {
  return [=](cairo_t* cr, double w, double h) {
    if (overlay) {
      drawOverlay(cr, w, h, overlay, true);
      return;
    }
    // On a clear ground (the cell's well is its own picture): tinted black, the bust stays a
    // silhouette rather than a disc.
    cairo_save(cr);
    ellipse(cr, w / 2, h / 2, w / 2 - 4, h / 2 - 4);
    cairo_clip(cr);
    drawHeroBody(cr, w, h, n, pose, true);
    cairo_restore(cr);
  };
}

static Rgb armourColor(int m, int a) {
  // The 72 per class spreads five classes around the colour wheel, and the armour number shifts
  // the hue, the saturation in a cycle of three and the brightness in a cycle of four. Class 1
  // with armour 5 gets hue 72 + 115 = 187, saturation 0.75 and brightness 0.87.
  return hsv(m * 72 + a * 23.0, 0.45 + (a % 3) * 0.15, 0.95 - (a % 4) * 0.08);
}

// Drawn facing right; the field picture is mirrored (see mercenary()). Five classes with their own
// outline: 0 knight (plumed helmet, sword and shield), 1 archer (hood and bow), 2 mage (hat and
// staff, floating on a cloud), 3 automaton (boxy, antenna, spring legs), 4 winged beast. The two
// frames are the two steps of its walk (or the two beats of its wings).
static void drawMercBody(cairo_t* cr, double w, double h, int m, int a, int frame, bool portrait) {
  Rgb c = armourColor(m, a);
  double s = std::min(w, h), cx = w / 2, lw = std::max(2.0, s * 0.025);
  int f1 = frame == 1 ? 1 : -1;  // which foot is forward
  // Frame 1 lifts the body a little. The offset goes into headY and ty, so whatever is placed from
  // those rises together, while the shadow and the legs keep their own heights and stay down.
  double bob = (frame == 1 ? -s * (portrait ? 0.015 : 0.03) : 0);
  double headR = portrait ? s * 0.24 : s * 0.15, headY = (portrait ? h * 0.42 : h * 0.33) + bob;
  double ty = (portrait ? h * 0.86 : h * 0.6) + bob;
  bool flyer = m == 2 || m == 4;
  if (!portrait) {
    ellipse(cr, cx, h - 5, s * (flyer ? 0.18 : 0.25), s * 0.04);
    setColor(cr, {0, 0, 0}, 0.22);
    cairo_fill(cr);
    if (m == 2) {  // the mage's cloud, puffing differently each beat
      for (int i = 0; i < 3; ++i) {
        // The sum of index and frame alternates the sizes: 0.08, 0.105, 0.08 in frame 0 and 0.105,
        // 0.08, 0.105 in frame 1.
        double px = cx + (i - 1) * s * 0.13, r = s * (0.08 + ((i + frame) % 2) * 0.025);
        ellipse(cr, px, h * 0.84, r * 1.3, r);
        fillStroke(cr, rgb(245, 248, 255), rgb(150, 160, 190), lw * 0.7);
      }
    } else if (m == 4) {  // tucked paws
      for (int f = -1; f <= 1; f += 2) {
        ellipse(cr, cx + f * s * 0.08, h * 0.8 + (f == f1 ? -s * 0.03 : 0), s * 0.05, s * 0.04);
        fillStroke(cr, darker(c, 0.35), kInk, lw * 0.7);
      }
    } else if (m == 3) {  // spring legs: one squeezed, one stretched
      for (int f = -1; f <= 1; f += 2) {
        // The forward leg ends s * 0.05 higher. The zigzag has six parts at whatever length
        // results, so that spring looks squeezed and the other stretched, with the foot plate
        // following its end.
        double top = h * 0.72, bottom = h - 6 - (f == f1 ? s * 0.05 : 0);
        cairo_move_to(cr, cx + f * s * 0.09, top);
        for (int k = 1; k <= 6; ++k)
          cairo_line_to(cr, cx + f * s * 0.09 + (k % 2 ? s * 0.04 : -s * 0.04),
                        top + (bottom - top) * k / 6.0);
        setColor(cr, kInk);
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
        roundRect(cr, cx + f * s * 0.09 - s * 0.06, bottom - s * 0.03, s * 0.12, s * 0.04, 2);
        fillStroke(cr, rgb(120, 125, 140), kInk, lw * 0.6);
      }
    } else {  // striding legs
      for (int f = -1; f <= 1; f += 2) {
        double step = (f == f1 ? 1 : -1) * s * 0.07;
        cairo_save(cr);
        cairo_translate(cr, cx + f * s * 0.05, h * 0.74);
        // The leg hangs from the hip, which is now the origin. The cell size cancels out, so the
        // angle is 0.07 / 0.3 or about 0.23 either way. The sign is negative because a negative
        // turn moves a hanging foot to the right, which is forward.
        cairo_rotate(cr, -step / (s * 0.3));
        roundRect(cr, -s * 0.045, 0, s * 0.09, h * 0.26 - 6, 3);
        fillStroke(cr, darker(c, 0.5), kInk, lw * 0.8);
        cairo_restore(cr);
      }
    }
  }
  double swing = f1 * 0.35;   // arms swing opposite to the legs
  if (m == 4 && !portrait) {  // wings behind, up on one beat and down on the other
    for (int f = -1; f <= 1; f += 2) {
      // Sets the height of the wing's bend and tip. At 0.9 the tip is about 0.34 * s above the
      // torso's centre; at -0.2 it drops just below it. The down beat is frame 1, in which the
      // body also rises.
      double up = frame == 1 ? -0.2 : 0.9;
      cairo_move_to(cr, cx + f * s * 0.1, ty - s * 0.1);
      cairo_curve_to(cr, cx + f * s * 0.3, ty - s * (0.15 + 0.25 * up), cx + f * s * 0.38,
                     ty - s * (0.1 + 0.3 * up), cx + f * s * 0.4, ty - s * (0.05 + 0.32 * up));
      cairo_curve_to(cr, cx + f * s * 0.34, ty, cx + f * s * 0.25, ty + s * 0.05, cx + f * s * 0.1,
                     ty + s * 0.02);
      cairo_close_path(cr);
      fillStroke(cr, lighter(c, 0.35), kInk, lw);
    }
  }
  if (m == 1 && !portrait) {  // quiver on the back
    // On the left, behind an archer who faces right, and painted before the torso, which covers
    // part of it.
    roundRect(cr, cx - s * 0.22, ty - s * 0.22, s * 0.1, s * 0.26, 3);
    fillStroke(cr, rgb(150, 100, 60), kInk, lw * 0.7);
  }
  // Torso carries the armour and its type's emblem.
  if (m == 3)
    roundRect(cr, cx - s * 0.19, ty - s * 0.17, s * 0.38, s * 0.32, s * 0.03);
  else if (m == 2)  // robe
    cairo_move_to(cr, cx - s * 0.1, ty - s * 0.17), cairo_line_to(cr, cx + s * 0.1, ty - s * 0.17),
        cairo_line_to(cr, cx + s * 0.2, ty + s * 0.2),
        cairo_line_to(cr, cx - s * 0.2, ty + s * 0.2), cairo_close_path(cr);
  else
    roundRect(cr, cx - s * 0.16, ty - s * 0.17, s * 0.32, s * 0.32, s * 0.08);
  // The branches above only lay down a path; this one call fills and inks whichever was chosen, so
  // a new class needs to leave a complete path as well.
  fillStroke(cr, c, kInk, lw);
  {
    static const Shape typeShapes[] = {Shape::Circle, Shape::Shield,  Shape::Star,
                                       Shape::Heart,  Shape::Diamond, Shape::Hex};
    // The remainders keep the lookup inside the 5 by 15 table. The value then picks one of the six
    // shapes above and a hue 60 degrees apart, so the table may hold only 0 to 5.
    int t = tables().armourType[m % 5][a % 15];
    double is = s * 0.15;
    cairo_save(cr);
    // The icon is painted in a box that starts at the origin, so the origin moves to the box's
    // upper left corner, half its size from the torso's middle.
    cairo_translate(cr, cx - is / 2, ty - s * 0.01 - is / 2);
    icon(typeShapes[t], hsv(t * 60 + 10, 0.6, 0.9))(cr, is, is);
    cairo_restore(cr);
  }
  // Front arm and what it holds.
  if (!portrait) {
    double hx = cx + s * 0.18, hy = ty;
    cairo_save(cr);
    // The hand becomes the origin for all five classes. What they hold is built around it, so the
    // rotations turn around the grip, and each class takes as much of the swing as suits it: the
    // sword goes from 0.15 to 0.85, the bow moves by only about 0.1.
    cairo_translate(cr, hx, hy);
    switch (m) {
      case 0:  // sword held forward, shield on the body
        cairo_rotate(cr, 0.5 + swing);
        roundRect(cr, -s * 0.02, -s * 0.3, s * 0.04, s * 0.26, 2);
        fillStroke(cr, kSilver, kInk, lw * 0.7);
        roundRect(cr, -s * 0.05, -s * 0.06, s * 0.1, s * 0.025, 1);
        fillStroke(cr, kGold, kInk, lw * 0.5);
        break;
      case 1:  // bow, string drawn back on one step
        cairo_rotate(cr, swing * 0.3);
        cairo_arc(cr, 0, 0, s * 0.2, -1.2, 1.2);
        setColor(cr, kInk);
        cairo_set_line_width(cr, lw * 1.6);
        // The wood is laid over a stroke twice as wide in ink, which leaves a dark rim; the path
        // has to survive the first stroke.
        cairo_stroke_preserve(cr);
        setColor(cr, rgb(170, 110, 60));
        cairo_set_line_width(cr, lw * 0.8);
        cairo_stroke(cr);
        cairo_move_to(cr, s * 0.2 * std::cos(-1.2), s * 0.2 * std::sin(-1.2));
        // The string runs from tip to tip through this middle point. The tips are at about 0.07 *
        // s, so 0.05 leaves it nearly straight and -0.08 draws it back behind the hand.
        cairo_line_to(cr, frame == 1 ? -s * 0.08 : s * 0.05, 0);
        cairo_line_to(cr, s * 0.2 * std::cos(1.2), s * 0.2 * std::sin(1.2));
        setColor(cr, kInk);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        break;
      case 2:  // staff with a glowing orb
        cairo_rotate(cr, 0.15 + swing * 0.4);
        roundRect(cr, -s * 0.018, -s * 0.32, s * 0.036, s * 0.42, 2);
        fillStroke(cr, rgb(150, 100, 60), kInk, lw * 0.7);
        ellipse(cr, 0, -s * 0.34, s * (frame ? 0.06 : 0.05), s * (frame ? 0.06 : 0.05));
        fillStroke(cr, rgb(140, 230, 255), kInk, lw * 0.7);
        break;
      case 3:  // a drill arm
        // About 80 degrees, so the drill, built pointing up, comes out almost level and aims
        // forward.
        cairo_rotate(cr, 1.4 + swing * 0.3);
        cairo_move_to(cr, -s * 0.05, 0);
        cairo_line_to(cr, 0, -s * 0.22);
        cairo_line_to(cr, s * 0.05, 0);
        cairo_close_path(cr);
        fillStroke(cr, rgb(200, 200, 210), kInk, lw * 0.7);
        break;
      default:  // claws
        cairo_rotate(cr, 1.0 + swing);
        for (int k = -1; k <= 1; ++k) {
          cairo_move_to(cr, k * s * 0.025, 0);
          cairo_line_to(cr, k * s * 0.03, -s * 0.09);
        }
        setColor(cr, kInk);
        cairo_set_line_width(cr, lw * 0.9);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        break;
    }
    cairo_restore(cr);
    // Outside the rotated block, and after it, so the hand sits on the grip wherever the weapon
    // points.
    ellipse(cr, hx, hy, s * 0.035, s * 0.035);
    fillStroke(cr, m == 3 ? rgb(150, 155, 170) : m == 4 ? darker(c, 0.2) : kSkin, kInk, lw * 0.6);
    if (m == 0) {  // shield
      cairo_save(cr);
      // The shield comes after the torso and arm and lies in front of both.
      cairo_translate(cr, cx - s * 0.1, ty - s * 0.09);
      icon(Shape::Shield, darker(c, 0.15))(cr, s * 0.2, s * 0.22);
      cairo_restore(cr);
    }
  }
  // Head by class.
  double hcx = cx + s * 0.02;
  Rgb head = m == 3 ? rgb(170, 180, 195) : m == 4 ? lighter(c, 0.2) : kSkin;
  if (m == 4) {  // the beast's long ears go behind the head
    for (int f = -1; f <= 1; f += 2) {
      cairo_move_to(cr, hcx + f * headR * 0.5, headY - headR * 0.6);
      cairo_line_to(cr, hcx + f * headR * 0.9 - headR * 0.3, headY - headR * 1.7);
      cairo_line_to(cr, hcx + f * headR * 0.95, headY - headR * 0.2);
      cairo_close_path(cr);
      fillStroke(cr, darker(c, 0.2), kInk, lw);
    }
  }
  if (m == 3)
    roundRect(cr, hcx - headR, headY - headR, headR * 2, headR * 1.9, headR * 0.3);
  else
    ellipse(cr, hcx, headY, headR, headR);
  fillStroke(cr, head, kInk, lw);
  switch (m) {
    case 0:  // helmet with a visor slit and a plume
      // Slightly more than a half circle, so the rim drops a little below the middle of the head
      // on both sides. The eyes are painted later and stay visible on it.
      cairo_arc(cr, hcx, headY, headR * 1.06, M_PI * 0.95, M_PI * 2.05);
      cairo_close_path(cr);
      fillStroke(cr, kSilver, kInk, lw);
      cairo_move_to(cr, hcx, headY - headR * 1.05);
      // The two curves leave the top of the helmet, trail to the left and return to the same
      // point, so the plume needs no closing line.
      cairo_curve_to(cr, hcx - headR * 0.6, headY - headR * 1.8, hcx - headR * 1.4,
                     headY - headR * 1.3, hcx - headR * 1.5, headY - headR * 0.6);
      cairo_curve_to(cr, hcx - headR * 1.0, headY - headR * 1.0, hcx - headR * 0.5,
                     headY - headR * 1.1, hcx, headY - headR * 1.05);
      fillStroke(cr, rgb(230, 60, 60), kInk, lw * 0.7);
      break;
    case 1:  // hood with a point hanging back
      cairo_arc(cr, hcx, headY, headR * 1.12, M_PI * 0.85, M_PI * 2.1);
      // Joins the end of the arc at the front to a point behind the head; closing the path from
      // there back to the arc's start forms the hanging tip.
      cairo_line_to(cr, hcx - headR * 1.5, headY - headR * 0.2);
      cairo_close_path(cr);
      fillStroke(cr, darker(c, 0.35), kInk, lw);
      break;
    case 2:  // wide-brimmed pointed hat, tip bent back
      cairo_move_to(cr, hcx - headR * 1.5, headY - headR * 0.45);
      cairo_line_to(cr, hcx + headR * 1.5, headY - headR * 0.45);
      cairo_line_to(cr, hcx + headR * 0.3, headY - headR * 1.45);
      cairo_line_to(cr, hcx - headR * 0.9, headY - headR * 1.85);
      cairo_line_to(cr, hcx - headR * 0.5, headY - headR * 1.2);
      cairo_close_path(cr);
      fillStroke(cr, darker(c, 0.3), kInk, lw);
      break;
    case 3:  // antenna
      cairo_move_to(cr, hcx, headY - headR);
      cairo_line_to(cr, hcx, headY - headR * 1.6);
      setColor(cr, kInk);
      cairo_set_line_width(cr, lw);
      cairo_stroke(cr);
      ellipse(cr, hcx, headY - headR * 1.7, headR * 0.2, headR * 0.2);
      // The bulb changes between red and yellow with the frame, in portraits as well as on the
      // field.
      fillStroke(cr, frame ? rgb(255, 220, 80) : rgb(255, 80, 80), kInk, lw * 0.6);
      break;
    default:  // snout
      ellipse(cr, hcx + headR * 0.75, headY + headR * 0.35, headR * 0.4, headR * 0.3);
      fillStroke(cr, lighter(c, 0.5), kInk, lw * 0.8);
      ellipse(cr, hcx + headR * 1.05, headY + headR * 0.25, headR * 0.1, headR * 0.08);
      setColor(cr, kInk);
      cairo_fill(cr);
      break;
  }
  if (m == 3) {  // a visor of light
    roundRect(cr, hcx - headR * 0.5, headY - headR * 0.05, headR * 1.4, headR * 0.4, headR * 0.2);
    // The automaton has no eyes to close, so in portraits the visor goes dark in frame 1 as its
    // blink. On the field it stays lit in both frames, since those are steps.
    fillStroke(cr, portrait && frame == 1 ? rgb(40, 120, 150) : rgb(90, 230, 255), kInk, lw * 0.7);
  } else {
    // Portraits idle between open eyes (frame 0) and a blink (frame 1).
    eyes(cr, hcx + headR * 0.3, headY + headR * 0.15, headR * 0.34, headR * 0.15,
         portrait && frame == 1 ? '-' : 'o', 1);
  }
}

// Field mercenaries face left: the battle flips them when they run right.
Painter mercenary(int m, int a, int frame, char overlay) {
  return [=](cairo_t* cr, double w, double h) {
    cairo_save(cr);
    // A small margin keeps every stroke inside the cell.
    cairo_translate(cr, w * 0.97, h * 0.03);
    // The same mirror and 3% margin as in hero(), used for body and overlay alike so that the two
    // pictures match.
    cairo_scale(cr, -0.94, 0.94);
    if (overlay)
      drawOverlay(cr, w, h, overlay, false);
    else
      drawMercBody(cr, w, h, m, a, frame, false);
    cairo_restore(cr);
    if (!overlay)
      stamp(cr, std::string(1, char('A' + m)) + num2(a), w / 2, h * 0.66, std::min(w, h) * 0.11);
  };
}

Painter mercenaryPortrait(int m, int a, int frame, char overlay) {
  return [=](cairo_t* cr, double w, double h) {
    if (overlay) {
      drawOverlay(cr, w, h, overlay, true);
      return;
    }
    cairo_save(cr);
    roundRect(cr, 4, 4, w - 8, h - 8, w * 0.18);
    cairo_clip(cr);
    drawMercBody(cr, w, h, m, a, frame, true);
    cairo_restore(cr);
  };
}

static Rgb fairyColor(int n) {
  // Hues 60 apart give six different fairies before the wheel comes round again.
  return hsv(n * 60 + 20, 0.45, 1.0);
}

// Each fairy of the collection has its own wings and headwear, so that one not owned yet (drawn
// black) is still told apart by its outline; the field's fairy (n < 0) is the plain one.
Painter fairy(int n, int frame, double scale) {
  return [=](cairo_t* cr, double w, double h) {
    Rgb c = n < 0 ? Rgb{1, 1, 1} : fairyColor(n);
    double s = std::min(w, h) * scale, cx = w / 2, cy = h / 2;
    int kind = n < 0 ? 0 : n % 6;
    Rgb wing = {0.85, 0.95, 1.0}, wingLine = {0.5, 0.7, 0.9};
    for (int f = -1; f <= 1; f += 2) {  // wings flap between the two frames
      double wy = cy - s * (frame ? 0.05 : 0.18), wx = cx + f * s * 0.25;
      double rx = s * 0.22, ry = s * (frame ? 0.12 : 0.25);
      switch (kind) {
        case 1:  // butterfly: a big upper wing and a small lower one
          ellipse(cr, wx + f * s * 0.04, wy - s * 0.04, rx * 1.15, ry * 0.9);
          fillStroke(cr, wing, wingLine, 1.5, 0.9);
          ellipse(cr, wx - f * s * 0.02, wy + ry * 0.8, rx * 0.6, ry * 0.5);
          fillStroke(cr, wing, wingLine, 1.5, 0.9);
          break;
        case 2:  // pointed dragonfly wings
          cairo_move_to(cr, cx + f * s * 0.06, cy - s * 0.08);
          cairo_line_to(cr, cx + f * s * 0.5, wy - ry);
          cairo_line_to(cr, cx + f * s * 0.38, wy + ry * 0.4);
          cairo_close_path(cr);
          fillStroke(cr, wing, wingLine, 1.5, 0.9);
          break;
        case 3:  // leaf wings
          cairo_move_to(cr, cx + f * s * 0.06, cy - s * 0.05);
          cairo_curve_to(cr, cx + f * s * 0.2, wy - ry * 1.2, cx + f * s * 0.5, wy - ry * 0.8,
                         cx + f * s * 0.48, wy - ry * 1.1);
          cairo_curve_to(cr, cx + f * s * 0.46, wy + ry * 0.4, cx + f * s * 0.2, wy + ry * 0.5,
                         cx + f * s * 0.06, cy - s * 0.05);
          cairo_close_path(cr);
          fillStroke(cr, {0.8, 0.97, 0.82}, {0.4, 0.7, 0.45}, 1.5, 0.9);
          break;
        case 4:  // two pairs of narrow wings
          for (int k = 0; k < 2; ++k) {
            ellipse(cr, wx + f * s * 0.05, wy - ry * 0.4 + k * ry * 0.9, rx * 1.1, ry * 0.38);
            fillStroke(cr, wing, wingLine, 1.5, 0.9);
          }
          break;
        case 5:  // feathered wings of three points
          cairo_move_to(cr, cx + f * s * 0.06, cy - s * 0.06);
          for (int k = 0; k < 3; ++k) {
            cairo_line_to(cr, cx + f * s * (0.5 - k * 0.06), wy - ry + k * ry * 0.55);
            cairo_line_to(cr, cx + f * s * (0.34 - k * 0.04), wy - ry * 0.5 + k * ry * 0.55);
          }
          cairo_line_to(cr, cx + f * s * 0.1, cy + s * 0.02);
          cairo_close_path(cr);
          fillStroke(cr, {1, 1, 1}, wingLine, 1.5, 0.9);
          break;
        default:
          ellipse(cr, wx, wy, rx, ry);
          fillStroke(cr, wing, wingLine, 1.5, 0.9);
      }
    }
    ellipse(cr, cx, cy + s * 0.12, s * 0.13, s * 0.2);
    fillStroke(cr, c, kInk, 1.5);
    double hy = cy - s * 0.12, hr = s * 0.14;
    switch (n < 0 ? -1 : kind) {  // headwear, behind or over the head
      case 0:                     // a pointed hat
        cairo_move_to(cr, cx - hr * 1.1, hy - hr * 0.4);
        cairo_line_to(cr, cx + hr * 0.3, hy - hr * 2.4);
        cairo_line_to(cr, cx + hr * 1.1, hy - hr * 0.4);
        cairo_close_path(cr);
        fillStroke(cr, darker(c, 0.15), kInk, 1.5);
        break;
      case 2:  // antennae
        for (int f = -1; f <= 1; f += 2) {
          cairo_move_to(cr, cx + f * hr * 0.3, hy - hr * 0.8);
          cairo_line_to(cr, cx + f * hr * 0.9, hy - hr * 2.0);
          setColor(cr, kInk);
          cairo_set_line_width(cr, 1.5);
          cairo_stroke(cr);
          ellipse(cr, cx + f * hr * 0.9, hy - hr * 2.0, hr * 0.25, hr * 0.25);
          fillStroke(cr, c, kInk, 1.2);
        }
        break;
      case 4:  // long hair behind the head
        roundRect(cr, cx - hr * 1.25, hy - hr * 0.9, hr * 2.5, hr * 2.6, hr);
        fillStroke(cr, darker(c, 0.2), kInk, 1.5);
        break;
      default:
        break;
    }
    ellipse(cr, cx, hy, hr, hr);
    fillStroke(cr, kSkin, kInk, 1.5);
    if (n >= 0 && kind == 1) {  // a bun on top
      ellipse(cr, cx, hy - hr * 1.15, hr * 0.5, hr * 0.45);
      fillStroke(cr, darker(c, 0.2), kInk, 1.5);
    } else if (n >= 0 && kind == 3) {  // a flower crown
      for (int k = -2; k <= 2; ++k) {
        ellipse(cr, cx + k * hr * 0.45, hy - hr * 0.9 + std::abs(k) * hr * 0.15, hr * 0.24,
                hr * 0.24);
        fillStroke(cr, hsv(k * 50 + 330, 0.5, 1), kInk, 1);
      }
    } else if (n >= 0 && kind == 5) {  // a small crown
      cairo_move_to(cr, cx - hr * 0.7, hy - hr * 0.7);
      cairo_line_to(cr, cx - hr * 0.8, hy - hr * 1.6);
      cairo_line_to(cr, cx - hr * 0.3, hy - hr * 1.1);
      cairo_line_to(cr, cx, hy - hr * 1.8);
      cairo_line_to(cr, cx + hr * 0.3, hy - hr * 1.1);
      cairo_line_to(cr, cx + hr * 0.8, hy - hr * 1.6);
      cairo_line_to(cr, cx + hr * 0.7, hy - hr * 0.7);
      cairo_close_path(cr);
      fillStroke(cr, kGold, kInk, 1.2);
    }
    eyes(cr, cx, cy - s * 0.1, s * 0.05, s * 0.025, 'o');
  };
}

Painter fairyPortrait(int n) {
  return [=](cairo_t* cr, double w, double h) {
    fairy(n, 0, 0.9)(cr, w, h);
    stamp(cr, "F" + std::to_string(n), w * 0.5, h * 0.86, std::min(w, h) * 0.14);
  };
}

}  // namespace assetgen
