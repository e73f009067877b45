// The tour's pictures of skills, fever and the bonus events.
#include "game/app/tour.h"
#include "game/battle/game.h"
#include "game/state/data_manager.h"
#include "game/state/rule_book.h"

// Each entry pairs a name with a lambda that captures nothing, so it works only on the Game it is
// handed and on shared singletons. Values that a picture shows are mostly written to DataManager
// before the game call that displays them.
void registerBonusTourEntries() {
  addTourEntry("battle-skills", [](Game* game) {
    auto* data = DataManager::getInstance();
    for (int n = 0; n < rules::kSkillNum; ++n) data->setSkillLv(n, 3);
    // Five skills go into the stock, so the three fired below leave the two that the picture
    // needs.
    for (int n : {rules::kSkillGiant, rules::kSkillSelfCopy, rules::kSkillTapCoin,
                  rules::kSkillMeteor, rules::kSkillSummon})
      data->addStockSkill(n);
    game->showSkill();
    // Three fired (plates with their time), two left in stock.
    game->skill(0);
    game->skill(1);
    game->skill(2);
    game->showSkill();
    data->useArmorSkill(rules::kArmorCriticalDamage);
    data->useArmorSkill(rules::kArmorCriticalDamage);
  });
  addTourEntry(
      "battle-fever",
      [](Game* game) {
        auto* data = DataManager::getInstance();
        data->setSkillLv(rules::kSkillMeteor, 1);
        data->startFever();
        data->addStockSkill(rules::kSkillMeteor);
        game->showSkill();
        // The meteor is the only skill this entry stocks, and it is fired by index 0; showSkill
        // runs on both sides of the shot.
        game->skill(0);
        game->showSkill();
      },
      0.6);
  addTourEntry("window-goddess", [](Game* game) {
    auto* data = DataManager::getInstance();
    data->setShowHelp(rules::kHelpGoddessReward);
    game->spawnGoddess();
    game->tapPauseBtn(false);
    // The sum offered is three times the total enemy coin at the moment the entry runs, so it
    // varies with the player's state.
    game->showGoddessWindow(data->getTotalEnemyCoin() * 3, false);
  });
  addTourEntry("window-goddess-reward", [](Game* game) {
    game->tapPauseBtn(true);
    game->finishedPlaying3x(BigInt(1), true);
  });
  addTourEntry("sleeping-pig", [](Game* game) {
    auto* data = DataManager::getInstance();
    data->setShowHelp(rules::kHelpSleepingPig);
    // A fixed amount keeps the pictured sum the same whatever the saved game holds.
    data->setSleepCoin(BigInt(12345));
    game->showSleepCoin();
  });
  addTourEntry(
      "sleeping-pig-paid",
      [](Game* game) {
        auto* data = DataManager::getInstance();
        data->setShowHelp(rules::kHelpSleepingPig);
        data->setSleepCoin(BigInt(12345));
        game->showSleepCoin();
        // Same set-up as "sleeping-pig", carried one step further by tapping the pig after it has
        // been shown.
        game->tapPig();
      },
      0.4);
  addTourEntry("window-2x", [](Game* game) {
    game->show2xBtn();
    game->show2xWindow();
  });
}
