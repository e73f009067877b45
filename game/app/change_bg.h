#pragma once
// The transit scene through which the battle is re-entered after the background changes.
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

class ChangeBg : public engine::Layer {
 public:
  static constexpr int kBackgroundCount = 14;

  static engine::Scene* scene(int bgNo);
  static ChangeBg* create(int bgNo);

  void onEnter() override;
  int getBgNo() const { return bgNo; }

 protected:
  explicit ChangeBg(int no) : bgNo(no) {}

 private:
  int bgNo;
};
