// The 14 planets: ground in colour and grey, colour bands, sky, monsters, bosses, hidden
// characters.
#include <cmath>
#include <cstdio>

#include "tools/assetgen/manifest_parts.h"

namespace assetgen {

void addBackgrounds(Builder& b) {
  // ---- backgrounds: sky, ground in colour and grey, scenery, monsters and bosses ----
  // The ground hangs from the top of the screen; its floor line (125 above its bottom edge) stays
  // clear of the 490-unit footer strip, so units standing on it remain visible.
  const int kGroundW = 808, kGroundH = 620;
  for (int bg = 0; bg < 14; ++bg) {
    std::string a = fmt("images/bg_%d", bg);
    b.add(a, fmt("bg_%d_s.png", bg), kGroundW, 100, sky(bg));
    b.add(a, fmt("bg_%d_base.png", bg), kGroundW, kGroundH, ground(bg));
    b.add(a, fmt("bg_%d_base_g.png", bg), kGroundW, kGroundH, groundGrey(bg));
    // Colour comes back over the grey ground in bands from the floor up: band 0 is the floor and
    // soil, bands 1 to 7 split what lies above it, up to the top of the screen.
    const int kFloorBand = kGroundH - 153;
    for (int k = 0; k < 8; ++k) {
      int top = k == 0 ? kFloorBand : kFloorBand - k * kFloorBand / 7;
      int bottom = k == 0 ? kGroundH : kFloorBand - (k - 1) * kFloorBand / 7;
      Frame& f = b.add(a, fmt("bg_%d_%d.png", bg, k), kGroundW, bottom - top,
                       groundPiece(bg, top, kGroundW, kGroundH));
      f.srcW = kGroundW;
      f.srcH = kGroundH;
      f.srcX = 0;
      f.srcY = top;
    }
    Rgb hueBase = bgFilter(bg);
    for (int k = 0; k < 8; ++k) {
      Rgb c = mix(hueBase, hsv(k * 45.0, 0.6, 0.9), 0.45);
      for (const char* s : {"0", "1", "a"})
        b.add(a, fmt("bg_%d_m_z_%d_", bg, k) + s + ".png", 120, 120,
              creature(k, c, s[0], std::to_string(k), false, bg % 6 == 5 ? -1 : bg % 6))
            .trim = 1;
    }
    for (int k = 0; k < 4; ++k) {
      Rgb c = mix(darker(hueBase, 0.2), hsv(k * 90.0 + 20, 0.7, 0.8), 0.4);
      for (const char* s : {"0", "1", "2", "a"})
        b.add(a, fmt("bg_%d_m_b_%d_", bg, k) + s + ".png", 240, 240,
              creature(k * 2 + 1, c, s[0], "B" + std::to_string(k), true))
            .trim = 1;
    }
    // Hidden characters: placed in the ground's canvas; the offset doubles as the button position.
    Atlas& hidden = b.atlas("images/hidden");
    hidden.spriteKeys = true;
    for (int i = 0; i < 5; ++i) {
      Lcg rnd(hashName(fmt("hidden_%d_%d", bg, i)));
      int w = 72, h = 72;
      int x = 40 + i * 150 + int(rnd.unit() * 40), y = 120 + int(rnd.unit() * 300);
      for (int grey = 0; grey < 2; ++grey) {
        Frame f;
        f.name = fmt(grey ? "bg_%d_obj_%d_g.png" : "bg_%d_obj_%d.png", bg, i);
        f.w = w;
        f.h = h;
        f.paint = hiddenChara(bg, i, w, h);
        f.grey = grey;
        f.srcW = kGroundW;
        f.srcH = kGroundH;
        f.srcX = x;
        f.srcY = y;
        hidden.frames.push_back(f);
      }
    }
  }
}

}  // namespace assetgen
