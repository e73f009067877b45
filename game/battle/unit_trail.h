#pragma once
// The smoke trail that the hero and a summoned creature leave as they jump: made once, put
// beside the unit in its parent, and kept at the unit's feet every frame.
#include "engine/base/ref.h"
#include "engine/scene/motion_streak.h"
#include "engine/scene/node.h"

namespace unit_trail {

// Called from the unit's onEnter; `trail` is the unit's own member, kept across re-entries.
void attach(engine::Node* unit, engine::RefPtr<engine::MotionStreak>& trail);
// Takes the trail off the field (the unit leaves).
void detach(engine::RefPtr<engine::MotionStreak>& trail);

}  // namespace unit_trail
