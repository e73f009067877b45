/*
 * Checks what a prestige pays out, what it resets and what it leaves alone. The reward adds the
 * crystal seeds, a bonus for the total level and a bonus for the area, and has to be worked out
 * while those values still stand, before the run is cleared. The tests first check each part by
 * itself, then the armour granted along the way, then the complete reset. The last one follows the
 * reset state through the save data and a reload.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/state/data_manager.h"
#include "tests/state/rules_fixture.h"

namespace rules_test {
namespace {

using Prestige = RulesTest;

// The area bonus starts at 49 and rises by 10 every ten areas: 549 gives (500 / 10 + 1) × 10 =
// 510. The level bonus is the total level of hero and mercenaries divided by 500 and truncated.
TEST_F(Prestige, AreaAndLevelBonuses) {
  struct Case {
    int area, bonus;
  };
  const Case cases[] = {{0, 0},   {48, 0},  {49, 10}, {58, 10},
                        {59, 20}, {68, 20}, {69, 30}, {549, 510}};
  for (const auto& c : cases) EXPECT_EQ(dm_->getPrestigeAreaBonus(c.area), c.bonus) << c.area;

  dm_->setPlayerLv(499);
  EXPECT_EQ(dm_->getPrestigeLevelBonus(), 0);
  dm_->setPlayerLv(500);
  EXPECT_EQ(dm_->getPrestigeLevelBonus(), 1);
  dm_->setMercenaryLv(2, 500);
  EXPECT_EQ(dm_->getPrestigeLevelBonus(), 2);
}

TEST_F(Prestige, CrystalReward) {
  struct Case {
    int area, seeds, playerLv, mercenaryLv, crystals;
  };
  // The first row is 7 seeds + 1000 / 500 + 10 for the area = 19. One area lower only the 10 is
  // lost.
  const Case cases[] = {
      {49, 7, 500, 500, 19}, {48, 7, 500, 500, 9}, {0, 0, 1, 0, 0}, {70, 3, 1, 1499, 3 + 3 + 30}};
  for (const auto& c : cases) {
    DataManager::destroyInstance();
    dm_ = DataManager::getInstance();
    dm_->setArea(c.area);
    dm_->setCrystalSeed(c.seeds);
    dm_->setPlayerLv(c.playerLv);
    dm_->setMercenaryLv(0, c.mercenaryLv);
    // Starting with 5 crystals separates the balance, which includes them, from the achievement,
    // which counts only the crystals earned.
    dm_->setCrystal(5);
    dm_->seedToCrystal();
    EXPECT_EQ(dm_->getCrystal(), 5 + c.crystals) << c.area;
    EXPECT_EQ(dm_->getAchievementValue(14), BigInt(c.crystals)) << c.area;
    EXPECT_EQ(dm_->getCrystalSeed(), c.seeds);  // not spent here
  }
}

// One call grants one armour: number 1 goes to mercenaries 0 to 4 in turn before number 2 starts.
// Number 0 is owned from the beginning and is skipped.
TEST_F(Prestige, ArmourGrantsGoArmourByArmourAcrossMercenaries) {
  EXPECT_EQ(dm_->getNextOpenMercenaryArmorName(), "friend_0_01_0.png");
  dm_->newMercenaryArmor();
  EXPECT_EQ(dm_->getMercenaryArmorLv(0, 1), 0);
  EXPECT_EQ(dm_->getPrestigeArmor(), 1);
  EXPECT_EQ(dm_->getPrestigeArmorMercenaryNo(), 0);
  EXPECT_EQ(dm_->getNextOpenMercenaryArmorName(), "friend_1_01_0.png");
  for (int i = 0; i < 4; ++i) dm_->newMercenaryArmor();
  EXPECT_EQ(dm_->getNextOpenMercenaryArmorName(), "friend_0_02_0.png");
  for (int m = 0; m < 5; ++m)
    for (int a = 0; a < 15; ++a)
      if (!dm_->hasMercenaryArmor(m, a)) dm_->setMercenaryArmorLv(m, a, 0);
  // A level of -1 takes ownership away again, leaving the very last armour of the last mercenary
  // as the only one to grant.
  dm_->setMercenaryArmorLv(4, 14, -1);
  EXPECT_EQ(dm_->getNextOpenMercenaryArmorName(), "friend_4_14_0.png");
  dm_->newMercenaryArmor();
  EXPECT_EQ(dm_->getPrestigeArmor(), 14);
  EXPECT_EQ(dm_->getPrestigeArmorMercenaryNo(), 4);
  // Everything owned: nothing changes.
  dm_->setPrestigeArmor(3);
  dm_->setPrestigeArmorMercenaryNo(2);
  EXPECT_EQ(dm_->getNextOpenMercenaryArmorName(), "");
  dm_->newMercenaryArmor();
  EXPECT_EQ(dm_->getPrestigeArmor(), 3);
  EXPECT_EQ(dm_->getPrestigeArmorMercenaryNo(), 2);
}

// Nearly every value gets a setting that differs from its reset value, since a field already at
// its default would pass whether or not the reset touched it.
TEST_F(Prestige, ResetsTheRunAndKeepsTheRest) {
  dm_->setArea(60);
  dm_->setStage(7);
  dm_->setCrystalSeed(4);
  dm_->setPlayerLv(300);
  dm_->setMercenaryLv(1, 200);
  dm_->lvUpPassiveSkill(1);
  dm_->setSkillLv(3, 4);
  dm_->setSkillTime(3, 6.0f);
  dm_->addCoin(BigInt(123456));
  dm_->setTapNum(BigInt(77));
  dm_->setTotalTapNum(BigInt(900));
  dm_->setEscape(1);
  dm_->setSpBoss(5);
  dm_->setAutoTapTime(12.0f);
  dm_->setAutoFingerTime(3.0f);
  dm_->setDiamond(40);
  dm_->setCatBoss(1);
  dm_->setRelicLv(7, 3);  // stage skip
  dm_->setRelicLv(2, 5);
  dm_->addStockSkill(2);
  dm_->setSleepCoin(BigInt(50));
  dm_->startFever();
  dm_->setPlayerAvatarUpgradeLv(0, 2);
  dm_->openHiddenChara(4, 4);
  dm_->startCoin2xTime();
  // Drops the events sent by the preparation, so the checks on the list see only those of the
  // prestige.
  events_.clear();

  dm_->prestige();

  // Reset.
  EXPECT_FALSE(dm_->isFeverTime());
  EXPECT_EQ(dm_->getFeverPer(), 0);
  EXPECT_EQ(dm_->getCrystal(), 4 + 1 + 20);  // seeds, total level 500 / 500, area 60
  EXPECT_FLOAT_EQ(dm_->getAutoTapTime(), 0.0f);
  EXPECT_FLOAT_EQ(dm_->getAutoFingerTime(), 0.0f);
  EXPECT_EQ(dm_->getTapNum(), BigInt(0));
  EXPECT_EQ(dm_->getCoin(), BigInt(0));
  EXPECT_EQ(dm_->getMaxCoin(), BigInt(0));
  EXPECT_EQ(dm_->getPrestigeMovie(), 1);
  EXPECT_EQ(dm_->getEscape(), 0);
  EXPECT_EQ(dm_->getPlayerLv(), 1);
  EXPECT_EQ(dm_->getArea(), 0);
  // The three levels of relic 7 make the new run start at stage 3 instead of 0.
  EXPECT_EQ(dm_->getStage(), 3);
  EXPECT_EQ(dm_->getCrystalSeed(), 0);
  EXPECT_EQ(dm_->getSpBoss(), 0);
  EXPECT_EQ(dm_->getTotalPrestigeNum(), 1);
  EXPECT_EQ(dm_->getCurrentBgNo(), 1);
  EXPECT_EQ(dm_->getMercenaryArmorLv(0, 1), 0);  // the new armour
  for (int m = 0; m < 5; ++m) {
    EXPECT_EQ(dm_->getMercenaryLv(m), 0);
    EXPECT_EQ(dm_->getMercenaryPassiveSkillLv(m), 0);
  }
  for (int s = 0; s < 10; ++s) {
    EXPECT_EQ(dm_->getSkillLv(s), 0);
    EXPECT_FALSE(dm_->isUsingSkill(s));
  }
  // An empty stock slot is -1, because 0 is a valid skill number.
  for (int slot = 0; slot < 5; ++slot) EXPECT_EQ(dm_->getStockSkill(slot), -1);
  EXPECT_EQ(dm_->getSleepCoin(), BigInt(0));
  EXPECT_EQ(dm_->getMercenaryPassiveSkillUpPercent(1), 0);
  // The general refresh has to be the last event, after those of the individual achievements.
  EXPECT_EQ(events_.back(), "reloadAchivement");
  EXPECT_NE(std::find(events_.begin(), events_.end(), "reloadAchivement_15"), events_.end());

  // Kept.
  EXPECT_EQ(dm_->getMaxPlayerLv(), 300);
  EXPECT_EQ(dm_->getMaxArea(), 60);
  EXPECT_EQ(dm_->getTotalTapNum(), BigInt(900));
  EXPECT_EQ(dm_->getTotalCoin(), BigInt(123456));
  EXPECT_EQ(dm_->getMaxTotalCoin(), BigInt(123456));
  EXPECT_EQ(dm_->getDiamond(), 40);
  EXPECT_EQ(dm_->getCatBoss(), 1);
  EXPECT_EQ(dm_->getRelicLv(2), 5);
  EXPECT_EQ(dm_->getPlayerAvatarUpgradeLv(0), 2);
  EXPECT_TRUE(dm_->isOpenHiddenChara(4, 4));
  EXPECT_TRUE(dm_->isCoin2xTime());
  // The hero went from level 1 to 300, which is 299 levels bought, and mercenary 1 went from 0 to
  // 200. The reset does not take them off the counter.
  EXPECT_EQ(dm_->getAchievementValue(9), BigInt(299 + 200));  // levels bought stay counted
}

// The background is the number of prestiges modulo 14: 15 gives 1 and 28 gives 0. The rows must
// stay in ascending order because the loop only adds the missing prestiges.
TEST_F(Prestige, BackgroundCyclesThroughFourteen) {
  struct Case {
    int prestiges, bg;
  };
  const Case cases[] = {{1, 1}, {2, 2}, {13, 13}, {14, 0}, {15, 1}, {28, 0}};
  int done = 0;
  for (const auto& c : cases) {
    while (done < c.prestiges) {
      dm_->prestige();
      ++done;
    }
    EXPECT_EQ(dm_->getCurrentBgNo(), c.bg) << c.prestiges;
  }
}

TEST_F(Prestige, ResetStateReachesTheSaveAndReloads) {
  dm_->setArea(80);
  dm_->setPlayerLv(40);
  // Asking for hit points fills the caches, once for normal enemies and once for bosses. Without
  // these calls there would be no rows to clear.
  dm_->getEnemyHp(1000, false);
  dm_->getEnemyHp(1000, true);
  // Keeps only the rows of the two cache families, matched at the start of the key and in the
  // order the save data lists them, which the later comparison relies on.
  auto cacheRows = [this] {
    std::vector<keyValue> rows;
    for (const auto& kv : dm_->getSaveData())
      if (kv.key.rfind("_zakoHps500_", 0) == 0 || kv.key.rfind("_bossHps500_", 0) == 0)
        rows.push_back(kv);
    return rows;
  };
  ASSERT_EQ(cacheRows().size(), 6u);  // 500, 1000 and the closing "0" of each family
  dm_->prestige();
  // The emptied caches end at their first row.
  EXPECT_EQ(cacheRows(),
            (std::vector<keyValue>{{"_bossHps500_500", "0"}, {"_zakoHps500_500", "0"}}));
  dm_->save();
  restartWith({});
  EXPECT_EQ(dm_->getArea(), 0);
  EXPECT_EQ(dm_->getPlayerLv(), 1);
  // The best level of 40 survives the reload while the current level is back at 1, so both the
  // kept and the reset values went through the save.
  EXPECT_EQ(dm_->getMaxPlayerLv(), 40);
  EXPECT_EQ(dm_->getTotalPrestigeNum(), 1);
}

}  // namespace
}  // namespace rules_test
