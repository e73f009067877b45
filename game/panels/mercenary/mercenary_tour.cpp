// The tour's screens of the mercenary tab and the passive-skill window.
#include "game/app/tour.h"
#include "game/battle/battle_tags.h"
#include "game/battle/footer_tabs.h"
#include "game/battle/game.h"
#include "game/panels/mercenary/mercenary_upgrade.h"
#include "game/state/data_manager.h"
#include "game/state/rule_book.h"

namespace {

// Both tour entries write levels and passive skills straight into the shared game state, put the
// mercenaries on the field and then open the tab through this helper. The state has to be written
// first, because the rows are rebuilt from it once the panel is found by its tag. The result is
// null when no such panel is there, so a caller must check it before opening the skill window.
MercenaryUpgrade* openMercenaryTab(Game* game) {
  auto* data = DataManager::getInstance();
  for (int help : {rules::kHelpMercenaryBalloon, rules::kHelpPassiveSkill}) data->setShowHelp(help);
  game->toggleTab(kTabMercenary);
  auto* panel = dynamic_cast<MercenaryUpgrade*>(game->getChildByTag(tags::kMercenaryPanel));
  if (panel) panel->showRows();
  return panel;
}

}  // namespace

void registerMercenaryTourEntries() {
  addTourEntry("tab-mercenary-hired", [](Game* game) {
    auto* data = DataManager::getInstance();
    data->setMercenaryLv(0, 1000);
    data->setMercenaryLv(1, 25);
    data->setMercenaryLv(2, 8);
    if (data->getMercenaryPassiveSkillLv(1) == 0) data->lvUpPassiveSkill(1);
    data->addCoin(BigInt("5000000"));
    game->addAllMercenary();
    openMercenaryTab(game);
  });
  // Buy max: each row names the levels its tap buys, up to its passive level or the thousand.
  addTourEntry("tab-mercenary-max", [](Game* game) {
    auto* data = DataManager::getInstance();
    data->setMercenaryLv(0, 120);
    data->setMercenaryLv(1, 25);
    data->setMercenaryLv(2, 3);
    for (int m = 0; m < 2; ++m)
      while (data->getMercenaryPassiveSkillLv(m) < (m == 0 ? 7 : 1)) data->lvUpPassiveSkill(m);
    data->addCoin(BigInt("500000000"));
    data->setUnitMercenary(rules::kUnitMax);
    game->initFooterLayer();
    game->addAllMercenary();
    openMercenaryTab(game);
  });
  addTourEntry(
      "window-passive-skill",
      [](Game* game) {
        // Every entry starts from the first battle: hire the first two, one slot open.
        auto* data = DataManager::getInstance();
        data->setMercenaryLv(0, 30);
        data->setMercenaryLv(1, 25);
        if (data->getMercenaryPassiveSkillLv(1) == 0) data->lvUpPassiveSkill(1);
        game->addAllMercenary();
        MercenaryUpgrade* panel = openMercenaryTab(game);
        if (panel) panel->openPassiveSkill(1);
      },
      1.5);
}
