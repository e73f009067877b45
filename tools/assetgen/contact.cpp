// One picture of every atlas page side by side, each scaled into a labelled cell, for a quick look.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/gen.h"

namespace assetgen {

// Lays the pages out in rows of six, each cell a label strip above a 512-pixel square. Page 7,
// counting from 0, lands in column 1 of row 1, so at x 512, y 540.
bool writeContactSheet(const std::string& path,
                       const std::vector<std::pair<std::string, Image>>& pages) {
  const int kCell = 512, kLabel = 28, kCols = 6;
  int rows = int((pages.size() + kCols - 1) / kCols);
  int W = kCols * kCell, H = rows * (kCell + kLabel);
  Image sheet = render(
      W, H,
      [&](cairo_t* cr, double w, double h) {
        // A checkerboard shows which parts of a picture are transparent.
        for (int y = 0; y < h; y += 16)
          for (int x = 0; x < w; x += 16) {
            double v = ((x / 16 + y / 16) % 2) ? 0.55 : 0.45;
            cairo_set_source_rgb(cr, v, v, v);
            cairo_rectangle(cr, x, y, 16, 16);
            cairo_fill(cr);
          }
        for (size_t i = 0; i < pages.size(); ++i) {
          const Image& img = pages[i].second;
          double cx = double(i % kCols) * kCell, cy = double(i / kCols) * (kCell + kLabel);
          cairo_set_source_rgb(cr, 0.1, 0.1, 0.12);
          cairo_rectangle(cr, cx, cy, kCell, kLabel);
          cairo_fill(cr);
          text(cr, pages[i].first + "  " + std::to_string(img.w) + "x" + std::to_string(img.h),
               cx + kCell / 2.0, cy + kLabel / 2.0, 16, {1, 1, 1});
          // An empty picture keeps its label but is skipped here, since the scale below would
          // divide by zero.
          if (img.w == 0 || img.h == 0) continue;
          // The surface uses the picture's own pixels without copying them, so img must stay alive
          // until the destroy below. cairo wants a non-const pointer, but the surface is only read
          // as a source.
          cairo_surface_t* s = cairo_image_surface_create_for_data(
              reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(img.px.data())),
              CAIRO_FORMAT_ARGB32, img.w, img.h, img.w * 4);
          // The smaller ratio keeps the shape and fits both sides: 1024x256 is drawn at 0.5 as
          // 512x128, and a small page is enlarged.
          double scale = std::min(double(kCell) / img.w, double(kCell) / img.h);
          cairo_save(cr);
          cairo_translate(cr, cx, cy + kLabel);
          cairo_scale(cr, scale, scale);
          cairo_set_source_surface(cr, s, 0, 0);
          cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
          cairo_paint(cr);
          cairo_restore(cr);
          cairo_surface_destroy(s);
        }
      },
      false);
  return writePng(path, sheet);
}

}  // namespace assetgen
