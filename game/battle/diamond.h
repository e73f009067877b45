#pragma once
// A diamond reward; lives like a coin and is credited to the diamond count.
#include "engine/scene/sprite.h"

class Diamond : public engine::Sprite {
 public:
  // Null when the diamond's frame is not loaded.
  static Diamond* create(int amount, bool onField);

  void onEnter() override;
  void onExit() override;
  void update(float dt) override;

  // Always after a short random delay.
  void move();
  void remove();

  int getAmount() const { return amount; }
  bool isRemoved() const { return removed; }
  bool isOnField() const { return onField; }

 protected:
  Diamond() = default;

 private:
  void credit();

  bool removed = false;
  bool onField = false;
  int amount = 0;
  bool glowAdded = false;
};
