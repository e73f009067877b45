// The planets: colour tables, the field picture, its sky fringe, hidden characters, planet icons.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "tools/assetgen/paint_parts.h"

namespace assetgen {

// ---- backgrounds --------------------------------------------------------------------------------

static const int kFilter[14][3] = {{255, 126, 193}, {224, 33, 186}, {253, 124, 67}, {67, 155, 253},
                                   {60, 230, 255},  {209, 224, 36}, {202, 82, 213}, {223, 73, 133},
                                   {178, 121, 0},   {108, 229, 0},  {109, 71, 234}, {218, 112, 41},
                                   {44, 203, 255},  {43, 176, 109}};
// Row for row this is the kFilter colour thinned to about one tenth over white: 126 gives 255 -
// 129 * 0.1, about 242. A change to a kFilter row needs the matching change here to keep the two
// in step.
static const int kPig[14][3] = {{255, 242, 249}, {252, 232, 248}, {255, 242, 236}, {236, 245, 255},
                                {235, 252, 255}, {250, 252, 233}, {250, 237, 251}, {252, 236, 243},
                                {247, 241, 229}, {240, 252, 229}, {240, 236, 253}, {251, 240, 233},
                                {233, 250, 255}, {233, 247, 240}};
// Muted colours, 0 to 255 per channel, in the same row order as the other tables. Ground soil, the
// tinted orb, rocks, planet icons and hidden characters draw on them.
static const int kPlanet[14][3] = {
    {156, 203, 194}, {171, 174, 100}, {91, 132, 136},  {171, 153, 123}, {115, 101, 99},
    {124, 135, 150}, {195, 172, 106}, {130, 181, 174}, {176, 189, 189}, {128, 133, 177},
    {147, 199, 188}, {105, 124, 115}, {224, 167, 164}, {228, 195, 121}};

// The remainder wraps planets past the table, so bg 14 takes row 0 again. bg must be zero or more,
// because % keeps a minus sign and would index before the table.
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
  // The lambda copies bg, so the painter can run long after this call has returned. The frame's
  // size arrives only when it runs.
  return [=](cairo_t* cr, double w, double h) {
    Rgb p = bgFilter(bg);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.55);
    // White fades from 0.55 opacity at the top to nothing at the bottom edge, so the strip ends
    // without a visible seam over the field.
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // Cairo counts references to patterns, and this drops the one taken at creation. Without it
    // the pattern would leak on every frame.
    cairo_pattern_destroy(g);
    // The seed depends on bg alone, which ties a planet to one cloud layout. The bases 2000, 3000
    // and 4000 keep the seeds of ground, sky and planet icon apart.
    Lcg rnd(3000 + bg);
    for (int i = 0; i < 9; ++i) {
      // Nine clouds are spaced w / 8.5 apart, so the last starts at 8 / 8.5, about 0.94 of the
      // width, and the row reaches the right edge even before the random shift.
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
    // The accent c moves 40 degrees of hue for each step of k, so pieces on one planet differ in
    // colour. The sum can pass 360 (a pink near 329 plus 40 is 369), so this relies on hsv
    // wrapping the hue.
    Rgb p = bgFilter(bg), q = bgPlanet(bg), c = hsv(hueOf(p) + k * 40, 0.6, 0.9);
    // Pieces stand on base, 4 units above the bottom of the box, which leaves room for the lower
    // half of the outline.
    double cx = w / 2.0, base = h - 4;
    switch (k) {
      case 0:  // flowers
        for (int i = 0; i < 5; ++i) {
          // Stems are spread evenly from 20 to w - 20, and their heads alternate between 30 and 50
          // above base.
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
          // The centre lies 0.3h above base and the vertical radius is 0.3h too, so a bush just
          // touches the floor line.
          ellipse(cr, w * (0.25 + i * 0.25), base - h * 0.3, w * 0.2, h * 0.3);
          fillStroke(cr, mix(rgb(70, 170, 80), c, 0.3), kInk, 3);
        }
        break;
      case 2:  // tree
        roundRect(cr, cx - 14, base - h * 0.45, 28, h * 0.45, 4);
        fillStroke(cr, rgb(130, 90, 60), kInk, 3);
        // The crown's lower edge is at 0.65 - 0.33 = 0.32h above base while the trunk rises to
        // 0.45h. Drawing the crown second hides the trunk's top.
        ellipse(cr, cx, base - h * 0.65, w * 0.45, h * 0.33);
        fillStroke(cr, mix(rgb(80, 170, 90), c, 0.4), kInk, 3);
        break;
      case 3:  // rocks
        // A rock's centre sits one radius above base, so no corner can drop below the floor line.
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
          // Window tops are 0.7, 0.5 and 0.3 of h above base: 168, 120 and 72 for the 240 high box
          // that ground gives a tower.
          roundRect(cr, cx - 8, base - h * (0.7 - i * 0.2), 16, 24, 8);
          fillStroke(cr, rgb(255, 240, 150), kInk, 2);
        }
        break;
      case 6:  // crystals
        for (int i = 0; i < 3; ++i) {
          // The comparison counts as 1 or 0, so the middle crystal is 0.9h high and the outer two
          // 0.5h.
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

namespace {

// Each planet's mood: its sky from top to horizon, its far silhouettes, its floor, what hangs in
// its sky, and whether stars show.
struct Theme {
  // Channels are 0 to 255 and pass through col before use. The table below fills the fields by
  // position, so reordering them here means reordering every row there.
  int skyTop[3], skyLow[3], far[3], floor[3];
  // The number selects the case in skyline(); 0 has no case of its own and lands in the default.
  int skyline;  // 0 hills, 1 peaks, 2 mesas, 3 towers, 4 crystals, 5 mushrooms, 6 pines,
                // 7 volcano, 8 ice, 9 islands, 10 columns, 11 domes, 12 waves, 13 great trees
  int orb;      // 0 sun, 1 moon, 2 ringed planet, 3 two moons
  // Besides the stars themselves, this flag cuts the clouds in ground from four to two and makes
  // them fainter.
  bool stars;
};
// Rows follow the same planet order as kFilter, kPig and kPlanet and are also picked with bg % 14.
// A new planet needs a row in all four tables and a new divisor wherever 14 is written.
const Theme kThemes[14] = {
    {{255, 170, 200}, {255, 236, 226}, {240, 150, 180}, {150, 200, 110}, 0, 0, false},
    {{60, 18, 84}, {196, 78, 168}, {120, 40, 130}, {160, 90, 170}, 4, 1, true},
    {{246, 150, 70}, {255, 228, 170}, {220, 130, 70}, {230, 180, 110}, 2, 0, false},
    {{50, 110, 210}, {170, 214, 255}, {80, 120, 190}, {100, 170, 120}, 1, 2, false},
    {{110, 200, 236}, {232, 250, 255}, {170, 220, 240}, {230, 245, 250}, 8, 0, false},
    {{190, 214, 70}, {250, 250, 196}, {120, 160, 60}, {140, 180, 70}, 13, 0, false},
    {{120, 50, 150}, {232, 168, 228}, {150, 80, 160}, {170, 120, 170}, 5, 3, true},
    {{190, 60, 110}, {252, 196, 204}, {200, 120, 140}, {210, 170, 150}, 10, 1, false},
    {{150, 90, 16}, {242, 204, 120}, {170, 110, 50}, {200, 150, 80}, 2, 0, false},
    {{70, 170, 60}, {210, 245, 180}, {50, 120, 60}, {110, 170, 70}, 6, 0, false},
    {{40, 30, 130}, {150, 130, 236}, {70, 60, 150}, {120, 110, 170}, 3, 2, true},
    {{100, 40, 30}, {240, 140, 70}, {80, 40, 40}, {120, 70, 60}, 7, 3, true},
    {{30, 160, 240}, {200, 240, 255}, {120, 190, 230}, {140, 200, 150}, 9, 0, false},
    {{20, 120, 100}, {170, 232, 206}, {40, 130, 120}, {90, 170, 150}, 12, 1, false},
};
// The array parameter is really a pointer, so the 3 is not checked; the caller must pass at least
// three values.
Rgb col(const int c[3]) {
  return rgb(c[0], c[1], c[2]);
}

// The far skyline standing on `base`, across the whole width.
void skyline(cairo_t* cr, int kind, double w, double base, Rgb c, Lcg& rnd) {
  // Most cases only add shapes to one path and break to the shared fill at the end, which merges
  // overlapping shapes into a single silhouette. A case with several colours fills for itself and
  // returns. rnd is the caller's own generator, so the number of draws made here also moves the
  // hills, pebbles and tufts that ground places afterwards.
  cairo_new_path(cr);
  switch (kind) {
    case 1:
    case 8: {  // peaks, snow-capped for ice
      cairo_move_to(cr, 0, base);
      for (int i = 0; i <= 6; ++i) {
        // Seven summits stand 150 to 270 above base, the last exactly at x = w. The valley that
        // follows a summit lies w / 13 further on, half the distance to the next one.
        double x = w * (i + 0.5) / 6.5, top = base - 150 - rnd.unit() * 120;
        cairo_line_to(cr, x, top);
        cairo_line_to(cr, x + w / 13, base - 60 - rnd.unit() * 40);
      }
      cairo_line_to(cr, w, base);
      cairo_close_path(cr);
      setColor(cr, c);
      cairo_fill(cr);
      return;
    }
    case 2:  // mesas
      cairo_move_to(cr, 0, base);
      for (int i = 0; i < 4; ++i) {
        // The outline drops to base - 30 between mesas, never to base, so a low plain joins them.
        // A flat top runs from x + 30 to somewhere between x + 120 and x + 160.
        double x = w * i / 4.0 + rnd.unit() * 40, top = base - 90 - rnd.unit() * 110;
        cairo_line_to(cr, x, base - 30);
        cairo_line_to(cr, x + 30, top);
        cairo_line_to(cr, x + 120 + rnd.unit() * 40, top);
        cairo_line_to(cr, x + 160, base - 30);
      }
      cairo_line_to(cr, w, base - 30);
      cairo_line_to(cr, w, base);
      cairo_close_path(cr);
      break;
    case 3:  // towers
      cairo_move_to(cr, 0, base);
      // The step is itself random, 50 to 80, so the number of towers and of random draws depends
      // on w. The same planet painted at another width therefore differs in what follows too.
      for (double x = 0; x < w; x += 50 + rnd.unit() * 30) {
        double top = base - 80 - rnd.unit() * 170, bw = 36 + rnd.unit() * 20;
        cairo_rectangle(cr, x, top, bw, base - top);
        // cairo_rectangle closes its own outline, so this starts a separate small triangle: a
        // spire 6 wide and 30 high in the middle of the roof.
        cairo_move_to(cr, x + bw / 2, top - 30);
        cairo_line_to(cr, x + bw / 2 + 3, top);
        cairo_line_to(cr, x + bw / 2 - 3, top);
        cairo_close_path(cr);
      }
      break;
    case 4:  // crystal spires
      for (int i = 0; i < 11; ++i) {
        double x = w * i / 10.0 + rnd.unit() * 30, hh = 80 + rnd.unit() * 200,
               bw = 20 + rnd.unit() * 22;
        cairo_move_to(cr, x - bw, base);
        cairo_line_to(cr, x, base - hh);
        cairo_line_to(cr, x + bw, base);
        cairo_close_path(cr);
      }
      break;
    case 5:   // mushroom forest
    case 13:  // great trees
      for (int i = 0; i < 7; ++i) {
        double x = w * (i + 0.3) / 6.5 + rnd.unit() * 30, hh = 110 + rnd.unit() * 150;
        cairo_rectangle(cr, x - 9, base - hh, 18, hh);
        // Without a new sub-path, cairo_arc would draw a line from the trunk's corner to the start
        // of the arc and distort the crown.
        cairo_new_sub_path(cr);
        if (kind == 5) {
          // With y growing downwards, the angles from pi to 2 pi trace the upper half of the
          // circle. Closing it gives the cap its flat underside, 4 below the trunk's top so that
          // the two overlap.
          cairo_arc(cr, x, base - hh + 4, 50 + rnd.unit() * 25, M_PI, 2 * M_PI);
        } else {
          cairo_arc(cr, x, base - hh, 55 + rnd.unit() * 30, 0, 2 * M_PI);
        }
        cairo_close_path(cr);
      }
      break;
    case 6:  // pines
      for (int i = 0; i < 16; ++i) {
        double x = w * i / 15.0 + rnd.unit() * 20, hh = 90 + rnd.unit() * 120;
        for (int t = 0; t < 3; ++t) {
          // Tiers start a third of hh apart but are half of hh tall, so they overlap. For hh = 120
          // they start at 0, 40 and 80 and end at 60, 100 and 140, with half widths of 34, 26 and
          // 18.
          double y = base - hh * t / 3.0;
          cairo_move_to(cr, x - 34 + t * 8, y);
          cairo_line_to(cr, x, y - hh * 0.5);
          cairo_line_to(cr, x + 34 - t * 8, y);
          cairo_close_path(cr);
        }
      }
      break;
    case 7: {  // a volcano with smoke
      cairo_move_to(cr, w * 0.1, base);
      cairo_line_to(cr, w * 0.38, base - 250);
      cairo_line_to(cr, w * 0.5, base - 250);
      cairo_line_to(cr, w * 0.8, base);
      cairo_close_path(cr);
      // Mountain, lava and smoke have colours of their own, so they are filled one by one and this
      // case returns before the shared fill.
      setColor(cr, c);
      cairo_fill(cr);
      cairo_move_to(cr, w * 0.39, base - 245);
      cairo_line_to(cr, w * 0.44, base - 170);
      cairo_line_to(cr, w * 0.47, base - 245);
      cairo_close_path(cr);
      setColor(cr, rgb(255, 120, 40));
      cairo_fill(cr);
      for (int i = 0; i < 5; ++i) {
        // Puffs drift 18 right and 40 up at a time while growing by 8: the fifth is 440 above base
        // with radius 58. At half opacity their overlaps show darker.
        cairo_arc(cr, w * 0.44 + i * 18, base - 280 - i * 40, 26 + i * 8, 0, 2 * M_PI);
        setColor(cr, rgb(90, 70, 70), 0.5);
        cairo_fill(cr);
      }
      return;
    }
    case 9:  // floating islands
      for (int i = 0; i < 4; ++i) {
        double x = w * (i + 0.4) / 4.0, y = base - 140 - rnd.unit() * 120, r = 40 + rnd.unit() * 30;
        // An island is a triangle pointing down, with a half disc of radius 0.9r on its flat top;
        // both go into the shared silhouette.
        cairo_move_to(cr, x - r * 1.4, y);
        cairo_line_to(cr, x + r * 1.4, y);
        cairo_line_to(cr, x, y + r * 1.3);
        cairo_close_path(cr);
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, r * 0.9, M_PI, 2 * M_PI);
        cairo_close_path(cr);
      }
      break;
    case 10:  // columns of a ruin
      for (int i = 0; i < 8; ++i) {
        // Columns 1, 4 and 7 are broken off at 90 and use no random number; the others take one
        // draw and reach 150 to 210.
        double x = w * (i + 0.5) / 8.0, hh = (i % 3 == 1) ? 90 : 150 + rnd.unit() * 60;
        cairo_rectangle(cr, x - 16, base - hh, 32, hh);
        cairo_rectangle(cr, x - 24, base - hh - 12, 48, 12);
      }
      cairo_rectangle(cr, w * 0.1, base - 230, w * 0.3, 16);
      break;
    case 11:  // domes
      for (int i = 0; i < 5; ++i) {
        double x = w * (i + 0.5) / 5.0, r = 60 + rnd.unit() * 50;
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, base, r, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        cairo_rectangle(cr, x - 3, base - r - 30, 6, 30);
      }
      break;
    case 12:  // the sea, with rocks standing in it
      cairo_rectangle(cr, 0, base - 70, w, 70);
      for (int i = 0; i < 4; ++i) {
        double x = w * (i + 0.3) / 4.0 + rnd.unit() * 40, hh = 80 + rnd.unit() * 90;
        // The rocks' feet are at base - 60, inside the 70 high band of sea, so they merge with it
        // and no gap shows.
        cairo_move_to(cr, x - 30, base - 60);
        cairo_line_to(cr, x - 10, base - 60 - hh);
        cairo_line_to(cr, x + 20, base - 60 - hh * 0.8);
        cairo_line_to(cr, x + 34, base - 60);
        cairo_close_path(cr);
      }
      break;
    default:  // rolling hills
      cairo_move_to(cr, 0, base);
      // Nine points from edge to edge, 110 to 250 above base, are joined by straight lines.
      for (int i = 0; i <= 8; ++i) cairo_line_to(cr, w * i / 8.0, base - 110 - rnd.unit() * 140);
      cairo_line_to(cr, w, base);
      cairo_close_path(cr);
      break;
  }
  setColor(cr, c);
  cairo_fill(cr);
}

// (x, y) is the centre of the main body. tint colours only the ringed planet of kind 2; sun and
// moons have fixed colours.
void orb(cairo_t* cr, int kind, double x, double y, Rgb tint) {
  if (kind == 0) {  // sun with a soft glow
    // The glow falls from 0.7 opacity at radius 20 to zero at 110, the edge of the disc it fills,
    // so it has no visible rim. The solid sun of radius 42 then covers its middle.
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 20, x, y, 110);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.97, 0.8, 0.7);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.97, 0.8, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, x, y, 110, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_arc(cr, x, y, 42, 0, 2 * M_PI);
    setColor(cr, rgb(255, 248, 210));
    cairo_fill(cr);
    return;
  }
  int count = kind == 3 ? 2 : 1;
  for (int i = 0; i < count; ++i) {
    // The second moon exists only for kind 3: radius 22 instead of 40, moved 110 right and 50
    // down.
    double r = i ? 22 : 40, px = x + i * 110, py = y + i * 50;
    cairo_arc(cr, px, py, r, 0, 2 * M_PI);
    setColor(cr, kind == 2 ? lighter(tint, 0.3) : rgb(250, 248, 235));
    cairo_fill(cr);
    if (kind == 1 || kind == 3) {  // craters
      cairo_arc(cr, px - r * 0.3, py - r * 0.2, r * 0.22, 0, 2 * M_PI);
      cairo_arc(cr, px + r * 0.35, py + r * 0.3, r * 0.15, 0, 2 * M_PI);
      setColor(cr, rgb(220, 215, 200));
      cairo_fill(cr);
    }
  }
  if (kind == 2) {  // the ring
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, -0.3);
    cairo_scale(cr, 1.0, 0.28);
    cairo_arc(cr, 0, 0, 68, 0, 2 * M_PI);
    // The path keeps its flattened shape after the restore, but the pen is round again. Stroking
    // before the restore would squeeze the line to 0.28 of its thickness along one axis.
    cairo_restore(cr);
    setColor(cr, lighter(tint, 0.6), 0.9);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
  }
}

}  // namespace

