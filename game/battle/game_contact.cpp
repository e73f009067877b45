// The physics contact handler: a hero or mercenary body touching a monster is a hit.
#include "engine/base/log.h"
#include "engine/physics/physics_body.h"
#include "engine/scene/particle_system.h"
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/battle/mob.h"
#include "game/battle/mob_physics.h"
#include "game/state/data_manager.h"

namespace {

// Filled inside the loop and read after it, where the burst of particles is made for the attacker.
struct Hit {
  int kind = 0;
  int index = 0;
  engine::Node* attacker = nullptr;
  // Measured in the attacker's own coordinates: 0 is its left edge, its width the right one.
  float pointX = 0.0f;
};

}  // namespace

bool Game::onContactBegin(engine::PhysicsContact& contact) {
  Hit hit;
  bool mobTouched = false;
  engine::PhysicsBody* bodies[2] = {contact.getBodyA(), contact.getBodyB()};
  engine::Node* nodes[2] = {contact.getNodeA(), contact.getNodeB()};
  // The engine may report the pair in either order, so each side is tried as the monster.
  for (int side = 0; side < 2; ++side) {
    engine::PhysicsBody* mobBody = bodies[side];
    engine::PhysicsBody* otherBody = bodies[1 - side];
    engine::Node* mobNode = nodes[side];
    engine::Node* other = nodes[1 - side];
    if (!mobBody || !otherBody || !mobNode || !other) continue;
    if (mobBody->getCategoryBitmask() != physics_category::kMob) continue;
    hit.kind = otherBody->getCategoryBitmask();
    hit.index = other->getTag() - tags::kMercenaryFirst;
    // Copies have their own tag range: the tag kMercenaryCopyFirst + 2 gives index 2, just as
    // kMercenaryFirst + 2 does. A hero's index means nothing and is not checked.
    if (hit.index >= DataManager::kMercenaryNum)
      hit.index = other->getTag() - tags::kMercenaryCopyFirst;
    hit.attacker = other;
    auto* mob = dynamic_cast<Mob*>(mobNode);
    if (!mob) continue;
    // Only the five mercenaries and their copies carry a mercenary number.
    if (hit.kind == physics_category::kMercenary &&
        (hit.index < 0 || hit.index >= DataManager::kMercenaryNum)) {
      engine::logOnce("contact-index",
                      "a mercenary body without a mercenary tag (%d) hit a monster",
                      other->getTag());
      continue;
    }
    // Set only after the checks, because hit.kind and hit.attacker are already filled for rejected
    // contacts and would otherwise set off a burst.
    mobTouched = true;
    mob->damage(hit.kind, hit.index);
    engine::Vec2 impulse = mob->getTargetCollisionImpulse();
    // A monster on the left leaves the impulse as it is; on the right its x is mirrored. The push
    // goes to the attacker, not the monster, and is left out during fever.
    if (mobNode->getPositionX() < other->getPositionX()) {
      mobNode->setFlippedX(true);
      hit.pointX = 0.0f;
    } else {
      impulse.x = -impulse.x;
      mobNode->setFlippedX(false);
      hit.pointX = other->getContentSize().width;
    }
    if (!DataManager::getInstance()->isFeverTime()) otherBody->applyImpulse(impulse);
  }
  if (mobTouched &&
      (hit.kind == physics_category::kHero || hit.kind == physics_category::kMercenary) &&
      hit.attacker) {
    // Mercenaries 0 to 4 use the files numbered 2 to 6, and the hero the one without a number.
    const std::string file = hit.kind == physics_category::kHero
                                 ? std::string("bg/particle_texture.plist")
                                 : "bg/particle_texture" + std::to_string(hit.index + 2) + ".plist";
    auto* burst = engine::ParticleSystem::create(file);
    burst->resetSystem();
    burst->setName("particle");
    burst->setAutoRemoveOnFinish(true);
    burst->setPosition(hit.pointX, hit.attacker->getContentSize().height / 2);
    hit.attacker->addChild(burst);
  }
  // Returning true lets the physical collision go ahead, whether or not a hit was counted.
  return true;
}
