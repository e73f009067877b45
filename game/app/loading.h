#pragma once
// The loading scene: loads the picture atlases one by one, preloads every sound, shows the bar,
// waits for the host's video to be ready, then starts the battle.
#include <array>
#include <string>

#include "engine/base/size.h"
#include "engine/base/vec2.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/scene.h"

class Loading : public engine::LayerColor {
 public:
  // Atlas base names in loading order; "images/image_" stands for the current language's atlas.
  static const std::array<const char*, 10> LOAD_IMAGE;
  static const std::array<const char*, 25> LOAD_SE;
  // The language atlases, all unloaded before the current one is loaded.
  static const std::array<const char*, 6> LANGUAGE_LOCALES;

  static engine::Scene* scene();
  static Loading* create();

  void onEnter() override;

  void loadImage();
  void loadMovie();
  void load();
  void progress();
  void start();
  void loadSpriteFrame() {}
  void update(float) override {}

  int getStepCount() const { return stepCount; }
  bool isStarted() const { return started; }

 protected:
  Loading() = default;
  bool init();

 private:
  void loadAtlasStep();

  engine::Size visibleSize;
  engine::Vec2 visibleOrigin;
  int labelIndex = 0;
  int stepCount = 0;
  bool started = false;
};
