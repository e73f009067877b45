#pragma once
// A treasure box: lands, walks to the hero when it notices it, and bursts into ten coins at its
// touch. Left alone it disappears unopened.
#include "engine/base/rect.h"
#include "engine/scene/sprite.h"

class Box : public engine::Sprite {
 public:
  enum State { kResting = 0, kWalking = 1, kOpened = 2 };
  static constexpr int kCoinNum = 10;

  // Null when the box's frame is not loaded.
  static Box* create();

  void onEnter() override;
  void update(float dt) override;

  void spawn();
  void move();
  // Opens the box (once).
  void remove();
  engine::Rect getMoveBoundingBox() const;

  int getBoxState() const { return boxState; }

 protected:
  Box() = default;

 private:
  int boxState = kResting;
  bool glowAdded = false;
};
