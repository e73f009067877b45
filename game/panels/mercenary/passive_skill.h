#pragma once
// The window listing a mercenary's passive-skill slots: each slot's type, name and effect, grey
// until opened, with the unlock level on the slots the mercenary has not reached yet.
#include "game/panels/common/modal.h"

class PassiveSkill : public Modal {
 public:
  static PassiveSkill* create();

  // A black window and the small close button at its top-right corner.
  void createWindow(const engine::Size& size, const engine::Vec2& position,
                    bool withClose) override;
  using Modal::createWindow;
  // The slot list of mercenary m.
  void createLayer(int m);

 protected:
  PassiveSkill() = default;
};
