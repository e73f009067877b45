/*
 * Checks the trophy rules of the data manager: the goal and reward at each level, the counter
 * behind each value, and the flags and events that tell of a reward waiting to be collected. A
 * trophy's level selects its current goal, levels 0 to 4 have one, and level 5 means that all are
 * collected. Tests set counters and levels directly, then query the manager or call checkTrophy()
 * to refresh the flag.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "game/state/data_manager.h"
#include "tests/state/rules_fixture.h"

namespace rules_test {
namespace {

using Trophy = RulesTest;

// Goals reach 10^80, far beyond a 64-bit integer, so they are built as BigInt.
BigInt pow10(unsigned e) {
  return BigInt::pow(BigInt(10), e);
}

TEST_F(Trophy, GoalsByLevel) {
  struct Case {
    int type;
    BigInt goals[5];
  };
  const Case cases[] = {
      {0, {100, 1000, 20000, 300000, 5000000}},
      {2, {pow10(4), pow10(13), pow10(29), pow10(43), pow10(68)}},
      {4, {pow10(3), pow10(9), pow10(23), pow10(44), pow10(80)}},
      {9, {100, 500, 2000, 8000, 15000}},
      {15, {1, 5, 25, 125, 325}},
      {16, {1, 10, 25, 50, 100}},
      {18, {5, 25, 50, 100, 200}},
  };
  // Rewards depend on the level alone, so one row serves all the types listed.
  const int rewards[5] = {15, 25, 50, 100, 200};
  for (const auto& c : cases) {
    for (int lv = 0; lv < 5; ++lv) {
      dm_->setAchievementLv(c.type, lv);
      EXPECT_EQ(dm_->getAchievementGoal(c.type), c.goals[lv]) << c.type << "/" << lv;
      EXPECT_EQ(dm_->getAchievementReward(c.type), rewards[lv]);
    }
  }
}

TEST_F(Trophy, ValuesComeFromTheirCounters) {
  dm_->setZakoKillNum(12);
  dm_->setBossKillNum(3);
  dm_->addCoin(BigInt(777));
  dm_->setTotalClearArea(4);
  dm_->setTotalCriticalNum(BigInt(9));
  dm_->setTotalTapNum(BigInt(55));
  dm_->setTapGoddessNum(6);
  dm_->setPlayerLv(20);
  dm_->setSkillLv(2, 1);
  dm_->setDailyLoginNum(8);
  dm_->openHiddenChara(0, 0);
  struct Case {
    int type;
    BigInt value;
  };
  // Only types 8 and 16 share a value, so a type that read another's counter would show up in the
  // other rows.
  const Case cases[] = {{0, 12}, {1, 3},  {2, 777}, {3, 4},  {7, 20}, {8, 1},
                        {9, 19}, {10, 9}, {12, 55}, {13, 6}, {16, 1}, {18, 8}};
  for (const auto& c : cases) EXPECT_EQ(dm_->getAchievementValue(c.type), c.value) << c.type;
}

TEST_F(Trophy, CheckRefreshesTheNewFlagAndPostsEvents) {
  dm_->setZakoKillNum(99);
  // Drops what the setup has posted, so the list compared below holds only the events of
  // checkTrophy().
  events_.clear();
  dm_->checkTrophy(0);
  EXPECT_FALSE(dm_->haveNotTakenAcivement(0));
  EXPECT_FALSE(dm_->haveNewBadgeTrophy());
  // Both events are posted although the goal isn't reached, the one for the type before the
  // general one.
  EXPECT_EQ(events_, (std::vector<std::string>{"reloadAchivement_0", "reloadAchivement"}));
  EXPECT_DOUBLE_EQ(dm_->getAchivementPercent(0), 99.0);
  dm_->setZakoKillNum(100);
  dm_->checkTrophy(0);
  EXPECT_TRUE(dm_->haveNotTakenAcivement(0));
  EXPECT_TRUE(dm_->haveNewBadgeTrophy());
  EXPECT_TRUE(dm_->hasAchievementReward());
  // Collected: the next goal is out of reach again.
  dm_->setAchievementLv(0, 1);
  dm_->checkTrophy(0);
  EXPECT_FALSE(dm_->haveNewBadgeTrophy());
  EXPECT_FALSE(dm_->hasAchievementReward());
  // Collecting doesn't reset the counter: 100 kills against the next goal of 1000 make 10 percent.
  EXPECT_DOUBLE_EQ(dm_->getAchivementPercent(0), 10.0);
}

TEST_F(Trophy, LastLevelHasNoGoal) {
  // 400 lies above 325, the last goal of type 15.
  restartWith({{"_totalPrestigeNum", "400"}});
  dm_->setAchievementLv(15, 4);
  EXPECT_TRUE(dm_->haveNotTakenAcivement(15));
  EXPECT_EQ(dm_->getAchievementReward(15), 200);
  dm_->setAchievementLv(15, 5);
  EXPECT_FALSE(dm_->haveNotTakenAcivement(15));
  // This is 99.9 as a float, widened to double; a plain 99.9 would not compare equal.
  EXPECT_DOUBLE_EQ(dm_->getAchivementPercent(15), 99.9000015258789);
  EXPECT_FALSE(dm_->hasAchievementReward());
}

TEST_F(Trophy, HiddenCharactersReachTheLastGoalExactly) {
  dm_->setAchievementLv(16, 4);
  for (int bg = 0; bg < 14; ++bg)
    for (int i = 0; i < 5; ++i) dm_->openHiddenChara(bg, i);
  // 14 × 5 = 70 characters were opened, so the value is not the plain count. One opened gives 1 in
  // the counter test, in line with a percentage rounded down: 100 / 70 = 1.4.
  EXPECT_EQ(dm_->getAchievementValue(16), BigInt(100));
  EXPECT_DOUBLE_EQ(dm_->getAchivementPercent(16), 100.0);
  EXPECT_TRUE(dm_->haveNewBadgeTrophy());
}

TEST_F(Trophy, RewardCheckLogsEachComparison) {
  std::vector<std::string> lines;
  engine::setLogSink(
      [&lines](engine::LogLevel, const std::string& line) { lines.push_back(line); });
  // Level 5 has no goal to compare, so type 0 logs nothing and the first line below is about type
  // 1.
  dm_->setAchievementLv(0, 5);
  dm_->setTotalTapNum(BigInt(100));  // type 12 reaches its first goal
  bool waiting = dm_->hasAchievementReward();
  // The sink refers to the local vector, so it is removed before the assertion below can leave the
  // test early.
  engine::setLogSink(nullptr);
  EXPECT_TRUE(waiting);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.front().find("no=1 valu=0 goal=10"), std::string::npos) << lines.front();
  // The search goes up through the types and ends at the first reached goal, hence type 12 is the
  // last one logged.
  EXPECT_NE(lines.back().find("no=12 valu=100 goal=100"), std::string::npos) << lines.back();
}

TEST_F(Trophy, NewFlagsAreRecomputedAtLoad) {
  // Ten is the first goal of type 1. checkTrophy() isn't called after the restart, so the flag has
  // to come from loading.
  dm_->setBossKillNum(10);
  dm_->save();
  restartWith({});
  EXPECT_TRUE(dm_->haveNewBadgeTrophy());
}

}  // namespace
}  // namespace rules_test
