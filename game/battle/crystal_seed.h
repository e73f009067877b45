#pragma once
// A crystal-seed reward; lives like a coin and is credited to the seed count.
#include <string>

#include "game/battle/field_pickup.h"

class CrystalSeed : public FieldPickup {
 public:
  // Null when the seed's frame is not loaded.
  static CrystalSeed* create(int amount, bool onField);

  void move(bool delayed);

  int getAmount() const { return amount; }

 protected:
  CrystalSeed(int value, bool field);

  std::string amountText() const override;
  void pay() override;
  FieldPickup* createCopy() const override;

 private:
  int amount = 0;
};
