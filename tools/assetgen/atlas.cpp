// Packs the frames of one atlas on shelves, writes the texture page and its sprite-sheet plist.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numeric>

#include "tools/assetgen/gen.h"

namespace assetgen {
namespace {

// Gap between frames. Each frame's border pixels are repeated one pixel into it, so a draw at a
// scale that is not whole, filtering linearly, reads the frame's own edge instead of its
// neighbour or the empty page (a seam of half-transparent pixels between tiles).
constexpr int kPad = 2;
constexpr int kMaxPage = 4096;

struct Placed {
  int x = 0, y = 0;
};

// Shelf packing of the pictures (tallest first) into a page of the given width; returns the
// height. Sizes are the stored pictures' sizes.
int pack(const std::vector<std::pair<int, int>>& sizes, int width, std::vector<Placed>& out) {
  std::vector<size_t> order(sizes.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return sizes[a].second > sizes[b].second; });
  out.assign(sizes.size(), {});
  int x = 0, y = 0, shelf = 0;
  for (size_t i : order) {
    auto [w, h] = sizes[i];
    if (x + w > width) {
      y += shelf + kPad;
      x = 0;
      shelf = 0;
    }
    out[i] = {x, y};
    x += w + kPad;
    shelf = std::max(shelf, h);
  }
  return y + shelf;
}

// The smallest box holding every pixel with some alpha; false when the picture is empty.
bool inkBox(const Image& img, int& x0, int& y0, int& x1, int& y1) {
  x0 = img.w;
  y0 = img.h;
  x1 = -1;
  y1 = -1;
  for (int y = 0; y < img.h; ++y) {
    const uint32_t* row = &img.px[size_t(y) * img.w];
    for (int x = 0; x < img.w; ++x)
      if (row[x] >> 24) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  }
  return x1 >= 0;
}

Image crop(const Image& img, int x, int y, int w, int h) {
  Image out;
  out.w = w;
  out.h = h;
  out.px.resize(size_t(w) * h);
  for (int r = 0; r < h; ++r)
    std::copy_n(&img.px[size_t(y + r) * img.w + x], w, &out.px[size_t(r) * w]);
  return out;
}

// A rendered frame as it is stored: the (possibly trimmed) picture and where it sits in its
// source canvas.
struct Stored {
  Image img;
  int srcW = 0, srcH = 0, srcX = 0, srcY = 0;
  size_t slot = 0;  // index of the distinct picture it uses
};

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
  // Render every frame, cut its empty border where asked, and keep one copy of each distinct
  // picture: frames that draw the same pixels share one rectangle of the page.
  std::vector<Stored> stored(atlas.frames.size());
  std::vector<size_t> slots;  // stored index of each distinct picture
  std::map<uint64_t, std::vector<size_t>> byHash;
  for (size_t i = 0; i < atlas.frames.size(); ++i) {
    const Frame& f = atlas.frames[i];
    Stored& s = stored[i];
    s.img = render(f.w, f.h, f.paint, f.grey);
    s.srcW = f.srcW ? f.srcW : f.w;
    s.srcH = f.srcH ? f.srcH : f.h;
    s.srcX = f.srcW ? f.srcX : 0;
    s.srcY = f.srcH ? f.srcY : 0;
    if (f.trim == 1 || (f.trim < 0 && atlas.trim)) {
      int x0, y0, x1, y1;
      if (!inkBox(s.img, x0, y0, x1, y1)) x0 = y0 = x1 = y1 = 0;  // nothing drawn: one pixel
      if (x0 > 0 || y0 > 0 || x1 < s.img.w - 1 || y1 < s.img.h - 1) {
        s.img = crop(s.img, x0, y0, x1 - x0 + 1, y1 - y0 + 1);
        s.srcX += x0;
        s.srcY += y0;
      }
    }
    uint64_t hash = 1469598103934665603ull ^ uint64_t(s.img.w) << 32 ^ uint64_t(s.img.h);
    for (uint32_t p : s.img.px) hash = (hash ^ p) * 1099511628211ull;
    bool shared = false;
    for (size_t j : byHash[hash]) {
      const Image& o = stored[slots[stored[j].slot]].img;
      if (o.w == s.img.w && o.h == s.img.h && o.px == s.img.px) {
        s.slot = stored[j].slot;
        s.img = Image();
        shared = true;
        break;
      }
    }
    if (!shared) {
      s.slot = slots.size();
      slots.push_back(i);
      byHash[hash].push_back(i);
    }
  }
  std::vector<std::pair<int, int>> sizes;
  int widest = 0;
  long long area = 0;
  for (size_t i : slots) {
    sizes.push_back({stored[i].img.w, stored[i].img.h});
    widest = std::max(widest, stored[i].img.w);
    area += (long long)(stored[i].img.w + kPad) * (stored[i].img.h + kPad);
  }
  // The page of least area over a range of widths (multiples of 64, not powers of two).
  std::vector<Placed> placed, best;
  int width = 0, height = 0;
  long long bestArea = -1;
  int from = std::max(64, (std::max(widest, int(std::sqrt(double(area)) * 0.7)) + 63) / 64 * 64);
  for (int w = from; w <= kMaxPage; w += 64) {
    int h = pack(sizes, w, placed);
    if (h > kMaxPage) continue;
    long long a = (long long)w * ((h + 3) / 4 * 4);
    if (bestArea < 0 || a < bestArea) {
      bestArea = a;
      best = placed;
      width = w;
      height = h;
    }
    if (w > widest && h < w / 2) break;  // wider pages only get emptier from here
  }
  if (bestArea < 0) {
    std::fprintf(stderr, "korvel-assets: atlas %s does not fit one %d page\n", atlas.base.c_str(),
                 kMaxPage);
    return false;
  }
  height = (height + 3) / 4 * 4;

