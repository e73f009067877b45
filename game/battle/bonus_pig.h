#pragma once
// The bonus pig: drops in after a fever and, for 10 seconds, gives a coin for every tap on it.
// It stays grey while the background is grey.
#include "engine/base/rect.h"
#include "engine/base/vec2.h"
#include "engine/scene/sprite.h"

class BonusPig : public engine::Sprite {
 public:
  static constexpr float kSeconds = 10.0f;

  static BonusPig* create();

  void onEnter() override;
  void update(float dt) override;

  void spawn();
  void tap();
  void setGrayScale(bool gray);
  void changeSpriteFrame();
  void setGrayScaleColor();
  // Four fifths of the picture, in the parent's space.
  engine::Rect getBoundingBox() const;

  int getTapCount() const { return tapCount; }
  bool isGrayScale() const { return grayScale; }
  float getTimeLeft() const { return timeLeft; }

 protected:
  BonusPig() = default;

 private:
  engine::Vec2 landingPoint;
  int tapCount = 0;
  bool grayScale = true;
  float timeLeft = kSeconds;
  bool counting = false;
};
