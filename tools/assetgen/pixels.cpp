// Rendering to pixel buffers, PNG output and the small drawing helpers every painter uses.
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/assetgen/gen.h"

namespace assetgen {

// Supplies colour arithmetic, drawing to memory, file output and cairo shape helpers. render runs
// a painter on a zeroed buffer of 32-bit premultiplied ARGB pixels and can grey the result;
// writePng later converts those pixels to straight RGBA. Both writers fill a temporary file and
// then rename it, so the final path doesn't show a half-written file. The path helpers only add an
// outline to the context, and the caller must fill or stroke it. Colour channels here are
// fractions, with 255 mapped to 1.
Rgb rgb(int r, int g, int b) {
  return {r / 255.0, g / 255.0, b / 255.0};
}
// Linear blend: t of 0 gives a, 1 gives b. t is not clamped, so values outside that range
// overshoot.
Rgb mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb lighter(Rgb c, double t) {
  return mix(c, {1, 1, 1}, t);
}
Rgb darker(Rgb c, double t) {
  return mix(c, {0, 0, 0}, t);
}
Rgb hsv(double h, double s, double v) {
  // The double fmod brings negative hues into range: -30 becomes 330, then 5.5, which is sector 5
  // with a fraction of 0.5.
  h = std::fmod(std::fmod(h, 360.0) + 360.0, 360.0) / 60.0;
  int i = int(h);
  double f = h - i, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i) {
    case 0:
      return {v, t, p};
    case 1:
      return {q, v, p};
    case 2:
      return {p, v, t};
    case 3:
      return {p, q, v};
    case 4:
      return {t, p, v};
    default:
      return {v, p, q};
  }
}

// An empty painter is allowed and yields a fully transparent image.
Image render(int w, int h, const Painter& paint, bool grey) {
  Image img;
  img.w = w;
  img.h = h;
  img.px.assign(size_t(w) * h, 0);
  // Cairo draws straight into img.px without owning it, so the vector must not be resized before
  // the surface is destroyed. The stride is w * 4 because the rows have no padding.
  cairo_surface_t* s = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(img.px.data()), CAIRO_FORMAT_ARGB32, w, h, w * 4);
  cairo_t* cr = cairo_create(s);
  if (paint) paint(cr, w, h);
  cairo_destroy(cr);
  // Pending drawing must reach the buffer before desaturate or the caller reads it.
  cairo_surface_flush(s);
  cairo_surface_destroy(s);
  if (grey) desaturate(img);
  return img;
}

void desaturate(Image& img) {
  for (uint32_t& p : img.px) {
    uint32_t a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
    // Premultiplied channels stay premultiplied: a weighted sum of them never exceeds alpha.
    uint32_t y = (r * 77 + g * 150 + b * 29) >> 8;
    p = (a << 24) | (y << 16) | (y << 8) | y;
  }
}

void makeParentDirs(const std::string& path) {
  std::filesystem::path p(path);
  // A bare file name has an empty parent, which is skipped. A directory that can't be created
  // raises an exception.
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
}

