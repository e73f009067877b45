// The tutorial's screens for the tour: the two gift windows, the spotlights on the tabs, the
// pointers in the hero and mercenary panels and the tapping lesson. Each sets the tutorial state
// the step runs at and performs that step.
#include "game/app/tour.h"
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/state/data_manager.h"

namespace {

// The footer as the tutorial leaves it before the step: no tab buttons.
void clearFooterButtons(Game* game) {
  for (int tag : {tags::kHeroTabButton, tags::kMercenaryTabButton, tags::kRelicTabButton,
                  tags::kShopTabButton, tags::kSettingTabButton, tags::kHeroNewBadge,
                  tags::kMercenaryNewBadge, tags::kPauseButton})
    game->removeChildByTag(tag);
}

void runStep(Game* game, int state) {
  DataManager::getInstance()->setTutorialState(state);
  game->tutorial();
}

}  // namespace

void registerTutorialTourEntries() {
  addTourEntry("tutorial-gift-hero", [](Game* game) {
    clearFooterButtons(game);
    runStep(game, 2);
  });
  addTourEntry("tutorial-gift-mercenary", [](Game* game) {
    clearFooterButtons(game);
    runStep(game, 5);
  });
  addTourEntry("tutorial-spotlight-hero", [](Game* game) {
    clearFooterButtons(game);
    runStep(game, 10);
  });
  addTourEntry("tutorial-spotlight-mercenary", [](Game* game) {
    clearFooterButtons(game);
    game->showPlayerBtn();
    runStep(game, 19);
  });
  addTourEntry("tutorial-hero-panel", [](Game* game) {
    clearFooterButtons(game);
    game->showPlayerBtn();
    DataManager::getInstance()->setTutorialState(11);
    game->togglePlayerUpgrade();
  });
  addTourEntry("tutorial-mercenary-panel", [](Game* game) {
    clearFooterButtons(game);
    game->showPlayerBtn();
    game->showMercenaryBtn();
    DataManager::getInstance()->setTutorialState(20);
    game->toggleMercenaryUpgrade();
  });
  addTourEntry("tutorial-tap-lesson", [](Game* game) {
    clearFooterButtons(game);
    runStep(game, 8);
  });
}
