// Painters of the game's pictures: each returns a Painter for one frame.
#pragma once

#include <string>

#include "tools/assetgen/gen.h"

namespace assetgen {

enum class Shape {
  Circle,
  RoundRect,
  Star,
  Diamond,
  Hex,
  Shield,
  Heart,
  Triangle,
  Ring,
  Capsule,
  Square,
  Gear,
  Drop
};

// Symbols drawn inside icons in place of letters and numbers.
enum class Emblem {
  Sword,
  Fist,
  Paw,
  Twins,
  Squad,
  Giant,
  Shockwave,
  Meteor,
  Coin,
  CoinBag,
  Banner,
  Eye,
  Axe,
  Idol,
  Moon,
  Key,
  Boot,
  Chain,
  Claw,
  Hourglass,
  Bell,
  Clover,
  Snout,
  Magnet,
  Drum,
  Flame,
  Wrench,
  Seal,
  Crown,
  Crosshair,
  Rune,
  Skull,
  Arrow,
  Link,
  Finger,
  Burst,
  Chest,
  Shield,
  Flag,
  Speaker,
  Note,
  Info,
  Calendar,
  Check,
  Gear,
  Flask,
  Gem,
  Sprout,
  Crystal,
  Phoenix,
  Play,
  Book,
  Trophy
};
void drawEmblem(cairo_t* cr, Emblem e, double x, double y, double r, Rgb c);
// An icon of `shape` and `fill` with emblem `e` in its middle, `frac` of its size in radius.
Painter emblemIcon(Shape shape, Rgb fill, Emblem e, double frac = 0.34);

Painter icon(Shape shape, Rgb fill, const std::string& glyph = "", Rgb glyphColor = {1, 1, 1},
             double glyphScale = 0.45);
Painter plate(Rgb fill, Rgb border, double radius, double alpha = 1.0,
              const std::string& glyph = "", Rgb glyphColor = {1, 1, 1},
              Script script = Script::Latin);
Painter glow(Rgb inner, double power = 1.6);
Painter rays(int count);
// The game's name as a logo over a sword, with its ribbon; and the splash scene around it.
Painter titleLogo();
Painter splashScene();
Painter bar(Rgb fill, Rgb border, bool frameOnly);
Painter textPicture(const std::string& s, Script script, Rgb fill, Rgb outline, Rgb back,
                    double backAlpha, double size);

// Characters.
// Monster of family `kind` (0..7) facing left; `extra` >= 0 adds that planet's small accessory.
Painter creature(int kind, Rgb color, char pose, const std::string& label, bool boss,
                 int extra = -1);
Painter catBoss(char pose);
Painter feverMob(char pose);
Painter hero(int n, int pose, char overlay);  // pose 0 idle, 1 blink, 2 attack; overlay 0, 'm', 'c'
Painter heroPortrait(int n, int pose, char overlay);  // pose 0 or 1 (blink)
Painter mercenary(int m, int armour, int frame, char overlay);
Painter mercenaryPortrait(int m, int armour, int frame, char overlay);
Painter fairy(int n, int frame, double scale);
Painter fairyPortrait(int n);
Painter summon(int n, int frame);
Painter goddess(int frame);
Painter pig(int stage);
Painter storyFigure(int n, int layer);  // layer 0 body, 1 face, 2 emotion mark

// Backgrounds.
Rgb bgFilter(int bg);
Rgb bgPig(int bg);
Rgb bgPlanet(int bg);
Painter sky(int bg);
Painter ground(int bg);
Painter groundGrey(int bg);  // the grey copy, faintly tinted with the planet's hue
// The colour of the ground from row `top` down, for a frame cut out of the ground's canvas.
Painter groundPiece(int bg, int top, int groundW, int groundH);
Painter hiddenChara(int bg, int i, int w, int h);
Painter planet(int bg);
Painter feverBackdrop();

}  // namespace assetgen