bool writePng(const std::string& path, const Image& img) {
  makeParentDirs(path);
  std::string tmp = path + ".tmp";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports errors by jumping back to this setjmp, so a failure in any later png call ends
  // up in this cleanup branch.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, img.w, img.h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Fast settings: the textures are rebuilt on every build, size matters less than time.
  png_set_compression_level(png, 3);
  png_set_filter(png, 0, PNG_FILTER_SUB | PNG_FILTER_UP);
  png_write_info(png, info);
  std::vector<unsigned char> row(size_t(img.w) * 4);
  for (int y = 0; y < img.h; ++y) {
    const uint32_t* src = &img.px[size_t(y) * img.w];
    for (int x = 0; x < img.w; ++x) {
      uint32_t p = src[x];
      uint32_t a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
      // Cairo stores colour premultiplied by alpha; PNG wants it straight.
      if (a != 0 && a != 255) {
        // Adding a / 2 rounds to nearest: a stored 64 at alpha 128 becomes (16320 + 64) / 128 =
        // 128. The cap keeps a channel slightly above its alpha from wrapping when cut to a byte.
        r = std::min<uint32_t>(255, (r * 255 + a / 2) / a);
        g = std::min<uint32_t>(255, (g * 255 + a / 2) / a);
        b = std::min<uint32_t>(255, (b * 255 + a / 2) / a);
      } else if (a == 0) {
        r = g = b = 0;
      }
      row[x * 4 + 0] = (unsigned char)r;
      row[x * 4 + 1] = (unsigned char)g;
      row[x * 4 + 2] = (unsigned char)b;
      row[x * 4 + 3] = (unsigned char)a;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Closing flushes the last buffered bytes, so a full disk may show up only here; the rename
  // waits for that result.
  bool ok = std::fclose(f) == 0;
  if (ok) std::filesystem::rename(tmp, path);
  return ok;
}

bool writeText(const std::string& path, const std::string& text) {
  makeParentDirs(path);
  std::string tmp = path + ".tmp";
  {
    // The inner block closes the stream before the rename. Binary mode keeps line endings as
    // given.
    std::ofstream out(tmp, std::ios::binary);
    out << text;
    if (!out.good()) return false;
  }
  std::filesystem::rename(tmp, path);
  return true;
}

void setColor(cairo_t* cr, Rgb c, double a) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Limits the radius to half the shorter side: a 100 by 20 box asked for 30 gets 10 and becomes a
  // capsule.
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

// Alternates outer and inner radius over twice as many vertices as points: 4 points give 8
// vertices, 45 degrees apart. With no rotation the first tip points right; as y grows downwards,
// -90 turns it up.
void starPath(cairo_t* cr, double cx, double cy, double ro, double ri, int points, double rotDeg) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    double a = (rotDeg + i * 180.0 / points) * M_PI / 180.0;
    double r = (i % 2) ? ri : ro;
    if (i == 0)
      cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    else
      cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

// The first corner lies to the right, so four sides give a diamond at 0 degrees and an upright
// square at 45.
void polygonPath(cairo_t* cr, double cx, double cy, double r, int sides, double rotDeg) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < sides; ++i) {
    double a = (rotDeg + i * 360.0 / sides) * M_PI / 180.0;
    if (i == 0)
      cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    else
      cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

// Uses up the current path in both branches. The line is centred on the edge, so half its width
// falls over the fill.
void fillStroke(cairo_t* cr, Rgb fill, Rgb line, double lineWidth, double alpha) {
  setColor(cr, fill, alpha);
  if (lineWidth > 0) {
    cairo_fill_preserve(cr);
    setColor(cr, line, alpha);
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  } else {
    cairo_fill(cr);
  }
}

static const char* family(Script s) {
  switch (s) {
    case Script::Japanese:
      return "Noto Sans CJK JP";
    case Script::Korean:
      return "Noto Sans CJK KR";
    case Script::TraditionalChinese:
      return "Noto Sans CJK TC";
    case Script::SimplifiedChinese:
      return "Noto Sans CJK SC";
    default:
      return "DejaVu Sans";
  }
}

// Centres the visible ink, not the advance box, on (cx, cy). Call it with an empty path, since the
// glyphs are appended to the current one and filled with it. A maxWidth of 0 turns shrinking off,
// and the outline is not counted in the width.
void text(cairo_t* cr, const std::string& s, double cx, double cy, double size, Rgb fill,
          Rgb outline, double outlineWidth, Script script, double maxWidth) {
  cairo_save(cr);
  cairo_select_font_face(cr, family(script), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  if (maxWidth > 0 && e.width > maxWidth) {  // shrink long words rather than crop them
    // Text 200 wide with a limit of 100 drops from size 40 to 20, then is measured again because
    // the centring below needs the new extents.
    size *= maxWidth / e.width;
    cairo_set_font_size(cr, size);
    cairo_text_extents(cr, s.c_str(), &e);
  }
  double x = cx - e.width / 2 - e.x_bearing;
  double y = cy - e.height / 2 - e.y_bearing;
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, s.c_str());
  if (outlineWidth > 0) {
    setColor(cr, outline);
    // Doubled because the fill drawn afterwards hides the inner half: an outline of 3 is stroked
    // at 6 and shows 3 outside the glyph.
    cairo_set_line_width(cr, outlineWidth * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
  }
  setColor(cr, fill);
  cairo_fill(cr);
  cairo_restore(cr);
}

double textWidth(const std::string& s, double size, Script script) {
  // The tiny surface exists only to obtain a context for measuring.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(surface);
  cairo_select_font_face(cr, family(script), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  // Returns the advance, which counts trailing spaces, unlike the ink width that text compares
  // with maxWidth.
  return e.x_advance;
}

uint32_t hashName(const std::string& s) {
  uint32_t h = 2166136261u;
  // Reading bytes as unsigned gives the same hash whether or not plain char is signed; the product
  // wraps at 32 bits.
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

}  // namespace assetgen
