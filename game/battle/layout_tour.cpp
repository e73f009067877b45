// The tour's pictures of the screen's crowded corners: the area panel through a boss fight, the
// buttons under it, the cut-ins with their longest texts and the header at its widest figures.
#include <climits>
#include <string>

#include "game/app/tour.h"
#include "game/battle/game.h"
#include "game/state/data_manager.h"
#include "game/state/rule_book.h"

namespace {

// The planet whose name is the longest in most languages.
constexpr int kLongNamePlanet = 13;

}  // namespace

void registerLayoutTourEntries() {
  // The boss stage: the time in the ring, the escape button under it; the warning button below.
  addTourEntry(
      "area-boss",
      [](Game* game) {
        game->challenge();
        game->showNetWorkWarning();
      },
      1.5);
  // The boss got away: the retry button on the ring, the sleeping pig and the login bonus below.
  addTourEntry(
      "area-retry",
      [](Game* game) {
        auto* data = DataManager::getInstance();
        data->setShowHelp(rules::kHelpLostBoss);
        data->setShowHelp(rules::kHelpSleepingPig);
        game->challenge();
        game->lose();
        data->setSleepCoin(BigInt(12345));
        game->showSleepCoin();
        game->showLoginBonusBtn();
      },
      1.5);
  addTourEntry(
      "cutin-area",
      [](Game* game) {
        DataManager::getInstance()->setCurrentBgNo(kLongNamePlanet);
        game->areaCutin();
      },
      0.8);
  addTourEntry(
      "cutin-area-clear",
      [](Game* game) {
        DataManager::getInstance()->setArea(990);
        game->areaClearCutin();
      },
      0.8);
  // The widest figures the header can show: a three-letter suffix, and the largest counts.
  addTourEntry("header-widest", [](Game*) {
    auto* data = DataManager::getInstance();
    data->addCoin(BigInt(std::string(162, '9')));  // "999.99WWW"
    data->setDiamond(INT_MAX);
    data->setCrystalSeed(INT_MAX);
    data->setCrystal(INT_MAX);
  });
}
