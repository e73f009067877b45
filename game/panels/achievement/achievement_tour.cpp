// The tour's picture of the achievement window: goals reached, collected and all done.
#include "game/app/tour.h"
#include "game/battle/game.h"
#include "game/panels/achievement/achievement.h"
#include "game/state/data_manager.h"
#include "game/state/rule_book.h"

void registerAchievementTourEntries() {
  addTourEntry("window-achievement", [](Game* game) {
    auto* data = DataManager::getInstance();
    data->setShowHelp(rules::kHelpAchievement);
    data->setZakoKillNum(150);
    data->setAchievementLv(rules::kTrophyBossKill, 2);
    data->setBossKillNum(40);
    data->setAchievementLv(rules::kTrophyPrestige, 5);
    data->setTotalTapNum(BigInt(20000));
    // Runs after the counters and levels above are set, so that each check sees the final numbers.
    // The window opens only once the loop has gone through every index below kAchievementNum.
    for (int i = 0; i < DataManager::kAchievementNum; ++i) data->checkTrophy(i);
    Achievement::open(game);
  });
}
