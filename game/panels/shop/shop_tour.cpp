// The tour's pictures of the shop: affordable items, and a free reward waiting its time.
#include "game/app/tour.h"
#include "game/battle/footer_tabs.h"
#include "game/battle/game.h"
#include "game/state/data_manager.h"

void registerShopTourEntries() {
  addTourEntry("shop", [](Game* game) {
    auto* data = DataManager::getInstance();
    data->setDiamond(450);
    data->startMovieDiamondWaitTime();
    game->toggleTab(kTabShop);
  });
}
