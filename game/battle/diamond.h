#pragma once
// A diamond reward; lives like a coin and is credited to the diamond count.
#include <string>

#include "game/battle/field_pickup.h"

class Diamond : public FieldPickup {
 public:
  // Null when the diamond's frame is not loaded.
  static Diamond* create(int amount, bool onField);

  // Always after a short random delay.
  void move();

  int getAmount() const { return amount; }

 protected:
  Diamond(int value, bool field);

  std::string amountText() const override;
  void pay() override;
  FieldPickup* createCopy() const override;

 private:
  int amount = 0;
};
