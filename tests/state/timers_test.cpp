/*
 * Checks the parts of the game state that depend on time or on counted taps, from earnings while
 * away to local notifications. The tests move a fake clock with setNow() and ask DataManager
 * again, so none of them waits; fever, skill and armour times are set or counted down directly
 * instead. dm_ points at the single DataManager instance and has to be fetched again whenever a
 * test destroys it. The notification tests replace the host's methods with recorders and compare
 * what was cancelled and scheduled.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/host_bridge.h"
#include "engine/platform/user_default.h"
#include "game/services/host_class_names.h"
#include "game/state/data_manager.h"
#include "game/state/translate_manager.h"
#include "game/state/utils.h"
#include "tests/state/rules_fixture.h"

namespace rules_test {
namespace {

using Timers = RulesTest;

// Six passes' worth of the area is paid over 180 minutes, in whole minutes and with the fraction
// dropped: 536 × 6 × 30 / 180 = 536 after half an hour. At 59 seconds nothing is paid, though
// counting by seconds would give 17. Three hours is the ceiling, so five hours earn the same 3216.
TEST_F(Timers, OfflineEarnings) {
  struct Case {
    int away;  // seconds since the last save; negative: the clock stands before it
    int relic5;
    const char* coins;
  };
  // Area 3 in the fixture: coin 4, 134 coins a pass, so an area is worth 536.
  const Case cases[] = {
      {59, 0, "0"},      {60, 0, "17"},  // 536 × 6 × 1 / 180
      {1800, 0, "536"},  {3 * 3600, 0, "3216"}, {5 * 3600, 0, "3216"},
      {1800, 2, "1072"}, {-100, 0, "0"},
  };
  for (const auto& c : cases) {
    restartWith({{"_area", "3"},
                 {"_lastSaveTime", std::to_string(kNow - c.away)},
                 {"_relicLv_5", std::to_string(c.relic5)}});
    // The expected coins are worked out from 536; if the area's worth changes, this line says so
    // before the amounts fail.
    ASSERT_EQ(dm_->getTotalEnemyCoin(), BigInt(536));
    // addSleepCoin() leaves the old amount alone after too short an absence, so starting at zero
    // makes "0" mean that nothing was earned.
    dm_->setSleepCoin(BigInt(0));
    dm_->addSleepCoin();
    EXPECT_EQ(dm_->getSleepCoin().toString(), c.coins) << c.away << "/" << c.relic5;
  }
  // No save yet: nothing, and earlier sleep coins stay when the absence is too short.
  restartWith({{"_lastSaveTime", "0"}});
  dm_->addSleepCoin();
  EXPECT_EQ(dm_->getSleepCoin(), BigInt(0));
  restartWith({{"_lastSaveTime", std::to_string(kNow - 10)}});
  dm_->setSleepCoin(BigInt(99));
  dm_->addSleepCoin();
  EXPECT_EQ(dm_->getSleepCoin(), BigInt(99));
}

// Each timer is over at its exact end: at 7199 seconds coins are still doubled, at 7200 no longer.
// The remaining time of double coins and videos goes on below zero, -100 at 7300, so callers can't
// take a nonzero value for a running timer.
TEST_F(Timers, DoubleCoinsAndVideoCooldowns) {
  EXPECT_FALSE(dm_->isCoin2xTime());
  dm_->startCoin2xTime();
  EXPECT_TRUE(dm_->isCoin2xTime());
  EXPECT_EQ(dm_->getCoin2xTime(), 7200);
  setNow(kNow + 7199);
  EXPECT_TRUE(dm_->isCoin2xTime());
  setNow(kNow + 7200);
  EXPECT_FALSE(dm_->isCoin2xTime());
  EXPECT_EQ(dm_->getCoin2xTime(), 0);
  setNow(kNow + 7300);
  EXPECT_EQ(dm_->getCoin2xTime(), -100);
  dm_->startCoin2xTime();  // restarts from now
  EXPECT_EQ(dm_->getCoin2xTime(), 7200);

  setNow(kNow);
  dm_->startMovieDiamondWaitTime();
  EXPECT_TRUE(dm_->isMovieDiamondWaitTime());
  EXPECT_EQ(dm_->getMovieDiamondWaitTime(), 180);
  setNow(kNow + 180);
  EXPECT_FALSE(dm_->isMovieDiamondWaitTime());

  setNow(kNow);
  dm_->startMovieCoinWaitTime();
  EXPECT_EQ(dm_->getMovieCoinWaitTime(), 600);
  setNow(kNow + 700);
  EXPECT_EQ(dm_->getMovieCoinWaitTime(), -100);

  setNow(kNow);
  EXPECT_EQ(dm_->getFeverBonusWaitTime(), 0);
  dm_->useFeverBonus();
  EXPECT_EQ(dm_->getFeverBonusWaitTime(), 1800);
  setNow(kNow + 2000);
  // Unlike the timers above, this one stops at 0: 200 seconds past its end it doesn't give -200.
  EXPECT_EQ(dm_->getFeverBonusWaitTime(), 0);
}

TEST_F(Timers, FeverChargesByTapsAndRunsThirtySeconds) {
  struct Case {
    int relic16, charge;
  };
  // Each level of relic 16 takes 1% off the 300 taps: level 10 needs 270, level 1 needs 297.
  const Case cases[] = {{0, 300}, {10, 270}, {1, 297}};
  for (const auto& c : cases) {
    // A new instance drops the fever and the tap count that the previous case left behind.
    DataManager::destroyInstance();
    dm_ = DataManager::getInstance();
    dm_->setRelicLv(16, c.relic16);
    // Stops one tap short, so the next single tap has to start the fever. With 270 taps needed the
    // gauge then shows 269 × 100 / 300 = 89 and jumps to 100.
    for (int i = 0; i < c.charge - 1; ++i) dm_->incrementFeverAttackCount();
    EXPECT_FALSE(dm_->isFeverTime()) << c.relic16;
    // The gauge's full mark stays at 300 taps.
    EXPECT_EQ(dm_->getFeverPer(), (c.charge - 1) * 100 / 300) << c.relic16;
    dm_->incrementFeverAttackCount();
    EXPECT_TRUE(dm_->isFeverTime()) << c.relic16;
    EXPECT_EQ(dm_->getFeverPer(), 100);
  }
  // During fever taps don't count; time runs down and the end is reported once.
  for (int i = 0; i < 50; ++i) dm_->incrementFeverAttackCount();
  // The steps 15, 14.5 and 0.5 are exact in binary and add up to exactly 30, so the end falls on
  // the third call. Half of the time leaves the gauge at 50. If the 50 taps had counted, the gauge
  // would show 16 at the end.
  EXPECT_FALSE(dm_->decrementFeverTime(15.0f));
  EXPECT_EQ(dm_->getFeverPer(), 50);
  EXPECT_FALSE(dm_->decrementFeverTime(14.5f));
  EXPECT_TRUE(dm_->decrementFeverTime(0.5f));
  EXPECT_FALSE(dm_->isFeverTime());
  EXPECT_FALSE(dm_->decrementFeverTime(1.0f));
  EXPECT_EQ(dm_->getFeverPer(), 0);  // the count started again at 0
}

// A drop gets its chance at every 25th tap, or every 10th during fever. Asking too early gives
// false and must keep the count, or the next tap wouldn't complete it; asking at the full count
// resets it, whether or not something drops.
TEST_F(Timers, SkillDrops) {
  int drops = 0;
  for (int round = 0; round < 500; ++round) {
    for (int i = 0; i < 24; ++i) dm_->incrementSkillDropAttackCount();
    EXPECT_FALSE(dm_->dropSkill());
    dm_->incrementSkillDropAttackCount();
    drops += dm_->dropSkill() ? 1 : 0;
    EXPECT_FALSE(dm_->dropSkill());  // the count went back to 0
  }
  // 100 drops are expected with a standard deviation of about 9, so the bounds lie more than four
  // deviations away and chance alone hardly ever fails the test. The same holds for 250 and its
  // bounds below.
  EXPECT_GT(drops, 60);  // about 1 in 5
  EXPECT_LT(drops, 140);

  // No fever time is taken off in the loop, so all 500 rounds run under the fever rules.
  dm_->startFever();
  drops = 0;
  for (int round = 0; round < 500; ++round) {
    for (int i = 0; i < 9; ++i) dm_->incrementSkillDropAttackCount();
    EXPECT_FALSE(dm_->dropSkill());
    dm_->incrementSkillDropAttackCount();
    drops += dm_->dropSkill() ? 1 : 0;
  }
  EXPECT_GT(drops, 200);  // about 1 in 2
  EXPECT_LT(drops, 300);
}

TEST_F(Timers, StockSkills) {
  for (int slot = 0; slot < 5; ++slot) EXPECT_EQ(dm_->getStockSkill(slot), -1);
  // Slots 0 to 4 now hold skills 3 to 7, so a sixth is refused. Using slot 2 returns its skill 5
  // and leaves -1 behind.
  for (int s = 0; s < 5; ++s) EXPECT_TRUE(dm_->addStockSkill(s + 3));
  EXPECT_FALSE(dm_->addStockSkill(9));
  EXPECT_EQ(dm_->useStockSkill(2), 5);
  EXPECT_EQ(dm_->useStockSkill(2), -1);
  EXPECT_TRUE(dm_->addStockSkill(9));  // the first empty slot
  EXPECT_EQ(dm_->getStockSkill(2), 9);
  dm_->save();
  // No rows are changed here, so the slots can only come from the save.
  restartWith({});
  EXPECT_EQ(dm_->getStockSkill(0), 3);
  EXPECT_EQ(dm_->getStockSkill(2), 9);
  EXPECT_EQ(dm_->getStockSkill(4), 7);
}

// Using a timed skill adds its duration to the time left, up to a cap. Skills without a timer end
// up at 3 seconds, whatever the level. One instance serves all cases, so each sets level, relic
// and time left itself.
TEST_F(Timers, ActiveSkillTimers) {
  struct Case {
    int skill, level, relic17;
    float left;      // time before use
    float expected;  // after one use
  };
  // In the third case 10 + 14 = 24 is cut to 15. In the fourth, two relic levels raise the cap by
  // 3 seconds, to 18.
  const Case cases[] = {
      {0, 0, 0, 0.0f, 5.0f},    {0, 3, 0, 0.0f, 7.0f},
      {1, 10, 0, 10.0f, 15.0f},  // 14 s clamps at 15
      {1, 10, 2, 10.0f, 18.0f},  // relic 17: +1.5 s a level
      {4, 0, 0, 0.0f, 3.0f},     // not timed: at most 3
      {4, 0, 0, 3.0f, 3.0f},    {7, 5, 0, 1.0f, 3.0f},
  };
  for (const auto& c : cases) {
    dm_->setSkillLv(c.skill, c.level);
    dm_->setRelicLv(17, c.relic17);
    dm_->setSkillTime(c.skill, c.left);
    dm_->useSkill(c.skill);
    EXPECT_FLOAT_EQ(dm_->getSkillTime(c.skill), c.expected) << c.skill << "/" << c.level;
    EXPECT_TRUE(dm_->isUsingSkill(c.skill));
  }
  // One use for each of the seven cases above.
  EXPECT_EQ(dm_->getAchievementValue(11), BigInt(7));
  for (int s : {0, 1, 2, 3, 5, 6, 8, 9, 103, 104}) EXPECT_TRUE(dm_->isShowSkillTimeLabel(s)) << s;
  for (int s : {4, 7, 10, 102}) EXPECT_FALSE(dm_->isShowSkillTimeLabel(s)) << s;
  dm_->resetSkillTimes();
  for (int s = 0; s < 10; ++s) EXPECT_FALSE(dm_->isUsingSkill(s)) << s;
}

// A new use restarts the 5 seconds instead of adding to them, and adds a stack if the previous run
// was still going, up to three.
TEST_F(Timers, ArmourSkillStacks) {
  EXPECT_FALSE(dm_->isUsingArmorSkill(2));
  EXPECT_EQ(dm_->getArmorSkillPer(2), 0);
  struct Step {
    float before;  // time set before the use
    int stacks;
  };
  // The first step starts from no time left and gives one stack. The last would be the fourth and
  // stays at three.
  const Step steps[] = {{0.0f, 1}, {2.0f, 2}, {1.0f, 3}, {4.0f, 3}};
  for (const auto& s : steps) {
    dm_->setArmorSkillTime(2, s.before);
    dm_->useArmorSkill(2);
    EXPECT_EQ(dm_->getUseArmorSkillNum(2), s.stacks);
    EXPECT_FLOAT_EQ(dm_->getArmorSkillTime(2), 5.0f);  // restarted
  }
  dm_->setArmorSkillTime(2, 2.5f);
  EXPECT_EQ(dm_->getArmorSkillPer(2), 50);
  EXPECT_EQ(dm_->getUseArmorSkillNum(2), 3);
  dm_->setArmorSkillTime(2, 0.0f);
  EXPECT_EQ(dm_->getArmorSkillPer(2), 0);  // the run is over: the stacks go
  EXPECT_EQ(dm_->getUseArmorSkillNum(2), 0);
}

// Status 0 means nothing recorded, 1 running, 2 finished but not yet collected. The level goes up
// only on the success call, which also clears the record; time running out is not enough.
TEST_F(Timers, Developments) {
  EXPECT_EQ(dm_->getDevelopmentStatusPlayer(), 0);
  EXPECT_EQ(dm_->getDevelopmentStatusMercenary(), 0);
  dm_->setAvatar(4, 1, true);
  // The start call gets only the avatar type and takes the number from what is equipped, so
  // ownership, equipment and level have to be set before it. The level decides the duration.
  dm_->setEquipAvatar(4, 1);
  dm_->setFairyAvatarUpgradeLv(4, 2);  // 1800 s
  dm_->startDevelopmentPlayer(1);
  EXPECT_EQ(dm_->getInDevelopmentPlayerAvatarType(), 1);
  EXPECT_EQ(dm_->getInDevelopmentPlayerNo(), 4);
  EXPECT_EQ(dm_->getDevelopmentStatusPlayer(), 1);
  EXPECT_EQ(dm_->getDevelopmentTimePlayer(), 1800);
  setNow(kNow + 1800);
  EXPECT_EQ(dm_->getDevelopmentStatusPlayer(), 2);
  EXPECT_EQ(dm_->getDevelopmentTimePlayer(), 0);
  dm_->successPlayerUpgrade();
  EXPECT_EQ(dm_->getFairyAvatarUpgradeLv(4), 3);
  EXPECT_EQ(dm_->getInDevelopmentPlayerNo(), -1);
  EXPECT_EQ(dm_->getInDevelopmentPlayerAvatarType(), -1);
  EXPECT_EQ(dm_->getDevelopmentStatusPlayer(), 0);
  EXPECT_EQ(dm_->getAchievementValue(17), BigInt(1));
  // A second finish with nothing recorded changes nothing.
  dm_->successPlayerUpgrade();
  EXPECT_EQ(dm_->getAchievementValue(17), BigInt(1));

  dm_->setMercenaryArmorLv(3, 6, 0);
  dm_->setMercenaryEquipArmorNo(3, 6);
  dm_->startDevelopmentMercenary(3);
  EXPECT_EQ(dm_->getInDevelopmentMercenaryNo(), 3);
  EXPECT_EQ(dm_->getInDevelopmentMercenaryArmorNo(), 6);
  EXPECT_EQ(dm_->getDevelopmentTimeMercenary(), 60);
  // The mercenary's 60 seconds began at +1800 and ended at +1860, so 40 seconds have passed since.
  setNow(kNow + 1900);
  EXPECT_EQ(dm_->getDevelopmentStatusMercenary(), 2);
  EXPECT_EQ(dm_->getDevelopmentTimeMercenary(), -40);
  dm_->successMercenaryUpgrade();
  EXPECT_EQ(dm_->getMercenaryArmorLv(3, 6), 1);
  EXPECT_EQ(dm_->getDevelopmentStatusMercenary(), 0);
  // Player and mercenary upgrades share this achievement: one of each makes 2.
  EXPECT_EQ(dm_->getAchievementValue(17), BigInt(2));
  dm_->successMercenaryUpgrade();
  EXPECT_EQ(dm_->getMercenaryArmorLv(3, 6), 1);
}

// The rewards repeat every 15 days in three blocks of five, each ending with ten times its daily
// amount. Before tutorial state 23 no bonus is offered.
TEST_F(Timers, LoginBonusCycle) {
  const int day = 86400;
  dm_->setTutorialState(10);
  EXPECT_FALSE(dm_->canReceiveLoginBonus());
  dm_->setTutorialState(23);
  const int expected[] = {10, 10, 10, 10, 100, 15, 15, 15, 15, 150, 20, 20, 20, 20, 200, 10, 10};
  for (int i = 0; i < 17; ++i) {
    setNow(kNow + i * day);
    ASSERT_TRUE(dm_->canReceiveLoginBonus()) << i;
    // The amount has to be read before receiving, since receiving moves the day on. After 17
    // receipts the day is 2, as 17 − 15 = 2.
    EXPECT_EQ(dm_->getLoginBonusDiamondNum(dm_->getLoginBonusDay()), expected[i]) << i;
    dm_->receiveLoginBonus();
    EXPECT_FALSE(dm_->canReceiveLoginBonus()) << i;
  }
  EXPECT_EQ(dm_->getDailyLoginNum(), 17);
  // Days missed don't reset the cycle.
  setNow(kNow + 30 * day);
  EXPECT_EQ(dm_->getLoginBonusDay(), 2);
  // Taken late in a UTC day, the next one opens at midnight UTC.
  setNow(kNow + 30 * day);
  dm_->receiveLoginBonus();
  // The clock starts at noon UTC, so midnight is 12 hours on. The next bonus depends on the date,
  // not on 24 hours having passed.
  setNow(kNow + 30 * day + 12 * 3600 - 1);  // 23:59:59
  EXPECT_FALSE(dm_->canReceiveLoginBonus());
  setNow(kNow + 30 * day + 12 * 3600);
  EXPECT_TRUE(dm_->canReceiveLoginBonus());
}

// The flag needs more than 300 seconds since the last reset. The question asked during the
// tutorial moved that moment to +1000, so +1300 is too early and +1301 is enough. The reset at
// +1301 starts a new wait, which is over at +1602.
TEST_F(Timers, GoddessPacing) {
  dm_->setTutorialState(5);
  setNow(kNow + 1000);
  EXPECT_FALSE(dm_->getGoddessFlg());  // resets the time as well
  dm_->setTutorialState(23);
  setNow(kNow + 1300);
  EXPECT_FALSE(dm_->getGoddessFlg());
  setNow(kNow + 1301);
  EXPECT_TRUE(dm_->getGoddessFlg());
  dm_->resetGoddessFlg();
  EXPECT_FALSE(dm_->getGoddessFlg());
  setNow(kNow + 1602);
  EXPECT_TRUE(dm_->getGoddessFlg());
}

// Records each host call in order instead of passing it to a device, so a test can compare
// complete lists.
class Notifications : public RulesTest {
 protected:
  struct Scheduled {
    std::string text;
    int delay, id;
    // Lets EXPECT_EQ compare whole vectors of calls, including their order.
    bool operator==(const Scheduled&) const = default;
  };

  void SetUp() override {
    RulesTest::SetUp();
    // The text tables have to be in place before load() reads them; the expected messages come
    // from there.
    writeTextTables("en");
    dm_->setLanguageType(0);
    TranslateManager::getInstance()->load();
    auto* bridge = engine::Director::getInstance()->getHostBridge();
    // The signature stands for a string and two ints with no result, and the recorder takes its
    // arguments in that order: text, delay, id.
    bridge->registerMethod(korvel::bridge::kAppActivityClass, "showLocalNotification",
                           "(Ljava/lang/String;II)V", [this](const auto& args) {
                             scheduled_.push_back({std::get<std::string>(args[0]),
                                                   std::get<int>(args[1]), std::get<int>(args[2])});
                             return engine::HostValue();
                           });
    bridge->registerMethod(korvel::bridge::kAppActivityClass, "VoxcancelLocalNotification", "(I)V",
                           [this](const auto& args) {
                             cancelled_.push_back(std::get<int>(args[0]));
                             return engine::HostValue();
                           });
  }
  void TearDown() override {
    // The recorders hold a pointer to this fixture, while the bridge belongs to the Director. They
    // have to go before the fixture does.
    engine::Director::getInstance()->getHostBridge()->clearMethods();
    RulesTest::TearDown();
  }

  // Starts developments lasting the given seconds (60, 300 or 1800; 0 for none).
  void developments(int player, int mercenary) {
    // The duration can't be set directly, it follows from the upgrade level: 0 gives 60 seconds, 1
    // gives 300 and 2 gives 1800.
    auto level = [](int seconds) { return seconds == 60 ? 0 : seconds == 300 ? 1 : 2; };
    if (player != 0) {
      dm_->setPlayerAvatarUpgradeLv(0, level(player));
      dm_->startDevelopmentPlayer(0);
    }
    if (mercenary != 0) {
      dm_->setMercenaryArmorLv(0, 0, level(mercenary));
      dm_->startDevelopmentMercenary(0);
    }
  }

  std::vector<Scheduled> scheduled_;
  std::vector<int> cancelled_;
};

// Id 7 belongs to the player's development and 8 to the mercenary's; 1 to 3 are the reminders,
// which are scheduled in each case.
TEST_F(Notifications, DevelopmentsCoinsAndReminders) {
  struct Case {
    int player, mercenary;  // development seconds; 0 none, 60 finished by the time asked
    std::vector<int> developmentIds;
  };
  const Case cases[] = {
      {300, 1800, {7, 8}}, {300, 60, {7}}, {300, 0, {7}}, {60, 300, {8}},
      {0, 300, {8}},       {0, 0, {}},     {60, 60, {}},
  };
  for (const auto& c : cases) {
    DataManager::destroyInstance();
    dm_ = DataManager::getInstance();
    dm_->setTutorialState(23);
    setNow(kNow);
    developments(c.player, c.mercenary);
    // A 300-second development has 200 seconds left and is announced with that delay. A 60-second
    // one is already over and gets no notification.
    setNow(kNow + 100);  // finishes the 60-second ones
    scheduled_.clear();
    cancelled_.clear();
    dm_->setNotification();
    // All five ids are cancelled, even when nothing is running, so that repeated calls can't pile
    // up old notifications.
    EXPECT_EQ(cancelled_, (std::vector<int>{7, 8, 1, 2, 3}));
    std::vector<Scheduled> expected;
    for (int id : c.developmentIds)
      expected.push_back({"done en", (id == 7 ? c.player : c.mercenary) - 100, id});
    expected.push_back({"come back for 336 coins", 14400, 1});  // area 0: 56 × 6
    expected.push_back({"two days", 172800, 2});
    expected.push_back({"three days", 259200, 3});
    EXPECT_EQ(scheduled_, expected) << c.player << "/" << c.mercenary;
  }
}

// In both blocked states nothing is cancelled either: the call returns without touching the host.
TEST_F(Notifications, NothingDuringTheTutorialOrWhenSwitchedOff) {
  dm_->setTutorialState(22);
  dm_->setNotification();
  EXPECT_TRUE(scheduled_.empty());
  EXPECT_TRUE(cancelled_.empty());
  dm_->setTutorialState(23);
  engine::Director::getInstance()->getUserDefault()->setBoolForKey("key_push", false);
  dm_->setNotification();
  EXPECT_TRUE(scheduled_.empty());
  EXPECT_TRUE(cancelled_.empty());
  engine::Director::getInstance()->getUserDefault()->setBoolForKey("key_push", true);
  dm_->setNotification();
  EXPECT_EQ(scheduled_.size(), 3u);
  // setNotification() has just cancelled the same five ids, so without clearing the list they
  // would be counted twice.
  cancelled_.clear();
  dm_->resetNotification();
  EXPECT_EQ(cancelled_, (std::vector<int>{7, 8, 1, 2, 3}));
}

}  // namespace
}  // namespace rules_test
