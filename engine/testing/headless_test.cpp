/*
 * Steps the harness one frame at a time until a condition holds, game time runs out or frames stop
 * advancing.
 */
#include "engine/testing/headless_test.h"

#include "engine/platform/director.h"

namespace engine::testing {

bool stepUntil(Harness& harness, const std::function<bool()>& done, double maxSeconds) {
  Director* d = Director::getInstance();
  const double end = d->getGameTime() + maxSeconds;
  while (!done()) {
    // The slack absorbs rounding in summed frame times.
    if (d->getGameTime() >= end - 1e-9) return false;
    uint64_t before = d->getTotalFrames();
    harness.stepFrames(1);
    if (d->getTotalFrames() == before) return done();  // the loop is stopped or ending
  }
  return true;
}

}  // namespace engine::testing
