#pragma once
// The application delegate: the game's entry into the engine's life cycle.
//
// The headless loop lives here; the window loop (SDL window, input, real-time frames) belongs to
// the render backend, which calls the same hooks: applicationDidFinishLaunching() once, then
// Director::mainLoop(dt) per frame, and the background/foreground hooks through
// enterBackground()/enterForeground().
#include <cstdint>

namespace engine {

class Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The one live application (null when none).
  static Application* getInstance();

  // Creates the first scene. Returning false ends the run before any frame.
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() {}
  virtual void applicationWillEnterForeground() {}

  // What the platform calls when the app goes to the background and comes back.
  void enterBackground();
  void enterForeground();

  // Launches and runs up to `frames` headless frames of the animation interval; stops early when
  // the game ends the loop or stops the animation. Returns the
  // number of frames run, or -1 when launching failed.
  int64_t runHeadless(int64_t frames);

 private:
  bool inBackground_ = false;
};

}  // namespace engine
