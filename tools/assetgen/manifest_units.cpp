// Heroes, their portraits and fairies; mercenaries in every armour and their portraits.
#include <cmath>
#include <cstdio>

#include "tools/assetgen/manifest_parts.h"

namespace assetgen {

// Fills the hero and friend atlases by running nested loops over figures, poses and variants. The
// loop indices go both into the frame name and into the painter factory, so name and picture stay
// matched. Plain heroes and mercenaries pass 0 as the painter's last argument, while variants pass
// 'm' or 'c' and end their names with that letter.
void addUnits(Builder& b) {
  // Field units are plain sprites: their empty borders are cut, so the pages stay small.
  b.atlas("images/hero").trim = true;
  b.atlas("images/friend").trim = true;
  // ---- heroes ----
  for (int n = 0; n < 63; ++n) {
    for (int pose = 0; pose < 3; ++pose)
      b.add("images/hero", fmt("hero_%02d_%d.png", n, pose), 128, 128, hero(n, pose, 0));
    // Variants exist for poses 0 and 2 only, and the pose 0 name omits the number: hero_07_m.png,
    // but hero_07_2_m.png.
    for (char o : {'m', 'c'}) {
      b.add("images/hero", fmt("hero_%02d_", n) + o + ".png", 128, 128, hero(n, 0, o));
      b.add("images/hero", fmt("hero_%02d_2_", n) + o + ".png", 128, 128, hero(n, 2, o));
    }
    b.add("images/hero_avatar", fmt("hero_avatar_%02d.png", n), 140, 140, heroPortrait(n, 0, 0));
    b.add("images/hero_avatar", fmt("hero_avatar_%02d_1.png", n), 140, 140, heroPortrait(n, 1, 0));
    for (char o : {'m', 'c'}) {
      Frame& f = b.add("images/hero_avatar", fmt("hero_avatar_%02d_", n) + o + ".png", 140, 140,
                       heroPortrait(n, 0, o));
      // One picture carries both names: hero_avatar_07_1_m.png becomes an alias of
      // hero_avatar_07_m.png instead of a second drawing.
      f.aliases.push_back(fmt("hero_avatar_%02d_1_", n) + o + ".png");
    }
  }
  for (int n = 0; n < 6; ++n)
    b.add("images/hero_avatar", fmt("hero_fairy_%d_0.png", n), 140, 140, fairyPortrait(n));

  // ---- mercenaries and their armours ----
  for (int m = 0; m < 5; ++m)
    for (int a = 0; a < 15; ++a) {
      for (int f = 0; f < 2; ++f) {
        b.add("images/friend", fmt("friend_%d_%02d_%d.png", m, a, f), 128, 128,
              mercenary(m, a, f, 0));
        for (char o : {'m', 'c'})
          b.add("images/friend", fmt("friend_%d_%02d_%d_", m, a, f) + o + ".png", 128, 128,
                mercenary(m, a, f, o));
        std::string atlas = fmt("images/friend_avatar_%d", f);
        b.add(atlas, fmt("friend_avatar_%d_%02d_%d.png", m, a, f), 150, 150,
              mercenaryPortrait(m, a, f, 0));
        for (char o : {'m', 'c'}) {
          Frame& fr = b.add(atlas, fmt("friend_avatar_%d_%02d_%d_", m, a, f) + o + ".png", 150, 150,
                            mercenaryPortrait(m, a, f, o));
          // Only f 0 adds the short name, such as friend_avatar_2_07_m.png; without the test both
          // avatar atlases would list it.
          if (f == 0) fr.aliases.push_back(fmt("friend_avatar_%d_%02d_", m, a) + o + ".png");
        }
      }
    }
}

}  // namespace assetgen
