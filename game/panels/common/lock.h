#pragma once
// An invisible full-screen layer that keeps every touch for 0.3 s and then removes itself: put
// up while a footer tab slides, so that a second tap meanwhile does nothing. It must be the
// topmost child of the screen it guards (its listener is bound to it, served in drawing order).
#include "engine/base/ref.h"
#include "engine/event/event_listener.h"
#include "engine/scene/layer_color.h"

class Lock : public engine::LayerColor {
 public:
  static constexpr float kSeconds = 0.3f;

  static Lock* create();

 protected:
  Lock() = default;
  ~Lock() override;
  bool init();

 private:
  engine::RefPtr<engine::EventListenerTouchOneByOne> listener_;
};
