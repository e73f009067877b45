// Packs the frames of one atlas on shelves, writes the texture page and its sprite-sheet plist.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "tools/assetgen/gen.h"

namespace assetgen {
namespace {

constexpr int kPad = 2;  // transparent gap between frames, so linear filtering never bleeds
constexpr int kMaxPage = 4096;

struct Placed {
  int x = 0, y = 0;
};

// Shelf packing of the frames (tallest first) into a page of the given width; returns the height.
int pack(const std::vector<Frame>& frames, int width, std::vector<Placed>& out) {
  std::vector<size_t> order(frames.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return frames[a].h > frames[b].h; });
  out.assign(frames.size(), {});
  int x = 0, y = 0, shelf = 0;
  for (size_t i : order) {
    const Frame& f = frames[i];
    if (x + f.w > width) {
      y += shelf + kPad;
      x = 0;
      shelf = 0;
    }
    out[i] = {x, y};
    x += f.w + kPad;
    shelf = std::max(shelf, f.h);
  }
  return y + shelf;
}

std::string num(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", std::abs(v) < 1e-9 ? 0.0 : v);
  return b;
}

std::string xmlEscape(const std::string& s) {
  std::string o;
  for (char c : s) {
    if (c == '&')
      o += "&amp;";
    else if (c == '<')
      o += "&lt;";
    else if (c == '>')
      o += "&gt;";
    else
      o += c;
  }
  return o;
}

}  // namespace

bool writeAtlas(const std::string& outDir, const Atlas& atlas, Image* pageOut) {
  int widest = 0;
  for (const Frame& f : atlas.frames) widest = std::max(widest, f.w);
  // The narrowest power-of-two page that packs no taller than it is wide.
  std::vector<Placed> placed;
  int width = 64, height = 0;
  while (width < widest) width *= 2;
  for (;; width *= 2) {
    height = pack(atlas.frames, width, placed);
    if (height <= width || width >= kMaxPage) break;
  }
  if (width > kMaxPage || height > kMaxPage) {
    std::fprintf(stderr, "korvel-assets: atlas %s does not fit one %d page\n", atlas.base.c_str(),
                 kMaxPage);
    return false;
  }
  height = (height + 3) / 4 * 4;

  Image page;
  page.w = width;
  page.h = height;
  page.px.assign(size_t(width) * height, 0);
  for (size_t i = 0; i < atlas.frames.size(); ++i) {
    const Frame& f = atlas.frames[i];
    Image img = render(f.w, f.h, f.paint, f.grey);
    for (int y = 0; y < f.h; ++y)
      std::copy_n(&img.px[size_t(y) * f.w], f.w,
                  &page.px[size_t(placed[i].y + y) * width + placed[i].x]);
  }

  std::string leaf = atlas.base.substr(atlas.base.find_last_of('/') + 1);
  std::string p =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      "<plist version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n";
  for (size_t i = 0; i < atlas.frames.size(); ++i) {
    const Frame& f = atlas.frames[i];
    int sw = f.srcW ? f.srcW : f.w, sh = f.srcH ? f.srcH : f.h;
    int sx = f.srcW ? f.srcX : 0, sy = f.srcH ? f.srcY : 0;
    // Offset of the trimmed picture's centre from the canvas centre, y pointing up.
    double ox = sx + f.w / 2.0 - sw / 2.0, oy = sh / 2.0 - (sy + f.h / 2.0);
    std::string rect =
        "{{" + num(placed[i].x) + "," + num(placed[i].y) + "},{" + num(f.w) + "," + num(f.h) + "}}";
    std::string entry;
    entry += "<dict>\n<key>frame</key><string>" + rect + "</string>\n";
    entry += "<key>offset</key><string>{" + num(ox) + "," + num(oy) + "}</string>\n";
    entry += "<key>rotated</key><false/>\n";
    entry += "<key>sourceColorRect</key><string>{{" + num(sx) + "," + num(sy) + "},{" + num(f.w) +
             "," + num(f.h) + "}}</string>\n";
    entry += "<key>sourceSize</key><string>{" + num(sw) + "," + num(sh) + "}</string>\n";
    if (atlas.spriteKeys) {
      entry += "<key>spriteOffset</key><string>{" + num(ox) + "," + num(oy) + "}</string>\n";
      entry += "<key>spriteSize</key><string>{" + num(f.w) + "," + num(f.h) + "}</string>\n";
      entry += "<key>spriteSourceSize</key><string>{" + num(sw) + "," + num(sh) + "}</string>\n";
      entry += "<key>textureRect</key><string>" + rect + "</string>\n";
      entry += "<key>textureRotated</key><false/>\n";
    }
    entry += "</dict>\n";
    p += "<key>" + xmlEscape(f.name) + "</key>\n" + entry;
    for (const std::string& a : f.aliases) p += "<key>" + xmlEscape(a) + "</key>\n" + entry;
  }
  p += "</dict>\n<key>metadata</key>\n<dict>\n<key>format</key><integer>2</integer>\n";
  p += "<key>size</key><string>{" + num(width) + "," + num(height) + "}</string>\n";
  p += "<key>textureFileName</key><string>" + xmlEscape(leaf) + ".png</string>\n";
  p += "</dict>\n</dict>\n</plist>\n";

  bool ok = outDir.empty() || (writePng(outDir + "/" + atlas.base + ".png", page) &&
                               writeText(outDir + "/" + atlas.base + ".plist", p));
  if (pageOut) *pageOut = std::move(page);
  return ok;
}

}  // namespace assetgen
