// The tour's screens of the relic tab: a list of owned relics, the draw's result and the sale.
#include "game/app/tour.h"
#include "game/battle/battle_tags.h"
#include "game/battle/footer_tabs.h"
#include "game/battle/game.h"
#include "game/panels/relic/relic_upgrade.h"
#include "game/state/data_manager.h"
#include "game/state/rule_book.h"

namespace {

// Writes the help flag, crystals and relic levels first and toggles the tab afterwards, so the
// panel draws from the prepared state. Returns null when no RelicUpgrade is found under the
// panel's tag, which callers must check.
RelicUpgrade* openRelicTab(Game* game) {
  auto* data = DataManager::getInstance();
  data->setShowHelp(rules::kHelpRelic);
  data->setCrystal(240);
  // One at its highest level, one affordable, one too dear for the crystals at hand.
  data->setRelicLv(rules::kRelicTapDamage, 12);
  data->setRelicLv(rules::kRelicStageSkip, data->getRelicMaxLv(rules::kRelicStageSkip));
  data->setRelicLv(rules::kRelicCoin, 3);
  // One level short of the top, so a tap buys a single level whatever the purchase size.
  data->setRelicLv(rules::kRelicSkillTime, data->getRelicMaxLv(rules::kRelicSkillTime) - 1);
  game->showTapDamage();
  game->toggleTab(kTabRelic);
  return dynamic_cast<RelicUpgrade*>(game->getChildByTag(tags::kRelicPanel));
}

}  // namespace

void registerRelicTourEntries() {
  addTourEntry("tab-relic-owned", [](Game* game) { openRelicTab(game); });
  addTourEntry("tab-relic-x10", [](Game* game) {
    DataManager::getInstance()->setUnitRelic(1);
    openRelicTab(game);
  });
  addTourEntry("tab-relic-max", [](Game* game) {
    DataManager::getInstance()->setUnitRelic(rules::kUnitMax);
    openRelicTab(game);
  });
  addTourEntry(
      "window-relic-draw",
      [](Game* game) {
        if (RelicUpgrade* panel = openRelicTab(game)) panel->gacha();
      },
      1.0);
  addTourEntry(
      "window-relic-draw-result",
      [](Game* game) {
        RelicUpgrade* panel = openRelicTab(game);
        if (!panel) return;
        panel->gacha();
        panel->gachaResult();
      },
      1.5);
  addTourEntry("window-relic-draw-complete", [](Game* game) {
    auto* data = DataManager::getInstance();
    for (int r = 0; r < DataManager::kRelicNum; ++r) data->setRelicLv(r, 1);
    data->setShowHelp(rules::kHelpRelic);
    game->toggleTab(kTabRelic);
    if (auto* panel = dynamic_cast<RelicUpgrade*>(game->getChildByTag(tags::kRelicPanel)))
      panel->gacha();
  });
  addTourEntry("window-relic-sell", [](Game* game) {
    if (RelicUpgrade* panel = openRelicTab(game)) panel->showSellWindow(rules::kRelicTapDamage);
  });
}
