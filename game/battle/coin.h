#pragma once
// A coin reward: jumps out, lies on the field until the hero touches it or it times out, then
// flies to the header counter and is credited when that flying copy leaves the scene.
#include <string>

#include "game/battle/field_pickup.h"
#include "game/state/big_int.h"

class Coin : public FieldPickup {
 public:
  // Null when the coin's frame is not loaded.
  static Coin* create(BigInt amount, bool onField);

  void move(bool delayed);

  const BigInt& getAmount() const { return amount; }

 protected:
  Coin(BigInt value, bool field);

  std::string amountText() const override;
  void pay() override;
  FieldPickup* createCopy() const override;

 private:
  BigInt amount;
};
