#pragma once
// The keys page of the settings tab: which keyboard key does what on a desktop.
#include "game/panels/common/modal.h"

class KeysWindow : public Modal {
 public:
  static KeysWindow* create();

 protected:
  KeysWindow() = default;
  bool init() override;
};
