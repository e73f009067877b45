#pragma once
// The short scene between two runs: entering it resets the run and goes back into the battle
// through the background transit.
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

class Prestige : public engine::Layer {
 public:
  static engine::Scene* scene();
  static Prestige* create();

  void onEnter() override;

 protected:
  Prestige() = default;
};
