#pragma once
// One armour-skill icon: a grey picture of the armour type that fills from the bottom with its
// remaining time, with the stack count on it when more than one is running.
#include "engine/scene/sprite.h"

class ArmorSkill : public engine::Sprite {
 public:
  static constexpr int kTagProgress = 1;
  static constexpr int kTagStackLabel = 2;

  static ArmorSkill* create(int type);

  void showProgress();
  void update(float dt) override;

  int getArmorType() const { return armorType; }

 protected:
  ArmorSkill() = default;

 private:
  int armorType = 1;
};
