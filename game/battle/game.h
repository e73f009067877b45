#pragma once
// The battle layer: the screen on which the game is played once loading is over.
#include "engine/base/size.h"
#include "engine/base/vec2.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

class Game : public engine::Layer {
 public:
  // The physics scene holding a new battle layer.
  static engine::Scene* scene();
  static Game* create();

  void showBaseBg();

 protected:
  Game() = default;
  bool init();

 private:
  engine::Size visibleSize;
  engine::Vec2 visibleOrigin;
};
