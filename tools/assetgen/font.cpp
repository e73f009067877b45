// The bitmap font "fonts/Makinas-Scrap-5.fnt" (text format) and its page, drawn from DejaVu Sans
// Bold.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/assetgen/gen.h"

namespace assetgen {

// Works in four steps: measure the glyphs, place them in rows, paint them and write the
// description. The same Glyph values drive the painting and the text, so the rectangles in both
// agree.
bool writeFont(const std::string& outDir, Image* pageOut) {
  const double kSize = 36, kOutline = 3;
  const int kPageW = 512;
  struct Glyph {
    int id;
    cairo_text_extents_t e;
    int x = 0, y = 0, w = 0, h = 0, xoff = 0;
  };
  // Measure with a scratch surface.
  cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
  cairo_t* m = cairo_create(scratch);
  cairo_select_font_face(m, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(m, kSize);
  cairo_font_extents_t fe;
  cairo_font_extents(m, &fe);
  int lineH = int(std::ceil(fe.ascent + fe.descent + 2 * kOutline));
  int base = int(std::ceil(fe.ascent + kOutline));
  std::vector<Glyph> glyphs;
  for (int c = 32; c < 127; ++c) {
    Glyph g;
    g.id = c;
    char s[2] = {char(c), 0};
    cairo_text_extents(m, s, &g.e);
    // The space keeps w and h at 0, so it gets no place on the page, but its advance still goes
    // into the font.
    if (c != ' ') {
      // Rounds outwards so the rim isn't cut: a bearing of 2.4 and a width of 20.3 give xoff =
      // floor(-0.6) = -1 and w = ceil(25.7) + 1 = 27.
      g.xoff = int(std::floor(g.e.x_bearing - kOutline));
      g.w = int(std::ceil(g.e.x_bearing + g.e.width + kOutline)) - g.xoff;
      // Each drawn glyph gets the full line height, which is why yoffset can be 0 below.
      g.h = lineH;
    }
    glyphs.push_back(g);
  }
  cairo_destroy(m);
  cairo_surface_destroy(scratch);

  int x = 1, y = 1;
  for (Glyph& g : glyphs) {
    if (g.w == 0) continue;
    // Keeps a pixel free at the right edge: at x = 480 a width of 31 just fits (512), while 32
    // starts a new row.
    if (x + g.w + 1 > kPageW) {
      x = 1;
      y += lineH + 2;
    }
    g.x = x;
    g.y = y;
    x += g.w + 2;
  }
  int pageH = 64;
  while (pageH < y + lineH + 1) pageH *= 2;

  Image page = render(
      kPageW, pageH,
      [&](cairo_t* cr, double, double) {
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, kSize);
        for (const Glyph& g : glyphs) {
          if (g.w == 0) continue;
          char s[2] = {char(g.id), 0};
          // White face with a dark rim: labels tint it, and it stays readable on any background.
          cairo_move_to(cr, g.x - g.xoff, g.y + base);
          cairo_text_path(cr, s);
          cairo_set_source_rgb(cr, 0.15, 0.12, 0.2);
          // A stroke is centred on the path, so twice kOutline leaves kOutline outside the letter.
          // The fill then covers the inner half, which is why the stroke preserves the path.
          cairo_set_line_width(cr, kOutline * 2);
          cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
          cairo_stroke_preserve(cr);
          cairo_set_source_rgb(cr, 1, 1, 1);
          cairo_fill(cr);
        }
      },
      false);

  std::string t;
  char line[256];
  std::snprintf(line, sizeof line,
                "info face=\"Makinas-Scrap-5\" size=%d bold=1 italic=0 charset=\"\" unicode=1 "
                "stretchH=100 smooth=1 "
                "aa=1 padding=0,0,0,0 spacing=2,2 outline=%d\n",
                int(kSize), int(kOutline));
  t += line;
  std::snprintf(line, sizeof line,
                "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0\n", lineH, base,
                kPageW, pageH);
  t += line;
  t += "page id=0 file=\"Makinas-Scrap-5.png\"\n";
  std::snprintf(line, sizeof line, "chars count=%zu\n", glyphs.size());
  t += line;
  for (const Glyph& g : glyphs) {
    std::snprintf(
        line, sizeof line,
        "char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=0 xadvance=%d page=0 chnl=15\n",
        g.id, g.x, g.y, g.w, g.h, g.xoff, int(std::lround(g.e.x_advance)));
    t += line;
  }
  bool ok = true;
  // With an empty outDir nothing is written and the result is true; the page can still be taken
  // through pageOut.
  if (!outDir.empty())
    ok = writePng(outDir + "/fonts/Makinas-Scrap-5.png", page) &&
         writeText(outDir + "/fonts/Makinas-Scrap-5.fnt", t);
  if (pageOut) *pageOut = std::move(page);
  return ok;
}

}  // namespace assetgen
