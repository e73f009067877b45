#pragma once
// The window listing a mercenary's passive-skill slots: each slot's type, name and effect, grey
// until opened, with the unlock level on the slots the mercenary has not reached yet.
#include <functional>

#include "game/panels/common/modal.h"

namespace engine::ui {
class Button;
}

class PassiveSkill : public Modal {
 public:
  static PassiveSkill* create();

  // A black window and the small close button at its top-right corner.
  void createWindow(const engine::Size& size, const engine::Vec2& position,
                    bool withClose) override;
  using Modal::createWindow;
  // The slot list of mercenary m.
  void createLayer(int m);

  // The window of mercenary m, centred on the screen, added to `parent` at z-order and tag `tag`
  // ("se/btn.mp3" plays); null while `parent` already holds a child at that tag.
  static PassiveSkill* open(engine::Node* parent, int m, int tag);
  // The icon of mercenary m's slot s as the mercenary tab and the armour screen show it: the
  // type's picture, grey until the slot is open, with the unlock level on it while the mercenary
  // is below that level, else (a slot that can be bought now) the "new" marker. A release opens
  // `onTap`.
  static engine::ui::Button* createIcon(int m, int s, float scale, std::function<void()> onTap);

 protected:
  PassiveSkill() = default;
};
