#pragma once
// A bot that plays the battle through the real touch path: about eight taps a second on the side
// of the field where the nearest monster is (the hero jumps that way and picks up what falls on
// its way), a tap on the resume overlay when the battle is paused, and hero levels bought with
// the hero panel's own DataManager calls whenever they are affordable. Seeded, so a run repeats.
#include <cstdint>

#include "engine/base/random.h"
#include "engine/base/vec2.h"

class Game;

class Autoplay {
 public:
  static constexpr double kDefaultTapsPerSecond = 8.0;
  static constexpr double kShopInterval = 1.0;
  // The hero panel's last level that can be bought.
  static constexpr int kMaxPlayerLv = 20000;

  explicit Autoplay(uint32_t seed);

  // Once per frame before the Director's step: the touches queued here reach the next frame.
  void update(double dt);

  // The battle layer of the running scene, or null.
  static Game* findGame();
  // Where the bot taps now, in design space (null game: nothing to do).
  engine::Vec2 chooseTapPoint(Game* game);
  // One hero level as the hero panel buys it; false when the coins are short.
  static bool buyPlayerLevel(Game* game);

  // Taps per second (more than zero).
  void setTapRate(double tapsPerSecond) { tapInterval_ = 1.0 / tapsPerSecond; }

  int getTapsSent() const { return tapsSent_; }
  int getLevelsBought() const { return levelsBought_; }

 private:
  engine::Random random_;
  double tapInterval_ = 1.0 / kDefaultTapsPerSecond;
  double tapElapsed_ = 0.0;
  double shopElapsed_ = 0.0;
  bool fingerDown_ = false;
  engine::Vec2 fingerAt_;
  int tapsSent_ = 0;
  int levelsBought_ = 0;
};
