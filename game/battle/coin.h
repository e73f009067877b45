#pragma once
// A coin reward: jumps out, lies on the field until the hero touches it or it times out, then
// flies to the header counter and is credited when that flying copy leaves the scene.
#include "engine/scene/sprite.h"
#include "game/state/big_int.h"

class Coin : public engine::Sprite {
 public:
  // Null when the coin's frame is not loaded.
  static Coin* create(BigInt amount, bool onField);

  void onEnter() override;
  void onExit() override;
  void update(float dt) override;

  void move(bool delayed);
  void remove();
  void deposit();

  const BigInt& getAmount() const { return amount; }
  bool isRemoved() const { return removed; }
  bool isOnField() const { return onField; }

 protected:
  Coin() = default;

 private:
  void credit();

  bool removed = false;
  bool onField = false;
  BigInt amount;
  bool glowAdded = false;
};
