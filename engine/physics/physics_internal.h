#pragma once
// Shared between the body and the world: the Chipmunk callbacks reach private state through it.
#include <chipmunk/chipmunk.h>

#include "engine/base/vec2.h"

namespace engine {

class PhysicsBody;
class PhysicsWorld;

struct PhysicsInternal {
  static void velocityUpdate(cpBody* body, cpVect gravity, cpFloat damping, cpFloat dt);
  static void positionUpdate(cpBody* body, cpFloat dt);
  static cpBool begin(cpArbiter* arb, cpSpace* space, cpDataPointer data);
};

inline cpVect toCp(const Vec2& v) {
  return cpv(v.x, v.y);
}
inline Vec2 fromCp(const cpVect& v) {
  return Vec2(static_cast<float>(v.x), static_cast<float>(v.y));
}

}  // namespace engine
