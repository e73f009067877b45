// Icons: hero types, passive skills, items, relics and achievement medals.
#include <cmath>
#include <cstdio>

#include "tools/assetgen/manifest_parts.h"

namespace assetgen {

void addIcons(Builder& b) {
  for (int t = 0; t < 6; ++t) {
    static const Shape shapes[] = {Shape::Circle, Shape::Shield,  Shape::Star,
                                   Shape::Heart,  Shape::Diamond, Shape::Hex};
    b.add(kMain, fmt("heroes_type_%d.png", t), 80, 80,
          icon(shapes[t], hsv(t * 60 + 10, 0.6, 0.9), std::to_string(t)));
  }
  for (int t = 0; t < 3; ++t) {
    static const char* g[] = {"S", "L", "H"};
    b.add(kMain, fmt("details_item_type_%d.png", t), 40, 40,
          icon(Shape::Circle, hsv(t * 120, 0.6, 0.9), g[t], {1, 1, 1}, 0.55));
    b.add(kMain, fmt("details_item_type_%d_g.png", t), 56, 56,
          icon(Shape::Star, hsv(t * 120, 0.5, 1.0), g[t], {1, 1, 1}, 0.4));
  }
  for (int s = 0; s < 9; ++s)
    b.add(kMain, fmt("tab_member_skill_%d.png", s), 56, 56,
          icon(Shape::Hex, hsv(s * 40 + 200, 0.55, 0.9), std::to_string(s), {1, 1, 1}, 0.5));
  b.add(kMain, "tab_member_skill_new.png", 40, 40,
        icon(Shape::Circle, rgb(255, 70, 90), "!", {1, 1, 1}, 0.6));
  for (int i = 0; i < 3; ++i)
    b.add(kMain, fmt("item_icon_%d.png", i), 90, 90,
          icon(i == 0   ? Shape::Heart
               : i == 1 ? Shape::Star
                        : Shape::Drop,
               hsv(i * 100 + 30, 0.6, 0.95), "I" + std::to_string(i)));
  for (int r = 0; r < 24; ++r) {
    static const Shape shapes[] = {Shape::Shield, Shape::Diamond, Shape::Hex,
                                   Shape::Star,   Shape::Circle,  Shape::Heart};
    char g[8];
    std::snprintf(g, sizeof g, "%02d", r);
    b.add(kMain, fmt("relic_icon_%02d.png", r), 90, 90,
          icon(shapes[r % 6], hsv(r * 15, 0.55, 0.9), g, {1, 1, 1}, 0.38));
  }
  for (int k = 0; k < 5; ++k) {
    static const int colours[5][3] = {
        {205, 127, 50}, {192, 192, 200}, {255, 200, 40}, {120, 220, 230}, {230, 120, 255}};
    b.add(kMain, fmt("trophy_medal_%d.png", k), 64, 64,
          icon(Shape::Star, rgb(colours[k][0], colours[k][1], colours[k][2]), std::to_string(k + 1),
               {1, 1, 1}, 0.35));
  }
}

}  // namespace assetgen
