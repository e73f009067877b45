#pragma once
// The creature of the summon skill: bounces towards the monsters on its own while the skill runs.
#include "engine/base/ref.h"
#include "engine/scene/motion_streak.h"
#include "engine/scene/sprite.h"
#include "game/battle/mob_physics.h"

class Summon : public engine::Sprite {
 public:
  static constexpr int kActionBreathing = 0;

  static Summon* create(int n);

  void onEnter() override;
  void onExit() override;
  void update(float dt) override;

  void stay();
  void autoMove();

  int getNumber() const { return number; }
  const PlayerPhysicsSetting& getSetting() const { return setting; }

 protected:
  Summon() = default;

 private:
  PlayerPhysicsSetting setting{};
  engine::RefPtr<engine::MotionStreak> trail;
  int number = 0;
};
