// The hero, the mercenaries and the monsters the battle layer creates, places and addresses.
#include "engine/platform/director.h"
#include "game/battle/battle_tags.h"
#include "game/battle/custom_follow.h"
#include "game/battle/game.h"
#include "game/battle/mercenary.h"
#include "game/battle/mob.h"
#include "game/battle/player.h"
#include "game/state/data_manager.h"

namespace {

// Width of the field the camera follows the hero over.
constexpr float kWorldWidth = 808.0f;

}  // namespace

// Hit points are set only on a mob that was really created; otherwise the caller gets null.
engine::Node* Game::createMobNode(int no, MobType type) {
  Mob* mob = Mob::create(no, type);
  if (mob) mob->initHp();
  return mob;
}

void Game::mobEscape(engine::Node* node) {
  if (auto* mob = dynamic_cast<Mob*>(node)) mob->escape();
}

// Makes the main layer follow the target within the field. The field is centred on the screen: at
// a visible width of 640 it starts at (640 - 808) / 2 = -84. The old follow is stopped first, or
// two would move the layer at once.
void Game::attachFollow(engine::Node* target) {
  auto* main = getMainLayer();
  const engine::Rect world((visibleSize.width - kWorldWidth) / 2, 0,
                           kWorldWidth + 2 * visibleOrigin.x, visibleSize.height);
  main->stopActionByTag(tags::kFollowAction);
  auto* follow = CustomFollow::create(target, world);
  follow->setTag(tags::kFollowAction);
  main->runAction(follow);
}

void Game::createPlayer() {
  auto* data = DataManager::getInstance();
  auto* main = getMainLayer();
  // Steps 7 and 17 of the tutorial both come here, and a second hero must not appear under the
  // same tag.
  if (main->getChildByTag(tags::kPlayer)) return;
  Player* player = Player::create();
  if (!player) return;
  player->addEvents();
  player->stay();
  main->addChild(player, tags::kPlayer, tags::kPlayer);
  attachFollow(player);
  data->setPlayerPos(player->getPosition());
  // A unit added during a pause missed the pause call, so it is paused here.
  if (paused) player->pauseTree();
  showAura();
}

void Game::addMercenary(int index, bool isNew) {
  if (DataManager::getInstance()->getHideMercenary() == 1) return;
  Mercenary* mercenary = Mercenary::create(index);
  if (!mercenary) return;
  mercenary->addEvents();
  mercenary->setName("pause_obj");
  // The index sets both tag and drawing order: reloadMercenary() finds the unit by the tag, and
  // higher indexes draw in front.
  getMainLayer()->addChild(mercenary, tags::kMercenaryFirst + index, tags::kMercenaryFirst + index);
  mercenary->stay();
  if (isNew) mercenary->showNewMark();
  if (paused) mercenary->pauseTree();
}

void Game::addAllMercenary() {
  auto* data = DataManager::getInstance();
  for (int i = 0; i < DataManager::kMercenaryNum; ++i) {
    if (data->getMercenaryLv(i) > 0) addMercenary(i, false);
  }
}

// Rebuilds a mercenary at its old place. One that is not on the field is left out. If mercenaries
// are hidden by now, the old one goes and none replaces it.
void Game::reloadMercenary(int index) {
  auto* main = getMainLayer();
  auto* old = main->getChildByTag(tags::kMercenaryFirst + index);
  if (!old) return;
  const engine::Vec2 position = old->getPosition();
  old->removeFromParent();
  addMercenary(index, false);
  if (auto* fresh = main->getChildByTag(tags::kMercenaryFirst + index))
    fresh->setPosition(position);
}

void Game::reloadAllMercenary() {
  for (int i = 0; i < DataManager::kMercenaryNum; ++i) reloadMercenary(i);
}
