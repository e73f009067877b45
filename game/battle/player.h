#pragma once
// The hero: a physics body that jumps towards the tapped side and strikes monsters by touching
// them; also the hero copy of the self-copy skill.
#include "engine/base/ref.h"
#include "engine/event/event_listener.h"
#include "engine/scene/motion_streak.h"
#include "engine/scene/sprite.h"
#include "engine/scene/sprite_frame.h"
#include "game/battle/mob_physics.h"

class Player : public engine::Sprite {
 public:
  static const PlayerPhysicsSetting PHYSICS_SETTINGS[kPlayerPhysicsRowNum];
  static constexpr int kActionIdle = 0;

  static Player* create();

  void onEnter() override;
  void onExit() override;
  void update(float dt) override;

  void addEvents();
  void move(bool right);
  void autoMove();
  void stay();
  void skill();
  void loadPhysics();
  float getBaseScale() const;

  bool getIsMainHero() const { return isMainHero; }
  bool isAutoMoving() const { return autoMoving; }
  const PlayerPhysicsSetting& getSetting() const { return setting; }

 protected:
  Player() = default;

 private:
  enum Pose { kIdle = 0, kBlink = 1, kAttack = 2 };
  // The three poses of the equipped avatar, each with its upgrade overlay when it has one.
  void loadFrames();
  void showPose(Pose pose);
  void removeListeners();

  bool autoMoving = false;
  PlayerPhysicsSetting setting{};
  engine::RefPtr<engine::MotionStreak> trail;
  engine::EventListenerCustom* startGiantListener = nullptr;
  engine::EventListenerCustom* endGiantListener = nullptr;
  engine::EventListenerCustom* playerReloadListener = nullptr;
  engine::EventListenerCustom* rightListener = nullptr;
  engine::EventListenerCustom* leftListener = nullptr;
  engine::EventListenerCustom* selfCopyListener = nullptr;
  bool isMainHero = false;
  engine::RefPtr<engine::SpriteFrame> poses[3];
};
