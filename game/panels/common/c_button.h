#pragma once
// A button that runs a stored function every frame once its owner schedules its per-frame
// update: the level-up buttons refresh their own price and enabled state with it.
#include <functional>
#include <utility>

#include "engine/ui/button.h"

class CButton : public engine::ui::Button {
 public:
  // An empty button without pictures; the caller loads them.
  static CButton* create();

  void setCallback(std::function<void()> callback) { callback_ = std::move(callback); }
  void update(float dt) override;

 protected:
  CButton() = default;

 private:
  std::function<void()> callback_;
};
