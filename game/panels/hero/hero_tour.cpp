// The tour's screens of the hero tab and the prestige.
#include "engine/ui/scroll_view.h"
#include "game/app/tour.h"
#include "game/battle/battle_tags.h"
#include "game/battle/footer_tabs.h"
#include "game/battle/game.h"
#include "game/panels/hero/player_upgrade.h"
#include "game/state/data_manager.h"
#include "game/state/rule_book.h"

namespace {

// Registers named tour entries that put the game data into a fixed state and then open one screen
// of the hero tab or the prestige. The two hero tab entries share a helper that handles three help
// ids, toggles the tab and looks the panel up by tag. The data has to be set before that helper
// runs, and a null panel ends the entry early.
PlayerUpgrade* openHeroTab(Game* game) {
  auto* data = DataManager::getInstance();
  for (int help : {rules::kHelpHeroBalloon, rules::kHelpPrestige, rules::kHelpPrestigeReturn})
    data->setShowHelp(help);
  game->toggleTab(kTabHero);
  return dynamic_cast<PlayerUpgrade*>(game->getChildByTag(tags::kHeroPanel));
}

}  // namespace

void registerHeroTourEntries() {
  addTourEntry("tab-hero-scrolled", [](Game* game) {
    auto* data = DataManager::getInstance();
    data->setPlayerLv(1234);
    for (int s = 0; s < 4; ++s) data->setSkillLv(s, s == 0 ? 10 : 3 - s + 1);
    data->addCoin(BigInt("200000000"));
    PlayerUpgrade* panel = openHeroTab(game);
    if (!panel) return;
    panel->showLv();
    panel->initSkillBtn();
    panel->getScrollView()->jumpToPercentVertical(60.0f);
  });
  // The buy-max selector: one tap buys the 250 levels the coins pay for.
  addTourEntry("tab-hero-max", [](Game* game) {
    auto* data = DataManager::getInstance();
    data->setPlayerLv(40);
    data->addCoin(data->getPlayerLvUpCost(250, 40));
    data->setUnitPlayer(rules::kUnitMax);
    game->initFooterLayer();
    openHeroTab(game);
  });
  addTourEntry("window-prestige", [](Game* game) {
    auto* data = DataManager::getInstance();
    data->setArea(63);
    data->setCrystalSeed(12);
    PlayerUpgrade* panel = openHeroTab(game);
    if (!panel) return;
    panel->showPrestigeBtn();
    panel->prestige();
  });
  addTourEntry(
      "window-prestige-armor",
      [](Game* game) {
        auto* data = DataManager::getInstance();
        data->setArea(0);
        data->setPrestigeArmor(1);
        data->setPrestigeArmorMercenaryNo(2);
        game->showPrestigeArmor();
      },
      1.5);
}
