/*
 * Keeps one streak per unit and moves it from a callback scheduled on the unit.
 */
#include "game/battle/unit_trail.h"

#include "game/battle/battle_tags.h"

namespace unit_trail {

void attach(engine::Node* unit, engine::RefPtr<engine::MotionStreak>& trail) {
  auto* parent = unit->getParent();
  if (!parent) return;
  if (!trail) {
    trail = engine::MotionStreak::create(0.4f, 3.0f, 5.0f, engine::Color3B(128, 128, 128),
                                         "bg/smoke2.png");
    trail->setName("pause_obj");
  }
  // On re-entry the existing streak is put back instead of a new one.
  if (!trail->getParent()) parent->addChild(trail.get(), tags::kTrail, tags::kTrail);
  // The callback holds a reference to the unit's own member, so it must not outlive the unit.
  unit->schedule(
      [unit, &trail](float) {
        if (trail) trail->setPosition(unit->getPositionX(), unit->getPositionY() + 4.0f);
      },
      "motionStreak");
}

void detach(engine::RefPtr<engine::MotionStreak>& trail) {
  if (trail && trail->getParent()) trail->removeFromParent();
}

}  // namespace unit_trail
