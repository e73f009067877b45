// The tour's screens of the battle and its footer tabs.
#include "game/app/tour.h"
#include "game/battle/footer_tabs.h"
#include "game/battle/game.h"
#include "game/state/data_manager.h"

namespace {

// First-open help pages of the tabs, marked as seen so the tour shows the panels themselves.
constexpr int kTabHelps[] = {8, 13, 14};

void openTab(Game* game, int tab) {
  auto* data = DataManager::getInstance();
  for (int help : kTabHelps) data->setShowHelp(help);
  game->toggleTab(tab);
}

}  // namespace

void registerHudTourEntries() {
  addTourEntry("battle", [](Game*) {});
  addTourEntry("tab-hero", [](Game* game) { openTab(game, kTabHero); });
  addTourEntry("tab-mercenary", [](Game* game) { openTab(game, kTabMercenary); });
  addTourEntry("tab-relic", [](Game* game) { openTab(game, kTabRelic); });
  addTourEntry("tab-shop", [](Game* game) { openTab(game, kTabShop); });
  addTourEntry("tab-setting", [](Game* game) { openTab(game, kTabSetting); });
}
