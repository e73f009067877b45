/*
 * Pins down the arithmetic of damage, costs, affordable level counts, unlocks and refresh flags by
 * setting up a state on the DataManager singleton and comparing exact integers. The fixture
 * supplies that singleton as dm_, along with a recorded event list and a settable clock. State
 * carries over from one statement to the next within a test, so the order of the setters matters,
 * and table rows that need a clean start destroy the singleton and fetch it again. Most
 * expectations depend on truncating integer division, so a bonus applied in another order can
 * change a result by one.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/state/data_manager.h"
#include "tests/state/rules_fixture.h"

namespace rules_test {
namespace {

using HeroRules = RulesTest;

// The rows fix the order of the bonuses as well as their size. At level 100 the opened slot comes
// first, 299 + 89 = 388, and two relic levels then add 60 % of that, 232, giving 620. Relic first
// would give 299 + 179 = 478 and then 478 + 143 = 621.
TEST_F(HeroRules, TapDamage) {
  struct Case {
    int level;
    int relic1;
    int openSlotsOfMercenary0;  // slot 2 is tap damage +30 %
    const char* damage;
  };
  const Case cases[] = {
      {1, 0, 0, "2"},     {2, 0, 0, "5"},     {100, 0, 0, "299"},
      {1, 1, 0, "2"},                                              // 2 × 30 / 100 truncates to 0
      {100, 1, 0, "388"}, {100, 0, 3, "388"}, {100, 2, 3, "620"},  // 388 + 388 × 60 / 100
  };
  for (const auto& c : cases) {
    // Opened slots and relic levels would otherwise carry over into the next row. dm_ must be
    // fetched again at once, because the old pointer refers to the destroyed instance.
    DataManager::destroyInstance();
    dm_ = DataManager::getInstance();
    dm_->setRelicLv(1, c.relic1);
    // Each call opens the next slot of that mercenary, so three calls are needed to reach slot 2.
    for (int i = 0; i < c.openSlotsOfMercenary0; ++i) dm_->lvUpPassiveSkill(0);
    EXPECT_EQ(dm_->getPlayerTdmg(c.level).toString(), c.damage) << c.level << "/" << c.relic1;
  }
}

// Level 0 as the argument means the hero's current level. The timed bonuses are summed before they
// are applied: 100 + 30 = 130 % of 299 is 388, giving 687, whereas compounding them would give 598
// + 179 = 777.
TEST_F(HeroRules, TapDamageUsesTheCurrentLevelAndTheTimedBonuses) {
  dm_->setPlayerLv(100);
  EXPECT_EQ(dm_->getPlayerTdmg(0), BigInt(299));
  dm_->setSkillTime(0, 2.0f);  // active skill 0: +100 %
  EXPECT_EQ(dm_->getPlayerTdmg(0), BigInt(598));
  dm_->useArmorSkill(3);
  dm_->useArmorSkill(3);  // 2 stacks: +30 %, with skill 0 g = 130
  EXPECT_EQ(dm_->getPlayerTdmg(0), BigInt(299 + 299 * 130 / 100));
  dm_->setSkillTime(0, 0.0f);
  dm_->setArmorSkillTime(3, 0.0f);
  EXPECT_EQ(dm_->getPlayerTdmg(0), BigInt(299));

  // Hero avatar upgrades: 100 per level of each owned avatar plus the equipped one once more.
  dm_->setPlayerAvatarUpgradeLv(0, 1);
  // Avatar 0 is both owned and equipped here, so its single level counts twice: 100 + 100.
  EXPECT_EQ(dm_->getHeroUpTDmg(), 200);
  EXPECT_EQ(dm_->getPlayerTdmg(0), BigInt(299 + 299 * 200 / 100));
}

// The share of the mercenary damage joins the base before the tap bonus is applied: 2 + 240 = 242,
// then 242 + 72 = 314. Applying the 30 % to the base alone would leave 242.
TEST_F(HeroRules, TapDamageGainsAShareOfTheMercenaryDamage) {
  dm_->setMercenaryLv(1, 10);  // 50 × 10 = 500
  for (int i = 0; i < 4; ++i) dm_->lvUpPassiveSkill(0);
  // Mercenary 0 is not hired; slots: own +10 %, all +20 %, tap +30 %, mercenary share 40 %.
  BigInt mercenaries = dm_->getTotalMercenaryDps();
  // Only the +20 % for all reaches mercenary 1, so 500 becomes 600. The +10 % belongs to mercenary
  // 0, which deals nothing while it is not hired.
  EXPECT_EQ(mercenaries, BigInt(600));
  BigInt x = BigInt(2) + mercenaries * 40 / 100;
  x += x * 30 / 100;
  EXPECT_EQ(dm_->getPlayerTdmg(1), x);
}

// Damage is linear in the level up to the first thousand, then gains a factor of 10 that grows
// tenfold every 25 levels, plus a thousands factor of 100000. Level 1025 gives 5125 × 100000 ×
// 100, because 25 / 25 + 1 = 2 powers of ten.
TEST_F(HeroRules, MercenaryDamage) {
  struct Case {
    int m, level;
    std::string damage;
  };
  const Case cases[] = {
      {0, 0, "0"},
      {0, 1, "5"},
      {4, 1, "186000"},
      {0, 1000, "50000"},        // × 10 from level 1000
      {0, 1024, "5120000000"},   // × 100000 × 10
      {0, 1025, "51250000000"},  // × 100000 × 100
  };
  for (const auto& c : cases)
    EXPECT_EQ(dm_->getMercenaryDmg(c.m, c.level).toString(), c.damage) << c.m << "/" << c.level;
  // From 2001 the thousands factor saturates at the largest 32-bit integer.
  EXPECT_EQ(dm_->getMercenaryDmg(0, 2001),
            BigInt(10005) * 2147483647 * BigInt::pow(BigInt(10), 1001 / 25 + 1));
  // The saturated factor stays the same at higher levels, while the level and the power of ten
  // keep growing: 4000 / 25 + 1 = 161 powers. BigInt carries the product, which no built-in
  // integer could hold.
  EXPECT_EQ(dm_->getMercenaryDmg(0, 5000),
            BigInt(25000) * 2147483647 * BigInt::pow(BigInt(10), 4000 / 25 + 1));
}

// Relic, active skill and armour skill are each switched off again before the next one is
// measured, so every expectation is relative to the same base of 50.
TEST_F(HeroRules, MercenaryDamageBonuses) {
  const BigInt base = dm_->getMercenaryDmg(0, 10);
  ASSERT_EQ(base, BigInt(50));
  dm_->setRelicLv(0, 1);
  EXPECT_EQ(dm_->getMercenaryDmg(0, 10), BigInt(65));
  dm_->setRelicLv(0, 0);
  dm_->setSkillTime(1, 1.0f);
  EXPECT_EQ(dm_->getMercenaryDmg(0, 10), BigInt(100));
  dm_->setSkillTime(1, 0.0f);
  dm_->useArmorSkill(4);
  dm_->useArmorSkill(4);
  EXPECT_EQ(dm_->getMercenaryDmg(0, 10), BigInt(65));  // +30 %
  dm_->setArmorSkillTime(4, 0.0f);

  // Own slot 0 (+10 %) counts for mercenary 0 only; slot 1 (+20 %) of mercenary 1 for all.
  dm_->lvUpPassiveSkill(0);
  EXPECT_EQ(dm_->getMercenaryDmg(0, 10), BigInt(55));
  EXPECT_EQ(dm_->getMercenaryDmg(1, 10), BigInt(500));
  dm_->lvUpPassiveSkill(1);
  // The first call opens mercenary 1's own slot 0, and only this second one reaches the slot that
  // helps everybody.
  dm_->lvUpPassiveSkill(1);
  EXPECT_EQ(dm_->getMercenaryDmg(0, 10), BigInt(66));   // 50 + 10, then + 6
  EXPECT_EQ(dm_->getMercenaryDmg(1, 10), BigInt(660));  // 500 + 100, then + 60

  // Armour upgrades: 100 per level of each owned armour, the worn one once more.
  dm_->setMercenaryArmorLv(2, 0, 2);
  dm_->setMercenaryArmorLv(2, 4, 3);
  dm_->setMercenaryEquipArmorNo(2, 4);
  // Armour 0 gives 200, armour 4 gives 300, and armour 4 counts again because it is worn: 800 in
  // total. Mercenary 3 shows that upgrades are not shared between mercenaries.
  EXPECT_EQ(dm_->getMercenaryUpTDmg(2), 800);
  EXPECT_EQ(dm_->getMercenaryUpTDmg(3), 0);
}

// The four base values are read first, so the later sums can be split into a base and its
// additions. These bonuses add up as percentage points and do not multiply each other.
TEST_F(HeroRules, Criticals) {
  EXPECT_EQ(dm_->getCriticalPer(), 2);
  EXPECT_EQ(dm_->getCriticalDmgPer(), 100);
  EXPECT_EQ(dm_->getMercenaryCriticalPer(), 10);
  EXPECT_EQ(dm_->getMercenaryCriticalDmgPer(), 100);
  dm_->useArmorSkill(1);
  dm_->useArmorSkill(3);
  dm_->useArmorSkill(3);
  dm_->setRelicLv(2, 3);
  dm_->setRelicLv(3, 2);
  dm_->setRelicLv(21, 2);  // upnum 22
  dm_->setRelicLv(22, 1);  // upnum 23
  EXPECT_EQ(dm_->getCriticalPer(), 2 + 5 + 3);
  EXPECT_EQ(dm_->getCriticalDmgPer(), 100 + 60 + 40);
  // Two levels at 22 points each on top of the base 10 give 54. The bonus damage below gains one
  // level of 23 points on its base of 100.
  EXPECT_EQ(dm_->getMercenaryCriticalPer(), 54);
  EXPECT_EQ(dm_->getMercenaryCriticalDmgPer(), 123);
  for (int i = 0; i < 6; ++i) dm_->lvUpPassiveSkill(3);  // slots 4 (+50 chance), 5 (+60 bonus)
  EXPECT_EQ(dm_->getCriticalPer(), 2 + 5 + 3 + 50);
  EXPECT_EQ(dm_->getCriticalDmgPer(), 100 + 60 + 40 + 60);
}

// The first argument is the number of levels to buy and the second is the starting level, so the
// cost of ten levels is the sum of ten successive single costs.
TEST_F(HeroRules, HeroLevelCosts) {
  struct Case {
    int n, level;
    const char* cost;
  };
  const Case cases[] = {
      {1, 1, "5"}, {1, 2, "7"}, {1, 100, "193"}, {10, 1, "107"}, {10, 100, "2110"}};
  for (const auto& c : cases)
    EXPECT_EQ(dm_->getPlayerLvUpCost(c.n, c.level).toString(), c.cost) << c.n << "/" << c.level;
  dm_->setPlayerLv(100);
  // Passing 0 as the level, or leaving the argument out, falls back to the level set just above.
  EXPECT_EQ(dm_->getPlayerLvUpCost(1, 0).toString(), "193");
  EXPECT_EQ(dm_->getPlayerLvUpCost(10).toString(), "2110");  // from the current level
  EXPECT_EQ(dm_->getPlayerTdmg(), BigInt(299));
}

// A cost growing about 3 % per level passes the largest double near level 23958, so the levels lie
// close together around that point. The strict comparison fails if the cost ever sticks at a
// ceiling or drops.
TEST_F(HeroRules, HeroLevelCostsKeepGrowingPastTheDoubleRange) {
  BigInt previous;
  for (int level : {23000, 23950, 23958, 23959, 23960, 24000, 30000, 100000}) {
    BigInt cost = dm_->getPlayerLvUpCost(1, level);
    EXPECT_GT(cost, previous) << level;
    previous = cost;
  }
  // Each level still costs about 3 % more.
  BigInt a = dm_->getPlayerLvUpCost(1, 50000), b = dm_->getPlayerLvUpCost(1, 50001);
  // The ratio lies just below 1.03, so scaling by 1000 and truncating gives 1029 instead of 1030.
  EXPECT_EQ((b * 1000 / a).toInt(), 1029);
  // The batch covers levels 40000 to 40099. With 3 % growth, the sum of those hundred costs is
  // about 32 times the last one, so 30 is a lower bound that still catches a sum missing many of
  // its terms.
  EXPECT_GT(dm_->getPlayerLvUpCost(100, 40000), dm_->getPlayerLvUpCost(1, 40099) * 30);
}

// The answer is the smaller of the asked count and what the coins cover. From level 1 the first
// two levels cost 5 and 7, so 11 coins buy one and 12 buy two, and 107 is the exact price of ten.
TEST_F(HeroRules, HeroLevelsAffordable) {
  struct Case {
    int coins, n, levels;
  };
  const Case cases[] = {{0, 1, 0},    {4, 1, 0},     {5, 1, 1},    {6, 1, 1},      {11, 100, 1},
                        {12, 100, 2}, {107, 10, 10}, {106, 10, 9}, {10000, 10, 10}};
  for (const auto& c : cases) {
    // A new instance brings the hero back to level 1 and the coins to zero, which both the prices
    // and the coin amounts in the table assume.
    DataManager::destroyInstance();
    dm_ = DataManager::getInstance();
    dm_->addCoin(BigInt(c.coins));
    EXPECT_EQ(dm_->getPlayerMaxUpLv(c.n), c.levels) << c.coins << "/" << c.n;
  }
}

// Each level costs 5 % more and fractions round up: 50 × 1.05 = 52.5 becomes 53, and level 10
// gives 81.4, which becomes 82. Level 0 is the price of hiring.
TEST_F(HeroRules, MercenaryLevelCosts) {
  struct Case {
    int m, level, relic19;
    const char* cost;
  };
  const Case cases[] = {{0, 0, 0, "50"},     {0, 1, 0, "53"},      {0, 10, 0, "82"},
                        {0, 100, 0, "6576"}, {0, 0, 1, "40"},  // relic 19 upnum 20: −20 %
                        {1, 0, 0, "500"},    {4, 0, 0, "15000000"}};
  for (const auto& c : cases) {
    dm_->setRelicLv(19, c.relic19);
    EXPECT_EQ(dm_->getMercenaryLvUpCostFromLv(c.m, c.level).toString(), c.cost)
        << c.m << "/" << c.level;
  }
  dm_->setRelicLv(19, 0);
  // Two levels from level 0 are the hiring price plus the next step: 50 + 53.
  EXPECT_EQ(dm_->getMercenaryLvUpCost(0, 2), BigInt(103));
  dm_->setMercenaryLv(0, 10);  // clears the cache: the sum starts at the new level
  EXPECT_EQ(dm_->getMercenaryLvUpCost(0, 1), BigInt(82));
}

// At 5 % growth the limit of a double is reached between levels 14540 and 14560, far earlier than
// for the hero.
TEST_F(HeroRules, MercenaryCostsKeepGrowingPastTheDoubleRange) {
  BigInt previous;
  for (int level : {14000, 14500, 14540, 14560, 15000, 50000}) {
    BigInt cost = dm_->getMercenaryLvUpCostFromLv(0, level);
    EXPECT_GT(cost, previous) << level;
    previous = cost;
  }
  BigInt a = dm_->getMercenaryLvUpCostFromLv(4, 20000),
         b = dm_->getMercenaryLvUpCostFromLv(4, 20001);
  EXPECT_EQ((b * 100 / a).toInt(), 104);  // 1.0499999...
}

// A batch stops at the next multiple of 1000, so 1995 allows five levels however many are asked
// for, and a mercenary standing on 1000 gets none.
TEST_F(HeroRules, MercenaryLevelsAffordable) {
  // Enough coins to afford every row, so that only the level limits decide the result.
  dm_->addCoin(BigInt::pow(BigInt(10), 60));
  struct Case {
    int m, level, n, levels;
  };
  const Case cases[] = {
      {0, 0, 10, 0},     // hiring is bought one at a time
      {1, 999, 10, 1},   // the 999 to 1000 step
      {2, 1000, 10, 0},  // evolution at a thousand
      {3, 1995, 100, 5}, {4, 5, 100, 100},
  };
  for (const auto& c : cases) {
    dm_->setMercenaryLv(c.m, c.level);
    EXPECT_EQ(dm_->getMercenaryMaxUpLv(c.m, c.n), c.levels) << c.m << "/" << c.level;
  }
}

// By the 5 % rule levels 5, 6 and 7 cost 64, 68 and 71. With 132 coins two levels fit, with 133
// the three-level sum of 203 is still out of reach, and with 204 the third one fits.
TEST_F(HeroRules, MercenaryLevelsAffordableWithFewCoinsAndTheirCache) {
  dm_->setMercenaryLv(0, 5);
  BigInt two = dm_->getMercenaryLvUpCostFromLv(0, 5) + dm_->getMercenaryLvUpCostFromLv(0, 6);
  dm_->addCoin(two);
  EXPECT_EQ(dm_->getMercenaryMaxUpLv(0, 10), 2);
  dm_->addCoin(BigInt(1));  // the cached sum (three levels) still exceeds the coins
  EXPECT_EQ(dm_->getMercenaryMaxUpLv(0, 10), 2);
  dm_->addCoin(dm_->getMercenaryLvUpCostFromLv(0, 7));
  EXPECT_EQ(dm_->getMercenaryMaxUpLv(0, 10), 3);
  // Spending refreshes the buttons and drops the caches.
  dm_->subCoin(dm_->getMercenaryLvUpCostFromLv(0, 7));
  EXPECT_EQ(dm_->getMercenaryMaxUpLv(0, 10), 2);
}

// The final row asks for 100 again, so answering a smaller request must not have shrunk the cached
// count.
TEST_F(HeroRules, MercenaryLevelsAffordableNeverExceedTheAskedCountFromTheCache) {
  dm_->addCoin(BigInt::pow(BigInt(10), 60));
  dm_->setMercenaryLv(2, 5);
  struct Case {
    int n, levels;
  };
  // Asked with a larger count first, the cached count answers the smaller ones.
  const Case cases[] = {{100, 100}, {10, 10}, {1, 1}, {100, 100}};
  for (const auto& c : cases) EXPECT_EQ(dm_->getMercenaryMaxUpLv(2, c.n), c.levels) << c.n;
}

// Opening a slot moves the mercenary to the next unlock level, and the cost of the following slot
// grows with that level. The event list is cleared first so that it holds only what the one call
// sends.
TEST_F(HeroRules, PassiveSlots) {
  EXPECT_EQ(dm_->getMercenaryPassiveSkillCost(0), BigInt(515));
  EXPECT_FALSE(dm_->isOpenPassiveSkill(0, 1));
  events_.clear();
  dm_->lvUpPassiveSkill(0);
  EXPECT_EQ(events_, (std::vector<std::string>{"reloadAchivement_5", "reloadAchivement"}));
  EXPECT_TRUE(dm_->isOpenPassiveSkill(0, 1));
  EXPECT_EQ(dm_->getMercenaryPassiveSkillLv(0), 1);
  EXPECT_EQ(dm_->getAchievementValue(5), BigInt(1));
  EXPECT_EQ(dm_->getNextFriendUpgradeLv(0), 25);
  EXPECT_EQ(dm_->getMercenaryPassiveSkillCost(0), BigInt(1744));  // ceil(515 × 1.05^25)
  dm_->setRelicLv(19, 1);
  // The discount is truncated before it is subtracted: 348.8 becomes 348, leaving 1396.
  EXPECT_EQ(dm_->getMercenaryPassiveSkillCost(0), BigInt(1744 - 1744 * 20 / 100));
  for (int i = 0; i < 3; ++i) dm_->lvUpPassiveSkill(3);
  // The relic is switched off again so that the next price is compared without the discount.
  dm_->setRelicLv(19, 0);
  EXPECT_EQ(dm_->getMercenaryPassiveSkillCost(3), BigInt(270891361));  // U = 100
  // Seven open slots: the next unlock level is out of any double's reach but stays finite.
  for (int i = 0; i < 6; ++i) dm_->lvUpPassiveSkill(1);
  dm_->lvUpPassiveSkill(1);
  // The unlock level after the seventh slot is 10000000, and 1.05 to that power has more than
  // 200000 digits. Comparing with 10^1000 proves the size without writing out the number.
  EXPECT_GT(dm_->getMercenaryPassiveSkillCost(1), BigInt::pow(BigInt(10), 1000));
}

// The first read happens before any slot is open, so a total remembered from it would show up as a
// wrong zero later on.
TEST_F(HeroRules, PassivePercentTotalsFollowOpenedSlots) {
  EXPECT_EQ(dm_->getMercenaryPassiveSkillUpPercent(2), 0);
  for (int i = 0; i < 3; ++i) dm_->lvUpPassiveSkill(0);
  for (int i = 0; i < 7; ++i) dm_->lvUpPassiveSkill(4);
  struct Case {
    int type, percent;
  };
  // Slot s has type s and gives 10 × (s + 1) percent in the fixture data. Types 1 and 2 are open
  // on both mercenaries, hence 20 + 20 and 30 + 30. Type 0 stays at 0 because it helps only its
  // owner.
  const Case cases[] = {{0, 0},  {1, 40}, {2, 60}, {3, 40}, {4, 50},
                        {5, 60}, {6, 70}, {7, 0},  {8, 0}};
  for (const auto& c : cases) EXPECT_EQ(dm_->getMercenaryPassiveSkillUpPercent(c.type), c.percent);
  dm_->prestige();  // closes every slot and makes the totals stale
  EXPECT_EQ(dm_->getMercenaryPassiveSkillUpPercent(2), 0);
}

// Each level multiplies the cost by 1300: 150 becomes 195000.
TEST_F(HeroRules, ActiveSkillCosts) {
  EXPECT_EQ(dm_->getSkillLvUpCost(0), BigInt(150));
  dm_->setSkillLv(0, 1);
  EXPECT_EQ(dm_->getSkillLvUpCost(0), BigInt(195000));
  dm_->setSkillLv(9, 7);  // 1300^7 is not exact in a double: the double's value is used
  EXPECT_EQ(dm_->getSkillLvUpCost(9), BigInt("6274851700000000311296") * 2500000);
  EXPECT_FALSE(dm_->haveSkillUpCost(0));
  dm_->addCoin(BigInt(195000));
  EXPECT_TRUE(dm_->haveSkillUpCost(0));
  dm_->addCoin(BigInt::pow(BigInt(10), 80));
  dm_->setSkillLv(3, 10);
  // Level 10 is the cap, so the answer is no even with 10^80 coins. One level lower the same coins
  // are enough.
  EXPECT_FALSE(dm_->haveSkillUpCost(3));
  dm_->setSkillLv(3, 9);
  EXPECT_TRUE(dm_->haveSkillUpCost(3));
}

// The setters take the avatar number first and the kind second, with 0 for the hero and 1 for the
// fairy. Ownership, equipment and upgrade level are separate, so a level stored for an avatar that
// is not owned adds nothing.
TEST_F(HeroRules, FairyAvatarAndTotalLevels) {
  dm_->setAvatar(3, 0, true);
  dm_->setPlayerAvatarUpgradeLv(0, 2);
  dm_->setPlayerAvatarUpgradeLv(3, 1);
  dm_->setPlayerAvatarUpgradeLv(5, 4);  // not owned: does not count
  dm_->setEquipAvatar(3, 0);
  // Avatar 0 gives 200, avatar 3 gives 100, and avatar 3 gives 100 more for being equipped.
  EXPECT_EQ(dm_->getHeroUpTDmg(), 200 + 100 + 100);
  dm_->setAvatar(2, 1, true);
  dm_->setFairyAvatarUpgradeLv(2, 3);
  EXPECT_EQ(dm_->getFairyUpCoin(), 300);
  dm_->setEquipAvatar(2, 1);
  EXPECT_EQ(dm_->getFairyUpCoin(), 600);

  dm_->setPlayerLv(10);
  dm_->setMercenaryLv(0, 5);
  dm_->setMercenaryLv(2, 20);
  EXPECT_EQ(dm_->getTotalLevel(), 35);
  EXPECT_EQ(dm_->getMaxTotalLevel(), 25);  // the hero level is not part of it
  EXPECT_EQ(dm_->getCurrentMercenaryNum(), 2);
  dm_->setMercenaryLv(2, 1);
  EXPECT_EQ(dm_->getTotalLevel(), 16);
  // The maximum keeps the earlier 5 + 20 even though mercenary 2 has dropped to level 1.
  EXPECT_EQ(dm_->getMaxTotalLevel(), 25);
}

// Durations stop growing at 86400 seconds, and each level of relic 18 takes off 1 %: 1800 seconds
// becomes 1782 with one level.
TEST_F(HeroRules, DevelopmentDurationsAndCosts) {
  struct Case {
    int level, relic18, seconds;
  };
  const Case cases[] = {{0, 0, 60},     {1, 0, 300},     {4, 0, 14400}, {9, 0, 86400},
                        {10, 0, 86400}, {10, 10, 77760}, {0, 50, 30},   {2, 1, 1782}};
  for (const auto& c : cases) {
    dm_->setRelicLv(18, c.relic18);
    EXPECT_EQ(dm_->getDevelopSec(c.level), c.seconds) << c.level << "/" << c.relic18;
  }
  dm_->setRelicLv(18, 0);
  EXPECT_EQ(dm_->getDevelopCostPlayer(0, 0), BigInt(30));
  EXPECT_EQ(dm_->getDevelopCostPlayer(2, 0), BigInt(1470));
  EXPECT_EQ(dm_->getDevelopCostPlayer(1, 1), BigInt(5250));
  EXPECT_EQ(dm_->getDevelopCostMercenary(1, 2), BigInt(75000));
  // The mercenary cost is the hiring price × 6 × 5^level. Level 10 gives 5^10 = 9765625, just as
  // 500 × 6 × 25 = 75000 in the line above.
  EXPECT_EQ(dm_->getDevelopCostMercenary(4, 10), BigInt(15000000) * 6 * 9765625);

  struct Quick {
    int seconds, diamonds;
  };
  // A positive time costs seconds / 300 + 1 with the division truncated, so the price steps up
  // exactly at 300. Zero or negative time is free.
  const Quick quick[] = {{0, 0}, {-5, 0}, {1, 1}, {299, 1}, {300, 2}, {600, 3}};
  for (const auto& q : quick)
    EXPECT_EQ(dm_->calcQuickDevelopmentDiamondCost(q.seconds), q.diamonds) << q.seconds;

  // Bought outright: the full duration's cost × 1.5, truncated.
  EXPECT_EQ(dm_->getOfflineQuickDevelopmentDiamondCostPlayer(0), 1);  // 60 s
  dm_->setPlayerAvatarUpgradeLv(0, 3);                                // 7200 s: 25
  // 25 × 1.5 = 37.5, truncated to 37.
  EXPECT_EQ(dm_->getOfflineQuickDevelopmentDiamondCostPlayer(0), 37);
  dm_->setMercenaryArmorLv(1, 0, 1);  // 300 s: 2
  EXPECT_EQ(dm_->getOfflineQuickDevelopmentDiamondCostMercenary(1), 3);

  // A running development costs by its remaining seconds.
  dm_->startDevelopmentMercenary(1);
  setNow(kNow + 1);
  EXPECT_EQ(dm_->getQuickDevelopmentDiamondCostMercenary(), 1);  // 299 s left
  setNow(kNow + 300);
  // With no time left the cost is zero, not the minimum of one diamond.
  EXPECT_EQ(dm_->getQuickDevelopmentDiamondCostMercenary(), 0);
}

// A level of -1 means not owned, while 0 means owned without upgrades, so setting level 0 is what
// grants an armour.
TEST_F(HeroRules, ArmourOwnership) {
  EXPECT_TRUE(dm_->hasMercenaryArmor(0, 0));
  EXPECT_FALSE(dm_->hasMercenaryArmor(0, 1));
  dm_->setMercenaryArmorLv(0, 1, 0);
  EXPECT_TRUE(dm_->hasMercenaryArmor(0, 1));
  // Past the five mercenaries (and the fifteen armours) nothing is owned.
  EXPECT_EQ(dm_->getMercenaryArmorLv(5, 0), -1);
  EXPECT_EQ(dm_->getMercenaryArmorLv(0, 15), -1);
  EXPECT_FALSE(dm_->hasMercenaryArmor(7, 0));
}

// The badge has two separate causes: a mercenary that is not hired yet and is affordable, or a
// finished development. Hiring all five removes the first cause although the 50 coins are still
// there.
TEST_F(HeroRules, MercenaryBadge) {
  EXPECT_FALSE(dm_->haveNewBadgeMercenary());
  dm_->addCoin(BigInt(50));  // mercenary 0 can be hired
  EXPECT_TRUE(dm_->haveNewBadgeMercenary());
  for (int m = 0; m < 5; ++m) dm_->setMercenaryLv(m, 1);
  EXPECT_FALSE(dm_->haveNewBadgeMercenary());
  dm_->startDevelopmentMercenary(0);
  setNow(kNow + 60);  // finished
  EXPECT_TRUE(dm_->haveNewBadgeMercenary());
}

// Reading a flag also clears it, so each request is seen once and a second read returns false. The
// mercenary flags are independent: reading the one for mercenary 2 leaves mercenary 3's set.
TEST_F(HeroRules, RefreshFlags) {
  EXPECT_FALSE(dm_->getReloadPlayerLvupBtn());
  dm_->reloadPlayerLvupBtn();
  EXPECT_TRUE(dm_->getReloadPlayerLvupBtn());
  EXPECT_FALSE(dm_->getReloadPlayerLvupBtn());

  EXPECT_TRUE(dm_->getReloadMercenaryLvupBtn(2));
  EXPECT_FALSE(dm_->getReloadMercenaryLvupBtn(2));
  EXPECT_TRUE(dm_->getReloadMercenaryLvupBtn(3));
  dm_->reloadMercenaryLvupBtn();
  EXPECT_TRUE(dm_->getReloadMercenaryLvupBtn(2));

  // Spending coins asks both kinds of buttons to refresh.
  dm_->addCoin(BigInt(10));
  dm_->subCoin(BigInt(1));
  EXPECT_TRUE(dm_->getReloadPlayerLvupBtn());
  EXPECT_TRUE(dm_->getReloadMercenaryLvupBtn(2));
}

}  // namespace
}  // namespace rules_test