// The whole field picture: sky, what hangs in it, far skyline, near hills, scenery and floor; its
// colour parts come back band by band over the grey copy as the player advances.
Painter ground(int bg) {
  return [=](cairo_t* cr, double w, double h) {
    const Theme& T = kThemes[bg % 14];
    Rgb q = bgPlanet(bg);
    double floorY = h - 125;
    cairo_pattern_t* sg = cairo_pattern_create_linear(0, 0, 0, floorY);
    Rgb top = col(T.skyTop), bot = col(T.skyLow);
    cairo_pattern_add_color_stop_rgb(sg, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(sg, 1, bot.r, bot.g, bot.b);
    cairo_rectangle(cr, 0, 0, w, floorY);
    cairo_set_source(cr, sg);
    cairo_fill(cr);
    cairo_pattern_destroy(sg);
    Lcg rnd(2000 + bg);
    if (T.stars)
      for (int i = 0; i < 60; ++i) {
        double x = rnd.unit() * w, y = rnd.unit() * h * 0.45, r = 0.8 + rnd.unit() * 2.2;
        ellipse(cr, x, y, r, r);
        setColor(cr, {1, 1, 1}, 0.5 + rnd.unit() * 0.5);
        cairo_fill(cr);
      }
    orb(cr, T.orb, w * (bg % 2 ? 0.3 : 0.7), h * 0.16, q);
    for (int i = 0; i < (T.stars ? 2 : 4); ++i) {  // clouds
      double x = rnd.unit() * w, y = h * 0.12 + rnd.unit() * h * 0.3, r = 30 + rnd.unit() * 30;
      for (int b = 0; b < 3; ++b) {
        ellipse(cr, x + (b - 1) * r * 0.8, y + (b == 1 ? -r * 0.3 : 0), r, r * 0.6);
        setColor(cr, lighter(bot, 0.6), T.stars ? 0.35 : 0.75);
        cairo_fill(cr);
      }
    }
    {  // the far layer in two tones: its shadow, and its light side towards the top left
      Rgb farC = mix(col(T.far), bot, 0.35);
      Lcg again = rnd;
      cairo_push_group(cr);
      skyline(cr, T.skyline, w, floorY - 40, darker(farC, 0.12), rnd);
      cairo_pattern_t* shape = cairo_pop_group(cr);
      cairo_set_source(cr, shape);
      cairo_paint(cr);
      cairo_push_group(cr);
      cairo_translate(cr, -12, -6);
      skyline(cr, T.skyline, w, floorY - 40, lighter(farC, 0.08), again);
      cairo_pattern_t* lit = cairo_pop_group(cr);
      cairo_set_source(cr, lit);
      cairo_mask(cr, shape);
      cairo_pattern_destroy(lit);
      cairo_pattern_destroy(shape);
    }
    if (T.skyline == 8) {  // snow on the ice peaks: a light band along their feet
      cairo_rectangle(cr, 0, floorY - 70, w, 30);
      setColor(cr, {1, 1, 1}, 0.35);
      cairo_fill(cr);
    }
    // Haze over the far layer's feet: it stands back, in the colour of the low sky.
    cairo_pattern_t* haze = cairo_pattern_create_linear(0, floorY - 260, 0, floorY - 40);
    cairo_pattern_add_color_stop_rgba(haze, 0, bot.r, bot.g, bot.b, 0);
    cairo_pattern_add_color_stop_rgba(haze, 1, bot.r, bot.g, bot.b, 0.55);
    cairo_rectangle(cr, 0, floorY - 260, w, 220);
    cairo_set_source(cr, haze);
    cairo_fill(cr);
    cairo_pattern_destroy(haze);
    // The middle layer: a rolling range between the skyline and the near hills, and the near
    // hills, rounder, in the floor's colour. Each in two tones: its shadow, then its light tone
    // shifted towards the top left.
    Rgb far = col(T.far), floorC = col(T.floor);
    auto range = [&](double base, double rise, int bumps, uint32_t seed, Rgb c) {
      Lcg r1(seed);
      std::vector<double> peaks;
      for (int i = 0; i < bumps; ++i) peaks.push_back(base - rise * (0.55 + r1.unit() * 0.45));
      auto path = [&](double dx, double dy) {
        cairo_move_to(cr, -20 + dx, base + dy + 40);
        cairo_line_to(cr, -20 + dx, base + dy);
        double x0 = -20;
        for (int i = 0; i < bumps; ++i) {
          double x1 = -20 + (w + 40) * (i + 1) / bumps;
          cairo_curve_to(cr, x0 + dx, peaks[i] + dy, x1 + dx, peaks[i] + dy, x1 + dx, base + dy);
          x0 = x1;
        }
        cairo_line_to(cr, w + 20 + dx, base + dy + 40);
        cairo_close_path(cr);
      };
      path(0, 0);
      setColor(cr, darker(c, 0.18));
      cairo_fill(cr);
      cairo_save(cr);
      path(0, 0);
      cairo_clip(cr);
      path(-16, -8);
      setColor(cr, c);
      cairo_fill(cr);
      cairo_restore(cr);
      path(0, 0);
      setColor(cr, darker(c, 0.45), 0.6);
      cairo_set_line_width(cr, 2.5);
      cairo_stroke(cr);
    };
    range(floorY - 10, 150, 5, 2100 + bg, mix(mix(far, floorC, 0.45), bot, 0.2));
    range(floorY + 4, 80, 4, 2200 + bg, mix(darker(floorC, 0.1), far, 0.3));
    // Scenery: three pieces per planet, standing on the floor at the sides of the field, shaded
    // towards the bottom right and drawn a little into the planet's own colours.
    for (int i = 0; i < 3; ++i) {
      int k = (bg + i * 3) % 7, pw = 150, ph = k == 5 ? 240 : k == 2 ? 210 : 130;
      double px = i == 0 ? 10 : i == 1 ? w - pw - 10 : w * 0.5 - pw / 2.0 + (bg % 2 ? 160 : -160);
      cairo_save(cr);
      cairo_translate(cr, px, floorY - ph + 6);
      cairo_push_group(cr);
      scenery(cr, bg, k, pw, ph);
      cairo_pattern_t* piece = cairo_pop_group(cr);
      cairo_set_source(cr, piece);
      cairo_paint(cr);
      Rgb tint = mix(far, floorC, 0.5);
      setColor(cr, tint, 0.15);
      cairo_mask(cr, piece);
      cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, pw, ph);
      cairo_pattern_add_color_stop_rgba(shade, 0.45, 0, 0, 0, 0);
      cairo_pattern_add_color_stop_rgba(shade, 0.75, kInk.r, kInk.g, kInk.b, 0.28);
      cairo_set_source(cr, shade);
      cairo_mask(cr, piece);
      cairo_pattern_destroy(shade);
      cairo_pattern_destroy(piece);
      cairo_restore(cr);
    }
    // Floor and soil.
    cairo_rectangle(cr, 0, floorY, w, h - floorY);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, floorY, 0, h);
    Rgb a = col(T.floor), b = darker(mix(col(T.floor), q, 0.3), 0.45);
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_rectangle(cr, 0, floorY - 6, w, 12);
    setColor(cr, lighter(col(T.floor), 0.35));
    cairo_fill(cr);
    for (int i = 0; i < 30; ++i) {  // pebbles
      double x = rnd.unit() * w, y = floorY + 20 + rnd.unit() * (h - floorY - 30);
      ellipse(cr, x, y, 4 + rnd.unit() * 6, 3 + rnd.unit() * 3);
      setColor(cr, darker(col(T.floor), 0.3), 0.7);
      cairo_fill(cr);
    }
    for (int i = 0; i < 26; ++i) {  // tufts along the edge of the floor
      double x = rnd.unit() * w;
      cairo_move_to(cr, x - 6, floorY + 4);
      cairo_line_to(cr, x - 2, floorY - 10);
      cairo_line_to(cr, x + 1, floorY + 2);
      cairo_line_to(cr, x + 5, floorY - 8);
      cairo_line_to(cr, x + 7, floorY + 4);
      cairo_close_path(cr);
      setColor(cr, darker(col(T.floor), 0.2));
      cairo_fill(cr);
    }
    stamp(cr, "PLANET " + std::to_string(bg + 1), w / 2, floorY + 40, 30);
  };
}

