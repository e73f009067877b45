#pragma once
// The constant physics rows of the battle's bodies: one row per monster picture kind, and one
// per hero body type.

// Field order is fixed: the rows are written as plain initialiser lists.
struct MobPhysicsSetting {
  float density;
  float restitution;
  float friction;
  float mass;
  float velocityLimit;
  float moveImpulseX;
  float moveImpulseY;
  float collisionImpulseX;
  float collisionImpulseY;
  float targetCollisionImpulseX;
  float targetCollisionImpulseY;
  float moveTime;
};

struct PlayerPhysicsSetting {
  float density;
  float restitution;
  float friction;
  float mass;
  float velocityLimit;
  float moveImpulseX;
  float moveImpulseY;
};

inline constexpr int kMobPhysicsRowNum = 11;
inline constexpr int kPlayerPhysicsRowNum = 3;

// Physics categories of the battle (bit masks).
namespace physics_category {
inline constexpr int kHero = 1;       // hero, hero copy, summoned creature
inline constexpr int kMercenary = 2;  // mercenaries and their copies
inline constexpr int kSkill = 4;      // skill projectiles
inline constexpr int kMob = 8;
inline constexpr int kEdge = 16;
}  // namespace physics_category
