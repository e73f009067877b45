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

// Physics categories of the battle (bit masks), and what each kind of body touches: its
// collision and contact-test masks are the same.
namespace physics_category {
inline constexpr int kHero = 1;       // hero, hero copy, summoned creature
inline constexpr int kMercenary = 2;  // mercenaries and their copies
inline constexpr int kSkill = 4;      // skill projectiles
inline constexpr int kMob = 8;
inline constexpr int kEdge = 16;

inline constexpr int kHeroMask = kMob | kEdge;
inline constexpr int kMercenaryMask = kMob;
inline constexpr int kMobMask = kHero | kMercenary | kSkill;
// The walls carry a bit of every mask besides their own, so every unit bounces inside them.
inline constexpr int kArena = kEdge | kMob | kHero;
}  // namespace physics_category
