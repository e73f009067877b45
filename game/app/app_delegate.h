#pragma once
// The application delegate: launch, background and foreground.
#include <utility>

#include "engine/platform/application.h"

class AppDelegate : public engine::Application {
 public:
  static constexpr float kDesignHeight = 1024.0f;
  static constexpr float kMinDesignWidth = 600.0f;
  static constexpr float kMaxDesignWidth = 768.0f;

  struct Options {
    // A save created by this launch starts with the tutorial finished (a developer option).
    bool skipTutorial = false;
  };

  AppDelegate() = default;
  explicit AppDelegate(Options options) : options_(std::move(options)) {}

  // The design width for a view of `frameWidth` x `frameHeight` pixels.
  static float designWidthFor(float frameWidth, float frameHeight);

  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

 private:
  Options options_;
};
