#pragma once
// What coins, diamonds and crystal seeds share: they jump out, lie on the field until the hero
// touches them or their time runs out, show their amount, fly to the header counter, and are
// credited exactly once (when the flying copy leaves, or on the spot when there is nowhere to fly).
#include <string>

#include "engine/base/color.h"
#include "engine/scene/sprite.h"
#include "game/battle/pickup_common.h"

class Game;

class FieldPickup : public engine::Sprite {
 public:
  // What tells one kind of pickup from another.
  struct Kind {
    engine::Color3B color;
    float labelRise;     // how far the amount label rises while it fades
    float labelSeconds;  // and for how long
    pickup::FlightPath path;
    bool glowBehind;              // the glow under the item (z - 1) rather than at z 0
    void (*arrived)(Game* game);  // the header counter's bounce
  };

  void onEnter() override;
  void onExit() override;
  // Field items: collected when the hero's box touches theirs.
  void update(float dt) override;

  // Collects now; does nothing the second time.
  void remove();
  // Starts the flying copy and takes the field item away.
  void deposit();

  bool isRemoved() const { return removed; }
  bool isOnField() const { return onField; }

 protected:
  FieldPickup(const Kind& kind, bool field) : onField(field), kind_(kind) {}

  // The landing sequence: after a short random delay when `delayed`, jump to the floor (growing to
  // full size when `grow`), start the hero check, lie `wait` seconds, then time out.
  void land(bool delayed, bool grow, float wait);

  virtual std::string amountText() const = 0;
  // Credits the amount to the game state.
  virtual void pay() = 0;
  // A copy of this item to fly to the header; null when its frame is missing.
  virtual FieldPickup* createCopy() const = 0;

  bool removed = false;
  bool onField = false;

 private:
  void credit();

  Kind kind_;
  bool glowAdded = false;
};
