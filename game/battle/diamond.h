#pragma once
// A diamond reward; lives like a coin and is credited to the diamond count.
#include <string>

#include "game/battle/field_pickup.h"

class Diamond : public FieldPickup {
 public:
  // Null when the diamond's frame is not loaded.
  static Diamond* create(int amount, bool onField);
  // A diamond that shows `amount` and flies to the counter but pays nothing: the caller has
  // credited it already, so nothing is lost if the game ends during the flight.
  static Diamond* createForShow(int amount);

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
  bool pays = true;
};