  Image page;
  page.w = width;
  page.h = height;
  page.px.assign(size_t(width) * height, 0);
  for (size_t k = 0; k < slots.size(); ++k) {
    const Image& img = stored[slots[k]].img;
    int x0 = best[k].x, y0 = best[k].y;
    for (int y = -1; y <= img.h; ++y) {
      int py = y0 + y, sy = std::clamp(y, 0, img.h - 1);
      if (py < 0 || py >= height) continue;
      const uint32_t* src = &img.px[size_t(sy) * img.w];
      uint32_t* dst = &page.px[size_t(py) * width];
      std::copy_n(src, img.w, dst + x0);
      if (x0 > 0) dst[x0 - 1] = src[0];
      if (x0 + img.w < width) dst[x0 + img.w] = src[img.w - 1];
    }
  }

  std::string leaf = atlas.base.substr(atlas.base.find_last_of('/') + 1);
  std::string p =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      "<plist version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n";
  for (size_t i = 0; i < atlas.frames.size(); ++i) {
    const Frame& f = atlas.frames[i];
    const Stored& s = stored[i];
    const Image& img = stored[slots[s.slot]].img;
    const Placed& at = best[s.slot];
    int sw = s.srcW, sh = s.srcH, sx = s.srcX, sy = s.srcY, fw = img.w, fh = img.h;
    // Offset of the trimmed picture's centre from the canvas centre, y pointing up.
    double ox = sx + fw / 2.0 - sw / 2.0, oy = sh / 2.0 - (sy + fh / 2.0);
    std::string rect = "{{" + num(at.x) + "," + num(at.y) + "},{" + num(fw) + "," + num(fh) + "}}";
    std::string entry;
    entry += "<dict>\n<key>frame</key><string>" + rect + "</string>\n";
    entry += "<key>offset</key><string>{" + num(ox) + "," + num(oy) + "}</string>\n";
    entry += "<key>rotated</key><false/>\n";
    entry += "<key>sourceColorRect</key><string>{{" + num(sx) + "," + num(sy) + "},{" + num(fw) +
             "," + num(fh) + "}}</string>\n";
    entry += "<key>sourceSize</key><string>{" + num(sw) + "," + num(sh) + "}</string>\n";
    if (atlas.spriteKeys) {
      entry += "<key>spriteOffset</key><string>{" + num(ox) + "," + num(oy) + "}</string>\n";
      entry += "<key>spriteSize</key><string>{" + num(fw) + "," + num(fh) + "}</string>\n";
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