// The ground before its colour comes back: every colour drained, then a faint wash of the planet's
// own hue, so an opening area is a grey version of its planet rather than plain grey.
Painter groundGrey(int bg) {
  return [=](cairo_t* cr, double w, double h) {
    // The coloured picture is painted first by the same painter with the same seed, so its shapes
    // fall in the same places as in the coloured ground.
    ground(bg)(cr, w, h);
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    // This operator takes saturation from the source and keeps hue and brightness below. A grey
    // source has no saturation, so the picture turns grey with its shading intact.
    cairo_set_operator(cr, CAIRO_OPERATOR_HSL_SATURATION);
    setColor(cr, {0.5, 0.5, 0.5});
    cairo_paint(cr);
    // Hue and saturation now come from the source while brightness stays, at 0.22 strength. The
    // wash has to follow the draining step, which would otherwise remove it.
    cairo_set_operator(cr, CAIRO_OPERATOR_HSL_COLOR);
    Rgb t = col(kThemes[bg % 14].skyTop);
    setColor(cr, t, 0.22);
    cairo_paint(cr);
    cairo_restore(cr);
  };
}

Painter groundPiece(int bg, int top, int groundW, int groundH) {
  return [=](cairo_t* cr, double, double) {
    cairo_translate(cr, 0, -top);
    // The ground is drawn at its full size and only shifted up by top. Passing the frame's own
    // size would change the proportions and the random layout, and the piece would no longer match
    // the picture it is cut from.
    ground(bg)(cr, groundW, groundH);
  };
}

