#pragma once
// A battle past the tutorial with the hero and mercenary tabs, driven by taps at the buttons'
// places as a player would press them.
#include <gtest/gtest.h>

#include <string>

#include "engine/testing/harness.h"
#include "engine/ui/scroll_view.h"
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/panels/common/upgrade_panel.h"
#include "game/panels/hero/player_upgrade.h"
#include "game/panels/mercenary/mercenary_upgrade.h"
#include "game/state/data_manager.h"
#include "tests/battle/game_fixture.h"

namespace panels_test {

class UpgradeTest : public battle_test::GameTest {
 protected:
  Game* startBattle() {
    Game* game = start();
    // Nothing under the tabs moves while a test presses their buttons.
    game->pauseMain(false);
    return game;
  }

  template <class Panel>
  Panel* panel(int tag) {
    auto* p = dynamic_cast<Panel*>(game_->getChildByTag(tag));
    EXPECT_NE(p, nullptr) << "no panel at tag " << tag;
    if (p && !p->isVisible()) {
      p->setPosition(engine::Vec2::ZERO);
      p->setVisible(true);
    }
    return p;
  }
  PlayerUpgrade* hero() { return panel<PlayerUpgrade>(tags::kHeroPanel); }
  MercenaryUpgrade* mercenaries() { return panel<MercenaryUpgrade>(tags::kMercenaryPanel); }

  engine::Node* inList(UpgradePanel* p, int tag) { return p->getScrollView()->getChildByTag(tag); }
  // Scrolls the node into view and taps it; false when it can't be pressed.
  bool press(UpgradePanel* p, engine::Node* node) {
    engine::Vec2 at;
    if (!p->revealForTap(node, &at)) return false;
    harness_.tap(at);
    return true;
  }
  // The text of the label with `tag` inside `parent`.
  static std::string text(engine::Node* parent, int tag) {
    return parent ? engine::testing::labelText(parent->getChildByTag(tag)) : std::string();
  }
};

}  // namespace panels_test
