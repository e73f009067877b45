#pragma once
// One monster on the battle field: a sprite with a physics body that hops on its own, takes hits
// routed from the contact handler, shows its hit points and damage, and on death drops its reward
// and reports its removal.
#include <string>

#include "engine/base/vec2.h"
#include "engine/event/event_listener.h"
#include "engine/physics/physics_body.h"
#include "engine/scene/sprite.h"
#include "game/battle/mob_physics.h"
#include "game/battle/mob_type.h"
#include "game/state/big_int.h"

class Mob : public engine::Sprite {
 public:
  using MobType = ::MobType;

  static const MobPhysicsSetting PHYSICS_SETTINGS[kMobPhysicsRowNum];

  // Null when the picture's frame is not loaded.
  static Mob* create(int no, MobType type);
  static std::string getFileName(int no, const std::string& suffix, MobType type);

  void onEnter() override;
  void onExit() override;
  void update(float dt) override;

  virtual int getNo() const { return no; }
  virtual void setNo(int n) { no = n; }
  virtual int getPhysicsType() const { return physicsType; }
  virtual void setPhysicsType(int t) { physicsType = t; }

  void initHp();
  // attackKind is the attacker's physics category; attackerIndex the mercenary number (kind 2)
  // or 7 for the all-attack skill (kind 4).
  void damage(int attackKind, int attackerIndex);
  void explosion();
  bool isBoss() const;
  engine::Vec2 getTargetCollisionImpulse() const;
  engine::PhysicsBody* getPB();
  engine::PhysicsBody* getPBNormal(int row);
  engine::PhysicsBody* getPBBoss(int row);
  engine::PhysicsBody* getPBFever(int row);
  void escape();

  void death();
  void dropCoin();
  void dropBox();
  void dropCrystalSeed();
  void runAnimation();
  void smoke();
  void showHp(BigInt current, BigInt maximum);
  void showLabel(BigInt d, bool critical);

  // ---- observed by the battle layer and tests ----
  MobType getMobType() const { return mobType; }
  bool isDead() const { return dead != 0; }
  bool isEscaped() const { return escaped; }
  const BigInt& getHp() const { return hp; }
  const BigInt& getMaxHp() const { return maxHp; }
  float getMoveElapsed() const { return moveElapsed; }
  const MobPhysicsSetting& getSetting() const;

  // Child tags of a mob, and of what it adds to its parent.
  static constexpr int kTagHpBarBack = 0;
  static constexpr int kTagHpBar = 1;
  static constexpr int kTagDamageLabel = 3;
  static constexpr int kActionWalk = 0;
  static constexpr int kZDead = 1151;

 protected:
  Mob() = default;

 private:
  bool initWithType(int no, MobType type);
  void setFrameSuffix(const std::string& suffix);
  // The extra coins of coin skills on a tap hit.
  void dropTapCoins(const BigInt& value, int count);
  BigInt enemyCoinValue() const;
  void addDrop(engine::Node* drop);

  float moveElapsed = 0.0f;
  int dead = 0;
  engine::EventListenerCustom* allAttackListener = nullptr;
  BigInt hp;
  BigInt maxHp;
  bool escaped = false;
  int no = 0;
  int physicsType = 0;
  MobType mobType = MobType::Zako;
};
