/*
 * Checks the formulas that turn area, stage and relic levels into monster counts, hit points, cat
 * bosses, coins, colours and hidden characters. Tests drive the fixture's dm_ through setters and
 * compare the results with tables or with a second calculation. Hit points are running sums over
 * all areas up to the one asked for, with some results kept in the save, so several tests restart
 * with planted save values to see which source is used. Cat boss rolls are random but stored, so
 * they are tested with a certain roll, by repetition and within wide statistical bounds.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/state/data_manager.h"
#include "game/state/utils.h"
#include "tests/state/rules_fixture.h"

namespace rules_test {
namespace {

using EnemyRules = RulesTest;

TEST_F(EnemyRules, MonstersPerStage) {
  struct Case {
    int area, stage, num;
  };
  // Counts change every three stages and repeat every five areas, so area 5 matches area 0 and
  // area 8 matches area 3. Stage 9 is the boss stage with a single enemy, and a stage outside 0 to
  // 9 gives 20.
  const Case cases[] = {
      {0, 0, 3}, {0, 3, 4},  {0, 8, 5},  {1, 2, 6}, {2, 5, 9},  {3, 4, 13},  {4, 8, 20},
      {7, 9, 1}, {53, 9, 1}, {9, 6, 20}, {5, 0, 3}, {8, 7, 15}, {0, 10, 20}, {0, -1, 20},
  };
  for (const auto& c : cases)
    EXPECT_EQ(dm_->getEnemyNum(c.area, c.stage), c.num) << c.area << "/" << c.stage;

  // Tutorial progress overrides the table: 3/4 would normally give 13, and at state 14 even stage
  // 9 gives 10 instead of 1.
  dm_->setTutorialState(14);
  EXPECT_EQ(dm_->getEnemyNum(3, 4), 10);
  EXPECT_EQ(dm_->getEnemyNum(0, 9), 10);
  dm_->setTutorialState(22);
  EXPECT_EQ(dm_->getEnemyNum(3, 4), 5);
}

TEST_F(EnemyRules, HitPointsOfOrdinaryMonstersAndBosses) {
  struct Case {
    int area;
    const char* zako;
    const char* boss;
  };
  // Area 5 is the sum of areas 0 to 4 plus its own step: 48 + 4 × 5 = 68 for ordinary monsters and
  // 2500 + 4 × 150 = 3100 for the boss.
  const Case cases[] = {
      {0, "5", "150"},
      {1, "11", "450"},
      {4, "48", "2500"},
      {5, "68", "3100"},
      {10, "320", "14900"},
      {50, "22020080", "1031098900"},
      {51, "22374374", "1048813600"},
      {100, "101137055288", "4882446591700"},
  };
  // Asked out of order so that both the walk and the cached answers are exercised.
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = static_cast<int>(std::size(cases)) - 1; i >= 0; --i) {
      EXPECT_EQ(dm_->getEnemyHp(cases[i].area, false).toString(), cases[i].zako) << cases[i].area;
      EXPECT_EQ(dm_->getEnemyHp(cases[i].area, true).toString(), cases[i].boss) << cases[i].area;
    }
  }
  // The growth base changes from 4 to 3 after area 50. The step into area 51 is therefore 6 × 3^10
  // = 354294, smaller than the 5 × 4^10 = 5242880 added at area 50.
  EXPECT_EQ(dm_->getEnemyHp(51, false) - dm_->getEnemyHp(50, false), BigInt(6 * 59049));
}

TEST_F(EnemyRules, HitPointsMatchTheRunningSumFarOut) {
  // Independent recomputation of the running sum from area 0.
  BigInt zako, boss;
  const int kz[5] = {5, 6, 10, 12, 15}, kb[5] = {150, 300, 450, 600, 1000};
  for (int a = 0; a <= 1200; ++a) {
    BigInt p = BigInt::pow(BigInt(a <= 50 ? 4 : 3), a / 5);
    zako += p * kz[a % 5];
    boss += p * kb[a % 5];
    // The samples sit on and beside 500 and at 1000, so both a stored value and the first step
    // built on it are compared with the plain sum.
    if (a == 499 || a == 500 || a == 501 || a == 777 || a == 1000 || a == 1200) {
      EXPECT_EQ(dm_->getEnemyHp(a, false), zako) << a;
      EXPECT_EQ(dm_->getEnemyHp(a, true), boss) << a;
    }
  }
}

TEST_F(EnemyRules, PersistedCachesAreReadAfterARestartWithoutWalkingDown) {
  // The true values are kept so that the damaged-cache cases below have something to be compared
  // with.
  const BigInt zako500 = dm_->getEnemyHp(500, false);
  const BigInt boss500 = dm_->getEnemyHp(500, true);
  dm_->getEnemyHp(1000, true);
  dm_->save();
  // A marker value that the walk from area 0 could never produce proves the cache was read.
  restartWith({{"_bossHps500_500", "777"}, {"_zakoHps500_500", "888"}});
  EXPECT_EQ(dm_->getEnemyHp(500, true).toString(), "777");
  EXPECT_EQ(dm_->getEnemyHp(500, false).toString(), "888");
  // The next area builds on the cached one.
  EXPECT_EQ(dm_->getEnemyHp(501, true), BigInt(777) + BigInt::pow(BigInt(3), 100) * 300);
  // Confirms that the markers differ from the computed values; otherwise reading them back would
  // prove nothing.
  EXPECT_NE(boss500.toString(), "777");
  EXPECT_NE(zako500.toString(), "888");

  // A "0" in a persisted cache counts as absent: the value is computed again. So does a damaged
  // text, which would otherwise give monsters no hit points at all.
  for (const char* text : {"0", "", "abc", "-5", "00"}) {
    // Both caches are damaged together, because each kind of monster reads its own key and must
    // recover on its own.
    restartWith({{"_bossHps500_500", text}, {"_zakoHps500_500", text}});
    EXPECT_EQ(dm_->getEnemyHp(500, true), boss500) << '"' << text << '"';
    EXPECT_EQ(dm_->getEnemyHp(500, false), zako500) << '"' << text << '"';
  }
}

TEST_F(EnemyRules, CatBoss) {
  struct Case {
    int area;
    int catBoss;
    int relic11;
    bool expected;
    int storedAfter;
  };
  // A stored -1 means not rolled yet, 0 a lost roll and 1 a won one. The stored value is not
  // enough by itself: area 30 answers false with a 1, while area 70 answers true with the same 1.
  const Case cases[] = {
      {24, 0, 0, true, 0},  // fixed areas whatever is stored
      {49, -1, 0, true, -1}, {99, 0, 0, true, 0},
      {30, 1, 0, false, 1},  {60, -1, 95, true, 1},  // 5 + 95: every roll below 100
      {60, 0, 95, false, 0},                         // rolled earlier in this area
      {70, 1, 0, true, 1},
  };
  for (const auto& c : cases) {
    dm_->setArea(c.area);
    dm_->setCatBoss(c.catBoss);
    dm_->setRelicLv(11, c.relic11);
    EXPECT_EQ(dm_->catBossFlg(), c.expected) << c.area;
    EXPECT_EQ(dm_->getCatBoss(), c.storedAfter) << c.area;
  }
  // Without the relic the roll is rare but it happens once per area and is kept.
  dm_->setRelicLv(11, 0);
  dm_->setArea(80);
  int cats = 0;
  for (int i = 0; i < 2000; ++i) {
    // Resetting to -1 forces a fresh roll, and the second call must then repeat the first answer
    // from the stored result.
    dm_->setCatBoss(-1);
    bool first = dm_->catBossFlg();
    EXPECT_EQ(dm_->catBossFlg(), first);
    cats += first ? 1 : 0;
  }
  // At 5 percent, 2000 rolls give about 100 cats with a standard deviation near 10, so these
  // limits are at least six deviations away and a chance failure is very unlikely.
  EXPECT_GT(cats, 40);
  EXPECT_LT(cats, 200);
}

TEST_F(EnemyRules, FirstStageAndBossTimeFollowRelics) {
  EXPECT_EQ(dm_->getFirstStageNo(), 0);
  EXPECT_FLOAT_EQ(dm_->getBossTime(), 30.0f);
  // Relic 7 moves the starting stage by one per level, and relic 10 adds one second per level: 30
  // + 12 = 42.
  dm_->setRelicLv(7, 4);
  dm_->setRelicLv(10, 12);
  EXPECT_EQ(dm_->getFirstStageNo(), 4);
  EXPECT_FLOAT_EQ(dm_->getBossTime(), 42.0f);
}

TEST_F(EnemyRules, CoinValueBeforeAndWithTheBonus) {
  struct Case {
    int area;
    const char* coin;
  };
  // The values follow (area + 1) × 1.5^(area / 5) × 50^(area / 50), with whole-number divisions
  // and the fraction cut off at the end. Area 10 gives 11 × 2.25 = 24.75, so 24; area 50 gives 51
  // × 1.5^10 × 50, so 147045.
  const Case cases[] = {{0, "1"},     {4, "5"},       {5, "9"},          {10, "24"},
                        {49, "1922"}, {50, "147045"}, {100, "839627324"}};
  for (const auto& c : cases) {
    dm_->setArea(c.area);
    EXPECT_EQ(dm_->getCoinUpPer(), BigInt(0));
    EXPECT_EQ(dm_->getEnemyCoin().toString(), c.coin) << c.area;
  }
  // Relic 4 (upnum 5) and relic 20 (upnum 21) add level × step percent.
  dm_->setRelicLv(4, 2);
  dm_->setRelicLv(20, 1);
  EXPECT_EQ(dm_->getCoinUpPer(), BigInt(2 * 5 + 21));
  dm_->setArea(100);
  // The bonus is computed in whole numbers and its fraction is dropped: 31 percent of 839627324 is
  // 260284470, which is added to the base.
  EXPECT_EQ(dm_->getEnemyCoin(), BigInt(839627324) + BigInt(839627324) * 31 / 100);
  // The fairy upgrades add 100 per level, and the equipped fairy once more.
  dm_->setFairyAvatarUpgradeLv(0, 2);
  EXPECT_EQ(dm_->getCoinUpPer(), BigInt(31 + 400));
}

TEST_F(EnemyRules, CoinValueKeepsGrowingPastTheDoubleRange) {
  BigInt previous;
  // The value passes the largest double between areas 4400 and 4405. Requiring each coin to exceed
  // the one before catches a result that sticks at a limit or collapses to 0 there.
  for (int area : {4000, 4395, 4400, 4405, 4450, 5000, 10000, 100000}) {
    dm_->setArea(area);
    BigInt coin = dm_->getEnemyCoin();
    EXPECT_GT(coin, previous) << area;
    previous = coin;
  }
  // Area 100000: about (a + 1) × 1.5^20000 × 50^2000 = 10^(5 + 3521.8 + 3397.9).
  EXPECT_NEAR(static_cast<double>(previous.digitCount()), 6925, 2);
}

TEST_F(EnemyRules, AreaTotalCountsEveryStageAndTheBoss) {
  dm_->setArea(3);  // 10+10+10+13+13+13+15+15+15 + 20 = 134
  // The boss stage holds one enemy but pays as much as 20 ordinary ones, hence the extra 20 in the
  // sum.
  EXPECT_EQ(dm_->getTotalEnemyCoin(), dm_->getEnemyCoin() * 134);
  dm_->setArea(0);  // 3×3+4×3+5×3 + 20 = 56, coin 1
  EXPECT_EQ(dm_->getTotalEnemyCoin(), BigInt(56));
}

TEST_F(EnemyRules, BackgroundLayer) {
  struct Case {
    int area, layer;
  };
  // The layer is area / 5 - 1, so the first five areas give -1, and it stops rising at 8.
  const Case cases[] = {{0, -1}, {4, -1}, {5, 0},  {9, 0},  {10, 1},
                        {45, 8}, {49, 8}, {50, 8}, {500, 8}};
  for (const auto& c : cases) EXPECT_EQ(dm_->getBgLayerNo(c.area), c.layer) << c.area;
}

TEST_F(EnemyRules, BackgroundColours) {
  struct Case {
    int bg;
    engine::Color3B filter, pig, planet;
  };
  // Backgrounds 0 and 13 share their filter and pig colours but not their planet colour, so the
  // planet table is indexed differently from the other two.
  const Case cases[] = {
      {0, {43, 176, 109}, {233, 247, 240}, {156, 203, 194}},  // bg 0 takes the last row
      {1, {224, 33, 186}, {252, 232, 248}, {171, 174, 100}},
      {8, {178, 121, 0}, {247, 241, 229}, {176, 189, 189}},
      {13, {43, 176, 109}, {233, 247, 240}, {228, 195, 121}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dm_->getBgFilterColor(c.bg), c.filter) << c.bg;
    EXPECT_EQ(dm_->getBonusPigColor(c.bg), c.pig) << c.bg;
    EXPECT_EQ(dm_->getPlanetColor(c.bg), c.planet) << c.bg;
  }
}

TEST_F(EnemyRules, ListLineColours) {
  struct Case {
    int level;
    engine::Color3B colour;
  };
  // Bands are 1000 levels wide and include their upper end: 1000 still has the first colour and
  // 1001 the next. Level 0 belongs to the first band.
  const Case cases[] = {
      {0, {131, 144, 146}},     {1000, {131, 144, 146}}, {1001, {216, 187, 150}},
      {5000, {156, 165, 190}},  {9001, {214, 203, 169}}, {10000, {214, 203, 169}},
      {10001, {143, 123, 104}},
  };
  for (const auto& c : cases) EXPECT_EQ(dm_->getTabLineBgColor(c.level), c.colour) << c.level;
}

TEST_F(EnemyRules, HiddenCharacters) {
  EXPECT_EQ(dm_->getHiddenCharaCompPer(), 0);
  EXPECT_FALSE(dm_->isOpenHiddenChara(3, 2));
  // Drops anything recorded earlier, so the list compared below holds just the events of this one
  // unlock, in order.
  events_.clear();
  dm_->openHiddenChara(3, 2);
  EXPECT_TRUE(dm_->isOpenHiddenChara(3, 2));
  EXPECT_FALSE(dm_->isOpenHiddenChara(2, 3));
  EXPECT_EQ(dm_->getHiddenCharaCompPer(), 1);  // 1/70 = 1.43 %
  EXPECT_EQ(events_, (std::vector<std::string>{"reloadAchivement_16", "reloadAchivement"}));
  // Six calls reach five characters, since the last repeats 0/0. With 3/2 that makes 6 of 70, or
  // 8.57 percent, cut to 8; counting the repeat would give 10.
  for (int i = 0; i < 6; ++i) dm_->openHiddenChara(0, i % 5);
  EXPECT_EQ(dm_->getHiddenCharaCompPer(), 8);  // 6/70
  for (int bg = 0; bg < 14; ++bg)
    for (int i = 0; i < 5; ++i) dm_->openHiddenChara(bg, i);
  EXPECT_EQ(dm_->getHiddenCharaCompPer(), 100);
}

TEST_F(EnemyRules, HiddenCharacterPositionsComeFromTheSheet) {
  using engine::Value;
  using engine::ValueMap;
  // The lookup builds the frame name from background and index and parses the offset text into a
  // point. There is no frame for 1/1, so that row expects the origin.
  writePlist(
      dir_.path() + "assets/images/hidden.plist",
      Value(ValueMap{
          {"frames", Value(ValueMap{
                         {"bg_2_obj_4.png", Value(ValueMap{{"spriteOffset", Value("{120,-35}")}})},
                         {"bg_13_obj_0.png", Value(ValueMap{{"spriteOffset", Value("{0.5,600}")}})},
                     })}}));
  struct Case {
    int bg, i;
    float x, y;
  };
  const Case cases[] = {{2, 4, 120.0f, -35.0f}, {13, 0, 0.5f, 600.0f}, {1, 1, 0.0f, 0.0f}};
  for (const auto& c : cases) {
    engine::Vec2 p = dm_->getHiddenCharaBtnPosition(c.bg, c.i);
    EXPECT_FLOAT_EQ(p.x, c.x) << c.bg << "/" << c.i;
    EXPECT_FLOAT_EQ(p.y, c.y) << c.bg << "/" << c.i;
  }
}

TEST_F(EnemyRules, PrestigeClearsTheHitPointCaches) {
  dm_->getEnemyHp(500, true);
  dm_->save();
  restartWith({{"_bossHps500_500", "777"}});
  // Shows that the planted value is really in use before prestige; without this, the final check
  // could pass even if the cache had never been read.
  EXPECT_EQ(dm_->getEnemyHp(500, true).toString(), "777");
  dm_->prestige();
  EXPECT_NE(dm_->getEnemyHp(500, true).toString(), "777");
}

}  // namespace
}  // namespace rules_test
