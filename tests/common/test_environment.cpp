// Compiled into every test program: tests never need a display or a sound device, and an
// explicit choice in the environment still wins.
#include <cstdlib>

namespace {

struct TestEnvironment {
  TestEnvironment() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
#ifdef KORVEL_TEST_ASSETS_DIR
    setenv("KORVEL_ASSETS", KORVEL_TEST_ASSETS_DIR, 0);
#endif
  }
};

const TestEnvironment environment;

}  // namespace
