#pragma once
// The body every unit of the battle stands in: a box of 60 % of its picture, lowered by 15 % of
// the picture's height, that does not rotate, in one physics category and touching `mask`.
#include "engine/base/size.h"
#include "engine/physics/physics_body.h"

namespace unit_body {

// A picture that failed to load still gets a body the world can hold.
engine::PhysicsBody* create(engine::Size pictureSize, const engine::PhysicsMaterial& material,
                            int category, int mask);

}  // namespace unit_body
