// Icons: hero types, passive skills, items, relics and achievement medals.
#include <cmath>
#include <cstdio>

#include "tools/assetgen/manifest_parts.h"

namespace assetgen {

void addIcons(Builder& b) {
  // Armour types: the shape the mercenaries wear on their chest, with what the type does.
  static const Shape typeShapes[] = {Shape::Circle, Shape::Shield,  Shape::Star,
                                     Shape::Heart,  Shape::Diamond, Shape::Hex};
  static const Emblem typeEmblems[] = {Emblem::Gear,  Emblem::Crosshair, Emblem::Shield,
                                       Emblem::Flame, Emblem::Flag,      Emblem::Chest};
  for (int t = 0; t < 6; ++t)
    b.add(kMain, fmt("heroes_type_%d.png", t), 80, 80,
          emblemIcon(typeShapes[t], hsv(t * 60 + 10, 0.6, 0.9), typeEmblems[t], 0.26));
  // Hero body types: sword, lance, hammer.
  static const Emblem bodyEmblems[] = {Emblem::Sword, Emblem::Arrow, Emblem::Axe};
  for (int t = 0; t < 3; ++t) {
    b.add(kMain, fmt("details_item_type_%d.png", t), 40, 40,
          emblemIcon(Shape::Circle, hsv(t * 120, 0.6, 0.9), bodyEmblems[t], 0.3));
    b.add(kMain, fmt("details_item_type_%d_g.png", t), 56, 56,
          emblemIcon(Shape::Star, hsv(t * 120, 0.5, 1.0), bodyEmblems[t], 0.22));
  }
  // Passive skills: self boost, team boost, tap boost, team link, sharp eye, deadly strike, gold
  // finder, treasure sense, boss breaker.
  static const Emblem passive[] = {Emblem::Arrow, Emblem::Squad, Emblem::Finger,
                                   Emblem::Link,  Emblem::Eye,   Emblem::Burst,
                                   Emblem::Coin,  Emblem::Chest, Emblem::Claw};
  for (int s = 0; s < 9; ++s)
    b.add(kMain, fmt("tab_member_skill_%d.png", s), 56, 56,
          emblemIcon(Shape::Hex, hsv(s * 40 + 200, 0.55, 0.9), passive[s], 0.3));
  b.add(kMain, "tab_member_skill_new.png", 40, 40,
        icon(Shape::Circle, rgb(255, 70, 90), "!", {1, 1, 1}, 0.6));
  // Shop items: a bag of coins, auto tap, the crystal refinery.
  static const Emblem items[] = {Emblem::CoinBag, Emblem::Finger, Emblem::Flask};
  for (int i = 0; i < 3; ++i)
    b.add(kMain, fmt("item_icon_%d.png", i), 90, 90,
          emblemIcon(i == 0   ? Shape::Heart
                     : i == 1 ? Shape::Star
                              : Shape::Drop,
                     hsv(i * 100 + 30, 0.6, 0.95), items[i], 0.3));
  // Relics, in the order of their table.
  static const Emblem relics[24] = {
      Emblem::Banner,    Emblem::Fist,      Emblem::Eye,    Emblem::Axe,    Emblem::Idol,
      Emblem::Moon,      Emblem::Key,       Emblem::Boot,   Emblem::Chain,  Emblem::Claw,
      Emblem::Hourglass, Emblem::Bell,      Emblem::Clover, Emblem::Snout,  Emblem::Magnet,
      Emblem::Magnet,    Emblem::Drum,      Emblem::Flame,  Emblem::Wrench, Emblem::Seal,
      Emblem::Crown,     Emblem::Crosshair, Emblem::Rune,   Emblem::Skull};
  for (int r = 0; r < 24; ++r) {
    static const Shape shapes[] = {Shape::Shield, Shape::Diamond, Shape::Hex,
                                   Shape::Star,   Shape::Circle,  Shape::Heart};
    b.add(kMain, fmt("relic_icon_%02d.png", r), 90, 90,
          emblemIcon(shapes[r % 6], hsv(r * 15, 0.55, 0.9), relics[r], 0.28));
  }
  // Achievement medals, bronze to violet.
  for (int k = 0; k < 5; ++k) {
    static const int colours[5][3] = {
        {205, 127, 50}, {192, 192, 200}, {255, 200, 40}, {120, 220, 230}, {230, 120, 255}};
    b.add(kMain, fmt("trophy_medal_%d.png", k), 64, 64,
          emblemIcon(Shape::Star, rgb(colours[k][0], colours[k][1], colours[k][2]), Emblem::Trophy,
                     0.2));
  }
}

}  // namespace assetgen
