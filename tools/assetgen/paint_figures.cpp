// Figures of the bonus events and the story: goddess, bonus pig, the story cast.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/assetgen/paint_parts.h"

namespace assetgen {

// The goddess of the bonus event: wings beating between the two frames, long golden hair, a
// halo and a star wand; she blinks on the second frame.
Painter goddess(int frame) {
  // The capture is by value, so the returned painter carries its own copy of frame and can be run
  // after this call has ended. Sizes are fractions of the picture, but stroke widths are plain
  // units, so outlines do not thicken on a larger picture.
  return [=](cairo_t* cr, double w, double h) {
    // Widths and radii follow the shorter side while heights follow h, so round parts stay round
    // on any proportions. On a 200 by 100 picture s is 100 and cx is 100, which puts the wing
    // centres at 73 and 127.
    double s = std::min(w, h), cx = w / 2;
    for (int f = -1; f <= 1; f += 2) {
      // The beat lowers and flattens the wing. On a 100 by 100 picture it spans y 12 to 56 on
      // frame 0 and 30 to 58 on any other frame, so the top edge swings while the lower edge
      // hardly moves.
      ellipse(cr, cx + f * s * 0.27, h * (frame ? 0.44 : 0.34), s * 0.19,
              s * (frame ? 0.14 : 0.22));
      fillStroke(cr, {1, 1, 1}, {0.7, 0.75, 0.9}, 2);
    }
    // Later shapes cover earlier ones, so the hair has to come before the gown and the head to
    // stay behind them.
    roundRect(cr, cx - s * 0.17, h * 0.24, s * 0.34, h * 0.4, s * 0.12);  // hair behind
    fillStroke(cr, rgb(250, 220, 120), kInk, 2);
    // The gown runs from the left hem up to the waist, across and down the mirrored right side.
    // Closing the path draws the straight hem, so left and right offsets must be changed in pairs.
    cairo_move_to(cr, cx - s * 0.25, h * 0.92);
    cairo_curve_to(cr, cx - s * 0.2, h * 0.7, cx - s * 0.12, h * 0.5, cx - s * 0.1, h * 0.46);
    cairo_line_to(cr, cx + s * 0.1, h * 0.46);
    cairo_curve_to(cr, cx + s * 0.12, h * 0.5, cx + s * 0.2, h * 0.7, cx + s * 0.25, h * 0.92);
    cairo_close_path(cr);
    fillStroke(cr, rgb(255, 200, 220), kInk, 2);
    cairo_rectangle(cr, cx - s * 0.1, h * 0.58, s * 0.2, h * 0.03);  // sash
    setColor(cr, kGold);
    cairo_fill(cr);
    ellipse(cr, cx, h * 0.34, s * 0.14, s * 0.14);
    fillStroke(cr, kSkin, kInk, 2);
    // Cairo's y axis points down, so angles from pi to 2 pi pass over the top of the head. Closing
    // the path adds the straight lower edge. The radius is slightly larger than the head's and the
    // centre slightly higher, which hides the head outline under the fringe.
    cairo_arc(cr, cx, h * 0.33, s * 0.145, M_PI * 1.05, M_PI * 1.95);  // fringe
    cairo_close_path(cr);
    fillStroke(cr, rgb(250, 220, 120), kInk, 2);
    // The halo is stroked and never filled, so what lies behind the ring stays visible.
    ellipse(cr, cx, h * 0.14, s * 0.13, s * 0.035);
    setColor(cr, kGold);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    eyes(cr, cx, h * 0.36, s * 0.055, s * 0.022, frame ? '-' : 'o');
    cairo_move_to(cr, cx + s * 0.12, h * 0.62);  // wand
    cairo_line_to(cr, cx + s * 0.3, h * (frame ? 0.5 : 0.46));
    setColor(cr, kInk);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // The star's centre stays 0.02 h above the wand tip on both frames: 0.44 against 0.46, and
    // 0.48 against 0.5. Change the two pairs together or the star comes off the wand.
    starPath(cr, cx + s * 0.31, h * (frame ? 0.48 : 0.44), s * 0.07, s * 0.03, 5);
    fillStroke(cr, kGold, kInk, 1.5);
  };
}

// One number drives the whole picture: stage sets the size of the pig, the number of coins above
// it and the figure stamped on its side. Stage 0 gives the smallest pig with no coins.
Painter pig(int stage) {
  return [=](cairo_t* cr, double w, double h) {
    Rgb pink = rgb(255, 170, 190);
    // Each stage adds a tenth of the shorter side: stage 1 draws at 0.9 and stage 2 at full size.
    // Every later offset is a multiple of s, so the parts grow together around the fixed point cx,
    // cy.
    double s = std::min(w, h) * (0.8 + stage * 0.1), cx = w / 2, cy = h * 0.55;
    for (int f = -1; f <= 1; f += 2) {
      // The legs go down before the body so that its ellipse covers their upper ends.
      roundRect(cr, cx + f * s * 0.22 - s * 0.05, cy + s * 0.18, s * 0.1, s * 0.2, 3);
      fillStroke(cr, darker(pink, 0.1), kInk, 2);
    }
    ellipse(cr, cx, cy, s * 0.42, s * 0.32);
    fillStroke(cr, pink, kInk, 3);
    for (int f = -1; f <= 1; f += 2) {
      polygonPath(cr, cx + f * s * 0.2, cy - s * 0.3, s * 0.1, 3);
      fillStroke(cr, darker(pink, 0.1), kInk, 2);
    }
    // The snout sits right of centre and the eyes are shifted the same way, which turns the pig to
    // the right and leaves the left flank free for the number.
    ellipse(cr, cx + s * 0.25, cy + s * 0.02, s * 0.11, s * 0.08);
    fillStroke(cr, lighter(pink, 0.3), kInk, 2);
    eyes(cr, cx + s * 0.05, cy - s * 0.1, s * 0.09, s * 0.035, 'o');
    roundRect(cr, cx - s * 0.12, cy - s * 0.34, s * 0.24, s * 0.05, 2);  // coin slot
    setColor(cr, kInk);
    cairo_fill(cr);
    for (int k = 0; k < stage; ++k) {  // coins pile up as the pig is tapped
      // Coins run from left to right. At stage 2 on a 100 by 100 picture their centres are at x 20
      // and 38, both at y 10.
      ellipse(cr, cx - s * 0.3 + k * s * 0.18, cy - s * 0.45, s * 0.08, s * 0.08);
      fillStroke(cr, kGold, kInk, 2);
    }
    stamp(cr, std::to_string(stage), cx - s * 0.12, cy + s * 0.08, s * 0.2);
  };
}

// Story cast, by figure number: 0 hero, 1 inventor, 2 small winged helper, 3 goddess, 4 robot,
// 5 dark king, 6 cat, 7 villager. Layer 1 (the face) lines up with the head of layer 0.
Painter storyFigure(int n, int layer) {
  // Layer 0 paints body, clothes and head, layer 1 only the face, and any other value the emotion
  // mark. Each layer is painted without a background of its own, so the face can be laid over the
  // body.
  return [=](cairo_t* cr, double w, double h) {
    static const int kBody[8][3] = {{220, 70, 70},   {240, 240, 235}, {120, 220, 140},
                                    {255, 200, 225}, {150, 165, 185}, {70, 50, 100},
                                    {245, 170, 80},  {120, 150, 220}};
    // Numbers from 8 up wrap round, so 9 paints the inventor again. n must not be negative,
    // because the remainder would keep the sign and index before the table.
    Rgb c = rgb(kBody[n % 8][0], kBody[n % 8][1], kBody[n % 8][2]);
    // All layers take the head position from here, so they must be painted at the same w and h to
    // line up. The radius follows the width but the height follows h: at 200 by 400 the head is
    // centred at y 100 with radius 44. Headgear reaches up to 1.6 radii above that centre, so the
    // picture has to be clearly taller than wide.
    double cx = w / 2, headY = h * 0.25, headR = w * 0.22;
    int who = n % 8;
    if (layer == 0) {
      if (who == 2 || who == 3) {  // wings behind the body, clear of the picture's edges
        for (int f = -1; f <= 1; f += 2) {
          // The outer edge lies 0.28 + 0.19 = 0.47 w from the centre, leaving 0.03 w free on each
          // side.
          ellipse(cr, cx + f * w * 0.28, h * 0.5, w * 0.19, h * 0.16);
          fillStroke(cr, {0.92, 0.97, 1.0}, {0.5, 0.6, 0.8}, 3);
        }
      }
      if (who == 3) {  // long hair
        roundRect(cr, cx - headR * 1.2, headY - headR, headR * 2.4, headR * 3.2, headR);
        fillStroke(cr, rgb(250, 220, 120), kInk, 3);
      }
      double shoulder = who == 2 ? 0.3 : 0.42;
      // The outline starts and ends on the bottom edge of the picture, so the figure is a bust
      // without legs.
      cairo_move_to(cr, cx - w * shoulder, h);
      cairo_curve_to(cr, cx - w * shoulder, h * 0.5, cx - w * 0.2, h * 0.42, cx, h * 0.42);
      cairo_curve_to(cr, cx + w * 0.2, h * 0.42, cx + w * shoulder, h * 0.5, cx + w * shoulder, h);
      cairo_close_path(cr);
      fillStroke(cr, c, kInk, 4);
      // What each one wears.
      switch (who) {
        case 0:  // the hero: a cape over the shoulders, a belt, a sword hilt behind
          // The hilt is painted after the body but before the cape and the head, which cover it
          // wherever they overlap.
          roundRect(cr, cx + w * 0.12, h * 0.3, w * 0.05, h * 0.18, 3);
          fillStroke(cr, rgb(140, 90, 50), kInk, 3);
          cairo_move_to(cr, cx - w * 0.3, h * 0.5);
          cairo_curve_to(cr, cx - w * 0.15, h * 0.44, cx + w * 0.15, h * 0.44, cx + w * 0.3,
                         h * 0.5);
          cairo_line_to(cr, cx + w * 0.24, h * 0.56);
          cairo_curve_to(cr, cx + w * 0.1, h * 0.5, cx - w * 0.1, h * 0.5, cx - w * 0.24, h * 0.56);
          cairo_close_path(cr);
          fillStroke(cr, rgb(70, 170, 170), kInk, 3);
          cairo_rectangle(cr, cx - w * 0.34, h * 0.8, w * 0.68, h * 0.05);
          fillStroke(cr, rgb(110, 60, 40), kInk, 2);
          break;
        case 1:  // lab coat opening, lapels, a pocket of pens and a gear badge
          cairo_move_to(cr, cx, h * 0.45);
          cairo_line_to(cr, cx, h);
          setColor(cr, kInk);
          cairo_set_line_width(cr, 3);
          cairo_stroke(cr);
          for (int s = -1; s <= 1; s += 2) {
            cairo_move_to(cr, cx, h * 0.45);
            cairo_line_to(cr, cx + s * w * 0.12, h * 0.47);
            cairo_line_to(cr, cx + s * w * 0.02, h * 0.6);
            cairo_close_path(cr);
            fillStroke(cr, rgb(220, 220, 215), kInk, 2);
          }
          cairo_rectangle(cr, cx - w * 0.28, h * 0.66, w * 0.14, h * 0.07);
          fillStroke(cr, rgb(230, 230, 225), kInk, 2);
          // The pens reach from 0.62 h to 0.67 h, just past the pocket's upper edge at 0.66 h.
          for (int k = 0; k < 2; ++k) {
            cairo_rectangle(cr, cx - w * 0.25 + k * w * 0.05, h * 0.62, w * 0.025, h * 0.05);
            setColor(cr, k ? rgb(60, 120, 220) : rgb(220, 60, 60));
            cairo_fill(cr);
          }
          // The inner radius is close to the outer one, so the eight points come out as short gear
          // teeth.
          starPath(cr, cx + w * 0.18, h * 0.62, w * 0.07, w * 0.055, 8);
          fillStroke(cr, rgb(200, 160, 60), kInk, 2);
          break;
        case 2:  // a leaf skirt
          for (int k = 0; k < 4; ++k) {
            // Neighbouring leaves share a corner: the first spans -0.28 w to -0.14 w and the
            // fourth ends at +0.28 w, which keeps the skirt centred. The loop only gathers the
            // path; one call after it paints all four.
            cairo_move_to(cr, cx - w * 0.28 + k * w * 0.14, h * 0.78);
            cairo_line_to(cr, cx - w * 0.21 + k * w * 0.14, h * 0.9);
            cairo_line_to(cr, cx - w * 0.14 + k * w * 0.14, h * 0.78);
            cairo_close_path(cr);
          }
          fillStroke(cr, rgb(70, 170, 90), kInk, 2);
          break;
        case 3:  // a golden necklace with a gem
          // With y pointing down, 0.3 to pi - 0.3 is the lower part of the circle, so the chain
          // hangs. The head, painted later, covers what reaches up behind the chin.
          cairo_arc(cr, cx, h * 0.42, w * 0.13, 0.3, M_PI - 0.3);
          setColor(cr, kGold);
          cairo_set_line_width(cr, 4);
          cairo_stroke(cr);
          polygonPath(cr, cx, h * 0.55, w * 0.035, 4);
          fillStroke(cr, rgb(120, 200, 255), kInk, 2);
          break;
        case 4:  // a chest panel of lights and bolts on the shoulders
          roundRect(cr, cx - w * 0.16, h * 0.58, w * 0.32, h * 0.18, 8);
          fillStroke(cr, rgb(70, 80, 100), kInk, 3);
          for (int k = 0; k < 3; ++k) {
            ellipse(cr, cx - w * 0.09 + k * w * 0.09, h * 0.67, w * 0.03, w * 0.03);
            setColor(cr, k == 0   ? rgb(255, 90, 90)
                         : k == 1 ? rgb(255, 220, 80)
                                  : rgb(90, 230, 130));
            cairo_fill(cr);
          }
          for (int s = -1; s <= 1; s += 2) {
            ellipse(cr, cx + s * w * 0.3, h * 0.56, w * 0.03, w * 0.03);
            fillStroke(cr, kSilver, kInk, 2);
          }
          break;
        case 5:  // a high spiked collar and golden trim
          for (int k = -2; k <= 2; ++k) {
            // Tips are spaced 0.1 w apart but bases only 0.08 w, so the spikes fan outwards. Each
            // base is 0.1 w wide and overlaps its neighbour by 0.02 w, which leaves no gaps in the
            // collar.
            cairo_move_to(cr, cx + k * w * 0.08 - w * 0.05, h * 0.47);
            cairo_line_to(cr, cx + k * w * 0.1, h * 0.36);
            cairo_line_to(cr, cx + k * w * 0.08 + w * 0.05, h * 0.47);
            cairo_close_path(cr);
          }
          fillStroke(cr, rgb(140, 30, 60), kInk, 3);
          cairo_move_to(cr, cx, h * 0.47);
          cairo_line_to(cr, cx, h);
          setColor(cr, kGold);
          cairo_set_line_width(cr, 6);
          cairo_stroke(cr);
          break;
        case 6:  // a pale belly and stripes
          ellipse(cr, cx, h * 0.75, w * 0.18, h * 0.17);
          setColor(cr, lighter(c, 0.55));
          cairo_fill(cr);
          for (int s = -1; s <= 1; s += 2)
            for (int k = 0; k < 2; ++k) {
              cairo_move_to(cr, cx + s * w * 0.38, h * (0.6 + k * 0.1));
              cairo_line_to(cr, cx + s * w * 0.26, h * (0.62 + k * 0.1));
              setColor(cr, darker(c, 0.3));
              cairo_set_line_width(cr, 5);
              cairo_stroke(cr);
            }
          break;
        default:  // overalls with straps and buttons
          // The bib starts at 0.66 h and is 0.34 h tall, so it ends exactly at the bottom edge.
          cairo_rectangle(cr, cx - w * 0.24, h * 0.66, w * 0.48, h * 0.34);
          fillStroke(cr, rgb(90, 110, 170), kInk, 3);
          for (int s = -1; s <= 1; s += 2) {
            cairo_move_to(cr, cx + s * w * 0.18, h * 0.66);
            cairo_line_to(cr, cx + s * w * 0.14, h * 0.45);
            setColor(cr, rgb(90, 110, 170));
            cairo_set_line_width(cr, 8);
            cairo_stroke(cr);
            ellipse(cr, cx + s * w * 0.17, h * 0.68, 5, 5);
            fillStroke(cr, kGold, kInk, 1.5);
          }
          break;
      }
      // The head follows the clothes so that it covers collars and the neckline. The cat's head
      // reuses the body colour, and the ears below do too.
      Rgb head = who == 4 ? rgb(170, 180, 195) : who == 6 ? c : kSkin;
      if (who == 4)
        roundRect(cr, cx - headR, headY - headR, headR * 2, headR * 2.1, headR * 0.3);
      else
        ellipse(cr, cx, headY, headR, headR * 1.1);
      fillStroke(cr, head, kInk, 4);
      switch (who) {
        case 0:  // spiky dark hair, as the hero wears it on the field
          // The hair starts at the left of the head and steps over the top in fifths of a half
          // circle. Each step goes out to a tip 0.25 radians back, then in to the head's edge. The
          // closing line runs level through headY, so the hair fills the upper half of the head
          // and stops above the eye line of layer 1.
          cairo_move_to(cr, cx - headR * 1.05, headY);
          for (int i = 0; i < 6; ++i) {
            double a = M_PI * (1.0 + i / 5.0);
            cairo_line_to(cr, cx + std::cos(a - 0.25) * headR * 1.4,
                          headY + std::sin(a - 0.25) * headR * 1.45);
            cairo_line_to(cr, cx + std::cos(a) * headR * 0.98, headY + std::sin(a) * headR * 1.05);
          }
          cairo_close_path(cr);
          fillStroke(cr, rgb(60, 45, 40), kInk, 4);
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
            // The horns come before the crown, so the crown covers their inner parts where they
            // meet.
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
        case 2:  // a leaf cap with a flower
          cairo_arc(cr, cx, headY, headR * 1.06, M_PI, 2 * M_PI);
          cairo_close_path(cr);
          fillStroke(cr, rgb(70, 170, 90), kInk, 4);
          starPath(cr, cx + headR * 0.5, headY - headR * 0.85, headR * 0.3, headR * 0.14, 5);
          fillStroke(cr, rgb(255, 150, 190), kInk, 2);
          break;
        default:  // hair under a straw hat
          cairo_arc(cr, cx, headY, headR * 1.05, M_PI, 2 * M_PI);
          cairo_close_path(cr);
          fillStroke(cr, rgb(120, 80, 50), kInk, 4);
          ellipse(cr, cx, headY - headR * 0.55, headR * 1.5, headR * 0.3);
          fillStroke(cr, rgb(235, 200, 110), kInk, 3);
          // The order is hair, brim, crown, band. The band is as wide as the crown's base, 1.6
          // radii, and sits just above it.
          cairo_arc(cr, cx, headY - headR * 0.6, headR * 0.8, M_PI, 2 * M_PI);
          cairo_close_path(cr);
          fillStroke(cr, rgb(235, 200, 110), kInk, 3);
          cairo_rectangle(cr, cx - headR * 0.8, headY - headR * 0.78, headR * 1.6, headR * 0.16);
          setColor(cr, rgb(200, 60, 60));
          cairo_fill(cr);
          break;
      }
      // The label uses n itself rather than the wrapped number, so figure 9 looks like figure 1
      // but is marked 9.
      stamp(cr, std::to_string(n), cx, h * 0.8, w * 0.16);
    } else if (layer == 1) {  // face: eyes and mouth
      // The eye line lies a fifth of a radius below the head's centre, under the hair and caps
      // that end at headY.
      double ey = headY + headR * 0.2;
      if (who == 4) {  // visor
        roundRect(cr, cx - headR * 0.7, ey - headR * 0.2, headR * 1.4, headR * 0.4, headR * 0.2);
        fillStroke(cr, rgb(90, 230, 255), kInk, 3);
      } else {
        eyes(cr, cx, ey, headR * 0.4, headR * (who == 2 ? 0.22 : 0.17),
             who == 5 || who == 3 ? '-' : 'o',
             who == 7   ? -0.6
             : who == 1 ? 0.6
                        : 0);
      }
      if (who == 0) {  // a hero's brave brows
        for (int s = -1; s <= 1; s += 2) {
          // The inner ends are lower than the outer ones, which gives the determined look.
          cairo_move_to(cr, cx + s * headR * 0.6, ey - headR * 0.42);
          cairo_line_to(cr, cx + s * headR * 0.2, ey - headR * 0.32);
        }
        setColor(cr, kInk);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
      } else if (who == 1) {  // the inventor's round glasses
        // The lenses use the same 0.4 radius offset that is passed to the eyes, so both must
        // change together.
        for (int s = -1; s <= 1; s += 2)
          ellipse(cr, cx + s * headR * 0.4, ey, headR * 0.28, headR * 0.28);
        setColor(cr, kInk);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
      } else if (who == 7) {  // the villager's freckles
        for (int s = -1; s <= 1; s += 2)
          for (int k = 0; k < 3; ++k) {
            // The freckles form a shallow V on each cheek, at 0.35, 0.43 and 0.35 radii below the
            // eyes. Their size is fixed and does not scale with the picture.
            ellipse(cr, cx + s * headR * (0.5 + k * 0.12), ey + headR * (0.35 + (k % 2) * 0.08),
                    2.5, 2.5);
            setColor(cr, rgb(190, 110, 70));
            cairo_fill(cr);
          }
      } else if (who == 2) {  // sparkles in the helper's eyes
        sparkle(cr, cx - headR * 0.45, ey - headR * 0.1, headR * 0.08, {1, 1, 1});
        sparkle(cr, cx + headR * 0.35, ey - headR * 0.1, headR * 0.08, {1, 1, 1});
      }
      // Colour and width are set after the extras, which change them. The branches below only
      // build a path, and the single stroke after them draws whichever mouth was chosen.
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
        // The negative arc runs against the usual direction, from -0.4 over the top to the far
        // side, so the mouth arches into a frown. The centre is moved down to keep the arch near
        // the mouth line. The ordinary arc in the last branch passes through the bottom and gives
        // a smile.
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
      // The mark's centre falls at 0.775 w, to the upper right of the head. The mark itself is
      // always 64 units wide and does not scale with the figure.
      double x = cx + headR * 1.25, y = headY - headR * 0.9;
      // In this layer n chooses an emotion, not a figure, and wraps at 6. The three tables are
      // read with the same index, so a new mark needs an entry in each and a new divisor: n = 3
      // gives the orange triangle with an exclamation mark.
      static const Shape marks[] = {Shape::Heart,    Shape::Drop,   Shape::Star,
                                    Shape::Triangle, Shape::Circle, Shape::Gear};
      Rgb mc[] = {rgb(255, 90, 120), rgb(90, 170, 255),  kGold,
                  rgb(255, 120, 40), rgb(200, 200, 200), rgb(230, 50, 50)};
      static const char* glyph[] = {"", "", "", "!", "?", "!!"};
      // The icon paints from its own origin, so the context is moved to the mark's upper left
      // corner. Restoring afterwards keeps that shift from reaching whatever the caller paints
      // next.
      cairo_save(cr);
      cairo_translate(cr, x - 32, y - 32);
      icon(marks[n % 6], mc[n % 6], glyph[n % 6])(cr, 64, 64);
      cairo_restore(cr);
    }
  };
}

}  // namespace assetgen