Painter hiddenChara(int bg, int i, int, int) {
  return [=](cairo_t* cr, double w, double h) {
    // Steps of 72 degrees spread five characters evenly round the colour circle, starting from the
    // planet's hue.
    Rgb c = hsv(hueOf(bgPlanet(bg)) + i * 72, 0.55, 0.95);
    static const int kinds[] = {1, 0, 6, 4, 5};
    // For bg 3 and i 2 this gives family 6, the label 3-2 and accessory (3 + 2) % 5 = 0. The
    // accessory number is never negative here, so one is always requested.
    creature(kinds[i % 5], c, '0', std::to_string(bg) + "-" + std::to_string(i), false,
             (bg + i) % 5)(cr, w, h);
  };
}

Painter planet(int bg) {
  return [=](cairo_t* cr, double w, double h) {
    Rgb q = mix(bgPlanet(bg), col(kThemes[bg % 14].floor), 0.5), p = col(kThemes[bg % 14].skyTop);
    // The disc is sized by the shorter side and keeps a margin of 6 around it.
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
    cairo_save(cr);
    // The clip keeps the lands from spilling over the edge of the disc; the restore after the loop
    // lifts it again.
    cairo_clip_preserve(cr);
    Lcg rnd(4000 + bg);  // its lands, in the colours of its skyline
    for (int i = 0; i < 4; ++i) {
      ellipse(cr, cx + (rnd.unit() - 0.5) * r * 1.4, cy + (rnd.unit() - 0.5) * r * 1.4,
              r * (0.25 + rnd.unit() * 0.3), r * (0.15 + rnd.unit() * 0.2));
      setColor(cr, col(kThemes[bg % 14].far), 0.85);
      cairo_fill(cr);
    }
    cairo_restore(cr);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    if (bg % 2 == 0) {  // a ring on every other planet
      cairo_save(cr);
      cairo_translate(cr, cx, cy);
      cairo_scale(cr, 1.0, 0.3);
      cairo_arc(cr, 0, 0, r * 1.0, 0, 2 * M_PI);
      // As with the orb's ring, the flattening is undone before the stroke so that the line keeps
      // an even width.
      cairo_restore(cr);
      setColor(cr, p, 0.9);
      cairo_set_line_width(cr, 5);
      cairo_stroke(cr);
    }
    stamp(cr, std::to_string(bg + 1), cx, cy, r * 0.9);
  };
}

Painter feverBackdrop() {
  return [=](cairo_t* cr, double w, double h) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, h);
    // Seven stops from hue 0 to 360 start and end on the same red, so the rainbow runs one full
    // turn across the diagonal. At 0.55 opacity the scene below shows through.
    for (int i = 0; i <= 6; ++i) {
      Rgb c = hsv(i * 60, 0.55, 1);
      cairo_pattern_add_color_stop_rgba(g, i / 6.0, c.r, c.g, c.b, 0.55);
    }
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    for (int i = 0; i < 24; ++i) {  // confetti stars
      // A generator per star, seeded by its index, makes the stars independent: changing their
      // number leaves the others where they are.
      Lcg rnd(900 + i);
      starPath(cr, rnd.unit() * w, rnd.unit() * h, 10 + rnd.unit() * 14, 5, 5);
      setColor(cr, {1, 1, 1}, 0.55);
      cairo_fill(cr);
    }
  };
}

}  // namespace assetgen
