// The tour's picture of the planet book: three planets open, a few characters found.
#include "game/app/tour.h"
#include "game/battle/game.h"
#include "game/panels/windows/planet_book.h"
#include "game/state/data_manager.h"
#include "game/state/rule_book.h"

void registerPlanetBookTourEntries() {
  addTourEntry("planet-book", [](Game* game) {
    auto* data = DataManager::getInstance();
    while (data->getTotalPrestigeNum() < 3) data->prestige();
    data->setCurrentBgNo(1);
    for (int k : {0, 2, 3}) data->openHiddenChara(0, k);
    data->openHiddenChara(2, 4);
    data->setShowHelp(rules::kHelpPlanetBook);
    PlanetBook::open(game);
  });
}
