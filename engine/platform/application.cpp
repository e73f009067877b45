/*
 * Records the live application in one pointer and passes the platform's life-cycle events to its
 * hooks, with a flag so that a repeated background or foreground call does nothing. Headless runs
 * launch the game and then step the Director frame by frame.
 */
#include "engine/platform/application.h"

#include "engine/base/log.h"
#include "engine/platform/director.h"

namespace engine {

namespace {
Application* current = nullptr;
}  // namespace

Application::Application() {
  if (current) logWarning("a second Application replaces the first");
  current = this;
}

Application::~Application() {
  // A replaced instance that dies later leaves its successor registered.
  if (current == this) current = nullptr;
}

Application* Application::getInstance() {
  return current;
}

void Application::enterBackground() {
  if (inBackground_) return;
  inBackground_ = true;
  applicationDidEnterBackground();
}

void Application::enterForeground() {
  if (!inBackground_) return;
  inBackground_ = false;
  applicationWillEnterForeground();
}

int64_t Application::runHeadless(int64_t frames) {
  Director* director = Director::getInstance();
  director->setHeadless(true);
  if (!applicationDidFinishLaunching()) return -1;
  int64_t run = 0;
  while (run < frames && !director->isEnding()) {
    // A stopped loop (the app in the background) has nothing to run.
    if (!director->step()) break;
    ++run;
  }
  return run;
}

}  // namespace engine
