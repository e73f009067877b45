// The battle layer's side of the relic tab.
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/panels/relic/relic_upgrade.h"

void Game::redrawRelicLvUpBtn() {
  if (auto* panel = dynamic_cast<RelicUpgrade*>(getChildByTag(tags::kRelicPanel)))
    panel->redrawLvUpBtn();
}
