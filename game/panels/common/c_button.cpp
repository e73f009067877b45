#include "game/panels/common/c_button.h"

CButton* CButton::create() {
  auto* button = new CButton();
  button->autorelease();
  return button;
}

void CButton::update(float) {
  if (!callback_) return;
  // A copy: the function may replace itself.
  auto callback = callback_;
  callback();
}
