#pragma once
// A hired mercenary: breathes in place and bumps towards the monsters about once a second; also
// the copies of the mercenary-copy skill.
#include "engine/event/event_listener.h"
#include "engine/physics/physics_body.h"
#include "engine/scene/sprite.h"
#include "engine/scene/sprite_frame.h"
#include "game/battle/mob_physics.h"

class Mercenary : public engine::Sprite {
 public:
  static constexpr int kActionBreathing = 0;
  static constexpr int kActionAttack = 2;
  static constexpr int kActionWalk = 3;

  static Mercenary* create(int n);

  void onEnter() override;
  void onExit() override;
  void update(float dt) override;

  virtual int getMercenaryNo() const { return mercenaryNo; }
  virtual void setMercenaryNo(int n) { mercenaryNo = n; }

  void addEvents();
  void stay();
  void attack();
  void skill();
  engine::Vec2 getBasePosition() const;
  engine::PhysicsBody* getPB();
  void runAnimation();
  void showNewMark();

  bool getIsMainHero() const { return isMainHero; }
  // Mercenaries 2 and 4 fly.
  bool isFlyer() const { return mercenaryNo == 2 || mercenaryNo == 4; }
  // The height above which a flyer bumps downwards.
  float getFlyLine() const;

 protected:
  Mercenary() = default;

 private:
  // Frame 0 or 1 of the equipped armour, with its upgrade overlay when it has one.
  engine::SpriteFrame* walkFrame(int frame) const;
  void removeListeners();

  bool isMainHero = false;
  engine::EventListenerCustom* copyListener = nullptr;
  engine::EventListenerCustom* startGiantListener = nullptr;
  engine::EventListenerCustom* endGiantListener = nullptr;
  int mercenaryNo = 0;
};
