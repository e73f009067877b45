/*
 * Runs the clock of actions: instants apply their whole change on the first step, while intervals
 * turn summed frame times into progress.
 */
#include "engine/action/action.h"

#include <algorithm>

#include "engine/scene/node.h"

namespace engine {

void Action::startWithTarget(Node* target) {
  target_ = target;
  originalTarget_ = target;
}

void Action::stop() {
  target_ = nullptr;
}

void ActionInstant::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  done_ = false;
}

void ActionInstant::step(float) {
  done_ = true;  // before update: the update may stop or restart us
  update(1.0f);
}

void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  elapsed_ = 0.0;
}

void ActionInterval::step(float dt) {
  elapsed_ += dt;
  // Stays exactly 1 for a zero duration or once isDone() holds, so the final state is reached; 0.5
  // s of 2 s gives 0.25.
  float t = 1.0f;
  if (duration_ > 0.0f && elapsed_ + kActionTimeEpsilon < duration_)
    t = static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0));
  update(t);
}

bool ActionInterval::isDone() const {
  return elapsed_ + kActionTimeEpsilon >= duration_;
}

}  // namespace engine
