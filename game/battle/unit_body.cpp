/*
 * Turns a picture's size into an upright box body, with one mask serving both collisions and
 * contact reports.
 */
#include "game/battle/unit_body.h"

#include <algorithm>

namespace unit_body {

engine::PhysicsBody* create(engine::Size pictureSize, const engine::PhysicsMaterial& material,
                            int category, int mask) {
  // A 0 x 0 picture counts as 1 x 1, giving a 0.6 x 0.6 box instead of one without area.
  pictureSize.width = std::max(pictureSize.width, 1.0f);
  pictureSize.height = std::max(pictureSize.height, 1.0f);
  auto* body = engine::PhysicsBody::createBox(
      engine::Size(pictureSize.width * 0.6f, pictureSize.height * 0.6f), material,
      engine::Vec2(0.0f, -0.15f * pictureSize.height));
  body->setCategoryBitmask(category);
  body->setContactTestBitmask(mask);
  body->setCollisionBitmask(mask);
  body->setRotationEnable(false);
  return body;
}

}  // namespace unit_body
