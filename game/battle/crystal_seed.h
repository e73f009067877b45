#pragma once
// A crystal-seed reward; lives like a coin and is credited to the seed count.
#include "engine/scene/sprite.h"

class CrystalSeed : public engine::Sprite {
 public:
  // Null when the seed's frame is not loaded.
  static CrystalSeed* create(int amount, bool onField);

  void onEnter() override;
  void onExit() override;
  void update(float dt) override;

  void move(bool delayed);
  void remove();
  void deposit();

  int getAmount() const { return amount; }
  bool isRemoved() const { return removed; }
  bool isOnField() const { return onField; }

 protected:
  CrystalSeed() = default;

 private:
  void credit();

  bool removed = false;
  bool onField = false;
  int amount = 0;
  bool glowAdded = false;
};
