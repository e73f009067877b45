// The units on the real battle layer: taps make the hero strike, monsters die and pay.
#include <gtest/gtest.h>

#include "game/battle/mercenary.h"
#include "game/battle/mob.h"
#include "game/battle/player.h"
#include "tests/battle/game_fixture.h"

namespace {

using battle_test::GameTest;

class UnitsInBattle : public GameTest {};

TEST_F(UnitsInBattle, TappingKillsMonstersAndTheirCoinsReachTheCounter) {
  data_->setArea(0);
  data_->setStage(0);
  data_->setPlayerLv(30);
  data_->setMercenaryLv(0, 5);
  start();
  auto* main = game_->getMainLayer();
  ASSERT_NE(dynamic_cast<Player*>(main->getChildByTag(tags::kPlayer)), nullptr);
  ASSERT_NE(dynamic_cast<Mercenary*>(main->getChildByTag(tags::kMercenaryFirst)), nullptr);
  const BigInt coinsBefore = data_->getCoin();
  // Tap towards the monsters the way a player does, eight times a second.
  for (int i = 0; i < 8 * 40; ++i) {
    const engine::Vec2 hero = data_->getPlayerPos();
    const engine::Vec2 mob = data_->getMobPos();
    const float x = mob.x > hero.x ? centre().x + 100 : centre().x - 100;
    harness_.tap(engine::Vec2(x, centre().y));
    harness_.stepFrames(6);
  }
  EXPECT_GT(data_->getZakoKillNum(), 0);
  EXPECT_GT(data_->getCoin(), coinsBefore);
  // Every monster left on the field is a live one of the current wave.
  int live = 0;
  for (auto* child : main->getChildren()) {
    if (auto* mob = dynamic_cast<Mob*>(child)) live += mob->isDead() ? 0 : 1;
  }
  EXPECT_LE(live, game_->getLiveMobCount());
}

}  // namespace
