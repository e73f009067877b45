#pragma once
// The first scene: one picture for 1.5 s, then the loading scene.
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

class Splash : public engine::Layer {
 public:
  static engine::Scene* scene();
  static Splash* create();

  void gameStart(float dt);

 protected:
  Splash() = default;
  bool init();
};
