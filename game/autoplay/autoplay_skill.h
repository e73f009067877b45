#pragma once
// One thing the autoplay bot knows how to do on the screen (tap monsters, buy hero levels, hire,
// open a reward...). A skill reads only what a player sees (nodes by tag, their labels, whether
// they are shown and enabled) and acts only by tapping world positions through the context, the
// same touch path a finger takes. It never changes the game state itself.
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/base/random.h"
#include "engine/base/vec2.h"

class Game;
namespace engine {
class Node;
}

class AutoplayContext {
 public:
  Game* game() const { return game_; }

  // Presses the bot's one finger at `worldPoint` now and lifts it at the start of the next
  // frame. One tap per frame: false when the finger is taken this frame (try next frame).
  bool tap(const engine::Vec2& worldPoint);
  bool fingerFree() const { return !fingerTaken_; }
  // Taps the centre of `node` when a player could see it: shown in the whole tree and, for
  // buttons and menu items, enabled. False when it is not tappable or the finger is taken.
  bool tapNode(engine::Node* node);
  // Presses and releases the back key, as a player does to leave a window. It takes the finger's
  // turn this frame (one action per frame); false when that is taken.
  bool pressBack();

  // The node at a path of tags from the battle layer ({11339, 43} ...), null when missing.
  engine::Node* find(std::initializer_list<int> tags) const;
  static engine::Vec2 worldCentre(const engine::Node* node);
  // Shown in the whole tree and not disabled.
  static bool isTappable(const engine::Node* node);

 private:
  friend class Autoplay;
  Game* game_ = nullptr;
  bool fingerTaken_ = false;
  bool pressed_ = false;
  engine::Vec2 pressAt_;
  int taps_ = 0;
};

class AutoplaySkill {
 public:
  virtual ~AutoplaySkill() = default;
  // A short name; it also seeds the skill's own random numbers.
  virtual const char* name() const = 0;
  // Once per frame (in the order the skills were added), while a battle past the tutorial runs
  // (or, for a skill that plays the tutorial, while it runs).
  virtual void update(AutoplayContext& context, double dt) = 0;
  virtual bool duringTutorial() const { return false; }

  engine::Random& random() { return random_; }
  void seed(uint32_t seed) { random_.seed(seed); }

 private:
  engine::Random random_{1};
};
