#pragma once
// The goddess: flies across the top of the field for a while; a tap on her stops her and offers
// a reward (Game::tapGoddess). Her drops land on the field as pickups, then she flies off.
#include "engine/event/event_listener.h"
#include "engine/scene/sprite.h"
#include "game/state/big_int.h"

class Goddess : public engine::Sprite {
 public:
  static constexpr int kLegs = 7;
  static constexpr float kLegSeconds = 2.5f;

  static Goddess* create();

  void onEnter() override;
  void onExit() override;

  void move();
  // Flies off to the left and goes.
  void remove();
  void dropCoin(BigInt amount);
  void dropDiamond(BigInt amount);

  bool onTouchBegan(engine::Touch* touch, engine::Event* event);
  void onTouchMoved(engine::Touch*, engine::Event*) {}
  void onTouchEnded(engine::Touch* touch, engine::Event* event);

  bool isTapped() const { return tapped; }

 protected:
  Goddess() = default;

 private:
  // Whether a point of the battle layer's space lies on her.
  bool contains(const engine::Vec2& location) const;

  bool tapped = false;
};
