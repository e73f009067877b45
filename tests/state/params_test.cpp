/*
 * Checks how parameter tables loaded from plist files reach their accessors, and the rules built
 * on them: unlock levels, relic prices and the seeded random draws. The first group runs on small
 * generated tables whose values follow simple patterns, so a wrong index shows up as a wrong
 * number. The last group loads the project's own asset files through the same loader and checks
 * that every index is present and in range. Draws change ownership, so each one shrinks the pool
 * for the next, and a replaceable seed source makes them repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/base/log.h"
#include "game/state/data_manager.h"
#include "tests/state/rules_fixture.h"

namespace rules_test {
namespace {

using ParamTables = RulesTest;

// The last index of several tables is read because it exposes an index mixed up between rows or
// columns. Avatar 62, for example, must give 62 % 5 = 2.
TEST_F(ParamTables, FilesAreReadIntoTheAccessors) {
  EXPECT_EQ(dm_->getPlayerType(0), 0);
  EXPECT_EQ(dm_->getPlayerType(62), 62 % 5);
  EXPECT_EQ(dm_->getMercenaryArmorType(4, 14), 14 % 6);
  EXPECT_EQ(dm_->getMercenaryPassiveSkillType(2, 6), 6);
  EXPECT_EQ(dm_->getMercenaryPassiveSkillPercent(2, 6), 70);
  EXPECT_EQ(dm_->getRelicCost(5), 10);
  EXPECT_EQ(dm_->getRelicUpnum(23), 24);
  EXPECT_EQ(dm_->getRelicMaxLv(3), 53);
  EXPECT_EQ(dm_->getMobPhysicsType("mob_0_0"), 1);
  EXPECT_EQ(dm_->getMobPhysicsType("boss_3"), 4);
}

// The new relic values differ from the generated ones, so entries appended after the old ones
// would leave index 0 at cost 10. The passive skill read at the end shows that the tables whose
// files did not change are still complete after the reload.
TEST_F(ParamTables, ReloadingReplacesEachTable) {
  writePlist(dir_.path() + "assets/plist/relic_params.plist",
             engine::Value(engine::ValueVector(
                 24, engine::Value(engine::ValueMap{{"cost", engine::Value(7)},
                                                    {"upnum", engine::Value(3)},
                                                    {"maxlv", engine::Value(9)}}))));
  dm_->loadConfig();
  EXPECT_EQ(dm_->getRelicCost(0), 7);
  EXPECT_EQ(dm_->getRelicUpnum(23), 3);
  EXPECT_EQ(dm_->getMercenaryPassiveSkillPercent(0, 1), 20);
}

// Each index is one past the end of its table: 63 avatars, 7 slots and 24 relics. Callers get 0,
// so a zero alone does not prove that an entry exists.
TEST_F(ParamTables, MissingEntriesReadAsZeroInsteadOfCrashing) {
  EXPECT_EQ(dm_->getPlayerType(63), 0);
  EXPECT_EQ(dm_->getMercenaryPassiveSkillType(0, 7), 0);
  EXPECT_EQ(dm_->getRelicCost(24), 0);
  EXPECT_EQ(dm_->getMobPhysicsType("no_such_mob"), 0);
}

TEST_F(ParamTables, FixedTables) {
  const int bonus[15] = {10, 10, 10, 10, 100, 15, 15, 15, 15, 150, 20, 20, 20, 20, 200};
  for (int d = 0; d < 15; ++d) EXPECT_EQ(dm_->getLoginBonusDiamondNum(d), bonus[d]) << d;
  struct Unit {
    int u, num;
    const char* label;
  };
  const Unit units[] = {{0, 1, "x1"}, {1, 10, "x10"}, {2, 100, "x100"}};
  for (const auto& u : units) {
    EXPECT_EQ(dm_->getUnitNum(u.u), u.num);
    EXPECT_EQ(dm_->getUnitString(u.u), u.label);
  }
  // Seven slots have reachable levels. The eighth entry is the value used once all seven are open,
  // so the lookup by number of open slots stays inside the list.
  EXPECT_EQ(dm_->getPassiveSkillUnlockLvs(),
            (std::vector<int>{10, 25, 50, 100, 200, 300, 600, 10000000}));
  EXPECT_EQ(dm_->getPassiveSkillUnlockLv(6), 600);
}

// One more slot is shown than the level has unlocked, up to seven. Level 99 has passed 10, 25 and
// 50 and shows four, while level 600 has passed seven thresholds and still shows seven.
TEST_F(ParamTables, PassiveSlotsShown) {
  struct Case {
    int level, shown;
  };
  const Case cases[] = {{0, 1},  {9, 1},   {10, 2},  {24, 2},  {25, 3},
                        {99, 4}, {299, 6}, {300, 7}, {600, 7}, {100000, 7}};
  for (const auto& c : cases) {
    dm_->setMercenaryLv(1, c.level);
    EXPECT_EQ(dm_->getShowMercenaryPassiveSkillNo(1), c.shown) << c.level;
  }
}

TEST_F(ParamTables, NextUnlockLevelFollowsOpenedSlots) {
  EXPECT_EQ(dm_->getNextFriendUpgradeLv(0), 10);
  // The mercenary's level is left alone here, so the move from 10 to 100 comes from the three
  // opened slots only.
  for (int i = 0; i < 3; ++i) dm_->lvUpPassiveSkill(0);
  EXPECT_EQ(dm_->getNextFriendUpgradeLv(0), 100);
}

// The argument is the number of relics already owned, so the first draw costs 1 and the price
// rises with the collection.
TEST_F(ParamTables, RelicDrawPrice) {
  const int prices[] = {1, 3, 4, 6, 9, 13, 20, 31, 48, 74, 114, 176, 272};
  for (int count = 0; count < 13; ++count)
    EXPECT_EQ(dm_->getRelicPrice(count), prices[count]) << count;
}

// A relic at level 1 adds nothing to the draw price, since 10 × 1 × 0 / 2 = 0. The free price
// truncates, so 4 × 0.8 = 3.2 becomes 3.
TEST_F(ParamTables, RelicSellPrices) {
  dm_->setRelicLv(2, 1);
  dm_->setRelicLv(5, 1);
  dm_->setRelicLv(9, 3);
  // Three owned: draw price of two is 4; level 3 with cost 10 adds 10 × 3 × 2 / 2 = 30.
  EXPECT_EQ(dm_->getRelicDiamondSellPrice(2), 4);
  EXPECT_EQ(dm_->getRelicDiamondSellPrice(9), 34);
  EXPECT_EQ(dm_->getRelicFreeSellPrice(9), 27);  // 34 × 0.8
  EXPECT_EQ(dm_->getRelicFreeSellPrice(2), 3);
  EXPECT_EQ(dm_->getOpenRelic(), (std::vector<int>{2, 5, 9}));
  EXPECT_EQ(dm_->getRelicGachaRestNum(), 21);
}

TEST_F(ParamTables, RelicDrawIsSeededPerDrawAndTakesOnlyNewRelics) {
  DataManager::setGachaSeedSource([] { return 42u; });
  int first = dm_->getRelicGacha();
  ASSERT_GE(first, 0);
  EXPECT_EQ(dm_->getRelicLv(first), 1);
  // The same seed on the same candidates draws the same relic.
  dm_->setRelicLv(first, 0);
  EXPECT_EQ(dm_->getRelicGacha(), first);

  uint32_t seed = 1;
  // The counter is captured by reference, so every draw takes a new seed from the local variable.
  DataManager::setGachaSeedSource([&seed] { return seed++; });
  // The set starts with the first relic because the repeated draw above has made it owned again,
  // and the loop can only add the other 23.
  std::set<int> drawn{first};
  while (dm_->getRelicGachaRestNum() > 0) {
    int r = dm_->getRelicGacha();
    EXPECT_TRUE(drawn.insert(r).second) << r;
    EXPECT_EQ(dm_->getRelicLv(r), 1);
  }
  EXPECT_EQ(drawn.size(), 24u);
  EXPECT_EQ(dm_->getOpenRelic().size(), 24u);
}

TEST_F(ParamTables, AvatarDrawCoversHeroAvatarsThenFairies) {
  EXPECT_EQ(dm_->getGachaRestNum(), 62 + 5);  // number 0 of each kind is always owned
  uint32_t seed = 7;
  DataManager::setGachaSeedSource([&seed] { return seed++; });
  std::set<std::pair<int, int>> drawn;
  int fairies = 0;
  while (dm_->getGachaRestNum() > 0) {
    // The draw returns the kind first and the number second, while hasAvatar takes them the other
    // way round.
    auto [kind, no] = dm_->getAvatarGacha();
    EXPECT_TRUE(drawn.insert({kind, no}).second);
    EXPECT_TRUE(dm_->hasAvatar(no, kind));
    EXPECT_NE(no, 0);
    fairies += kind == 1 ? 1 : 0;
  }
  EXPECT_EQ(drawn.size(), 67u);
  EXPECT_EQ(fairies, 5);
}

// The counter lives inside the lambda, and every sequence starts from a new instance with no
// relics owned. Both are needed for equal starting seeds to give equal sequences.
TEST_F(ParamTables, SeededDrawsRepeat) {
  auto drawSequence = [this](uint32_t seed) {
    DataManager::destroyInstance();
    dm_ = DataManager::getInstance();
    DataManager::setGachaSeedSource([seed]() mutable { return seed++; });
    std::vector<int> seq;
    for (int i = 0; i < 6; ++i) seq.push_back(dm_->getRelicGacha());
    return seq;
  };
  EXPECT_EQ(drawSequence(99), drawSequence(99));
  EXPECT_NE(drawSequence(99), drawSequence(100));
}

}  // namespace
}  // namespace rules_test

namespace rules_test {
namespace {

// The committed parameter files carry every entry the rules read, in range.
class CommittedParamTables : public RulesTest {
 protected:
  // The base set-up must run first because it provides dm_. Changing the search path alone loads
  // nothing; loadConfig then reads the tables again from the source tree.
  void SetUp() override {
    RulesTest::SetUp();
    engine::Director::getInstance()->getFileUtils()->setSearchPaths(
        {KORVEL_TEST_SOURCE_DIR "/assets/"});
    dm_->loadConfig();
  }
};

TEST_F(CommittedParamTables, EveryIndexTheGameUsesIsPresent) {
  std::vector<std::string> missing;
  // An absent entry reads as 0, which many of the range checks below accept. Collecting the log
  // lines that mention it tells a real zero from a gap.
  engine::setLogSink([&missing](engine::LogLevel, const std::string& line) {
    if (line.find("missing") != std::string::npos) missing.push_back(line);
  });
  for (int a = 0; a < 63; ++a) EXPECT_GE(dm_->getPlayerType(a), 0);
  for (int m = 0; m < 5; ++m) {
    for (int a = 0; a < 15; ++a) {
      int type = dm_->getMercenaryArmorType(m, a);
      EXPECT_TRUE(type >= 0 && type <= 5) << m << "/" << a;
    }
    for (int slot = 0; slot < 7; ++slot) {
      int type = dm_->getMercenaryPassiveSkillType(m, slot);
      EXPECT_TRUE(type >= 0 && type <= 8) << m << "/" << slot;
      EXPECT_GT(dm_->getMercenaryPassiveSkillPercent(m, slot), 0) << m << "/" << slot;
    }
  }
  for (int r = 0; r < 24; ++r) {
    EXPECT_GT(dm_->getRelicMaxLv(r), 0) << r;
    EXPECT_GE(dm_->getRelicCost(r), 0) << r;
  }
  // The sink refers to the local vector, so it is removed before that vector goes out of scope.
  engine::setLogSink(nullptr);
  // The message is built only when the check fails, so front() is not called on an empty vector.
  EXPECT_TRUE(missing.empty()) << missing.front();
}

}  // namespace
}  // namespace rules_test
