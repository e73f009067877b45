#pragma once
// The fairy companion: a glow with a fairy in it that floats around the hero, coloured by the
// equipped fairy avatar. The equipment screen shows a small one that stays put.
#include "engine/base/color.h"
#include "engine/scene/sprite.h"

class Aura : public engine::Sprite {
 public:
  static Aura* create(bool small);

  void onEnter() override;

  void move();
  void randomMove();
  void changeColor();
  static engine::Color3B getAuraColor(int fairyNo);

  bool isSmall() const { return small; }

 protected:
  Aura() = default;

 private:
  float homeX = 0.0f;
  float homeY = 0.0f;
  bool small = false;
};
