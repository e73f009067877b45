/*
 * Once a second, buys hero levels one by one until the next costs more than the coins held or the
 * cap is reached.
 */
#include "game/battle/autoplay_hero_level_skill.h"

#include "game/battle/game.h"
#include "game/state/data_manager.h"
#include "game/state/event_names.h"

void AutoplayHeroLevelSkill::update(AutoplayContext& context, double dt) {
  elapsed_ += dt;
  if (elapsed_ + 1e-9 < kInterval) return;
  // Subtracting keeps the overshoot: at 1.25 s the next round starts from 0.25, not zero.
  elapsed_ -= kInterval;
  while (buyPlayerLevel(context.game())) ++levelsBought_;
}

bool AutoplayHeroLevelSkill::buyPlayerLevel(Game* game) {
  auto* data = DataManager::getInstance();
  const int level = data->getPlayerLv();
  if (level >= kMaxPlayerLv) return false;
  const BigInt price = data->getPlayerLvUpCost(1, level);
  if (price > data->getCoin()) return false;
  data->setPlayerLv(level + 1);
  data->subCoin(price);
  DataManager::postEvent(events::kReloadAchivement);
  if (game) game->showTapDamage();
  return true;
}
