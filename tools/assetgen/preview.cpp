// A mock battle screen drawn from the manifest's own painters, for the contact sheet: shows that
// the ground, its trimmed overlays, units and HUD pictures fit together at their real sizes.
#include <map>

#include "tools/assetgen/gen.h"

namespace assetgen {

// Calls to put paint straight onto the canvas, so their order is the stacking order, back to
// front. The map holds pointers into the manifest's frames, and if two atlases share a frame name
// the later one wins.
Image battlePreview(const Manifest& m, int bg) {
  std::map<std::string, const Frame*> frames;
  for (const Atlas& a : m.atlases)
    for (const Frame& f : a.frames) frames[f.name] = &f;
  const int W = 768, H = 1024;
  // Draws a frame with its anchor point at (x, y) in screen coordinates with y up.
  auto put = [&](cairo_t* cr, const std::string& name, double x, double y, double ax, double ay,
                 double scale = 1) {
    auto it = frames.find(name);
    // A name that is absent or has no painter is skipped, so a partial manifest still gives a
    // picture.
    if (it == frames.end() || !it->second->paint) return;
    const Frame& f = *it->second;
    // A zero source size falls back to the packed size. Anchors refer to the untrimmed picture,
    // which keeps trimmed overlays aligned with their base.
    int sw = f.srcW ? f.srcW : f.w, sh = f.srcH ? f.srcH : f.h;
    cairo_save(cr);
    cairo_translate(cr, x, H - y);
    cairo_scale(cr, scale, scale);
    // Moves the origin to the trimmed part's top left corner, in frame pixels because scaling is
    // already set. An untrimmed 100 by 200 frame with anchor (0.5, 0) shifts by (-50, -200), so
    // its bottom centre lands on the point.
    cairo_translate(cr, -ax * sw + f.srcX, -(1 - ay) * sh + f.srcY);
    cairo_rectangle(cr, 0, 0, f.w, f.h);
    cairo_clip(cr);
    // The painter works on its own layer, so an operator that erases or replaces pixels can't
    // touch the scene below.
    cairo_push_group(cr);
    f.paint(cr, f.w, f.h);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_restore(cr);
  };
  return render(
      W, H,
      [&](cairo_t* cr, double, double) {
        std::string b = "bg_" + std::to_string(bg);
        // Half-way through the colour bands on even planets, full colour on odd ones.
        if (bg % 2) {
          put(cr, b + "_base.png", W / 2.0, H, 0.5, 1);
        } else {
          put(cr, b + "_base_g.png", W / 2.0, H, 0.5, 1);
          // Counts down so that band 0 ends up on top.
          for (int k = 3; k >= 0; --k)
            put(cr, b + "_" + std::to_string(k) + ".png", W / 2.0, H - 310, 0.5, 0.5);
        }
        put(cr, b + "_obj_1.png", W / 2.0, H - 310, 0.5, 0.5);
        // 529 up from the bottom; units use a vertical anchor of 0 to stand on it.
        double floor = H - 620 + 125;
        put(cr, "hero_05_2.png", W / 2.0 - 60, floor, 0.5, 0, 0.7);
        put(cr, "hero_05_c.png", W / 2.0 - 60, floor, 0.5, 0, 0.7);
        for (int i = 0; i < 3; ++i)
          put(cr, "friend_" + std::to_string(i) + "_0" + std::to_string(i) + "_0.png", 150 + i * 70,
              floor, 0.5, 0, 0.7);
        for (int i = 0; i < 4; ++i)
          put(cr, b + "_m_z_" + std::to_string(i * 2) + "_" + (i == 1 ? "a" : "0") + ".png",
              420 + i * 90, floor, 0.5, 0);
        put(cr, b + "_m_b_1_0.png", 560, floor + 230, 0.5, 0);
        put(cr, "drop_img_s.png", 330, floor + 10, 0.5, 0);
        put(cr, "drop_img_d.png", 360, floor + 10, 0.5, 0);
        put(cr, b + "_s.png", W / 2.0, H - 1, 0.5, 1);  // drawn above the units
        // HUD.
        put(cr, "main_bg_cover.png", W / 2.0, H, 0.5, 1);
        const char* plates[] = {"main_header_s.png", "main_header_d.png", "main_header_c.png"};
        const char* icons[] = {"drop_img_s.png", "drop_img_k.png", "drop_img_d.png"};
        for (int i = 0; i < 3; ++i) {
          put(cr, plates[i], W / 2.0 - 285 + i * 150, H - 30, 0, 0.5);
          put(cr, icons[i], W / 2.0 - 265 + i * 150, H - 30, 0.5, 0.5);
        }
        put(cr, "main_area_bg.png", W - 50, H - 115, 0.5, 0.5);
        put(cr, "main_mo_time_bar_0.png", W - 50, H - 118, 0.5, 0.5);
        // Raw Cairo coordinates, y down: this blacks out the bottom 490 rows. It must follow the
        // scene and precede the lower HUD, which is drawn over it.
        cairo_rectangle(cr, 0, H - 490, W, 490);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_fill(cr);
        put(cr, "main_fever_bar_0.png", W / 2.0, 470, 0.5, 0.5);
        put(cr, "main_fever_bar_1_g.png", W / 2.0, 470, 0.5, 0.5);
        for (int k = 0; k < 5; ++k) {
          put(cr, "main_skill_bg.png", 120 + k * 130, 380, 0.5, 0.5, 0.5);
          put(cr, "main_skill_" + std::to_string(k) + ".png", 120 + k * 130, 384, 0.5, 0.5, 0.5);
        }
        const char* tabs[] = {"footer_p.png", "footer_f.png", "footer_r.png", "footer_d.png",
                              "footer_s.png"};
        for (int k = 0; k < 5; ++k) {
          put(cr, "footer_bg_b.png", W / 2.0 - 220 + k * 110, 150, 0.5, 0.5);
          put(cr, tabs[k], W / 2.0 - 220 + k * 110, 150, 0.5, 0.5);
        }
        // Last, so it lies over the first tab, centred at x = 164.
        put(cr, "new.png", W / 2.0 - 190, 170, 0.5, 0.5);
      },
      false);
}

}  // namespace assetgen
