// The bot's relic, achievement and login-bonus skills, acting only through taps on what is shown.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/clock.h"
#include "engine/platform/director.h"
#include "game/autoplay/autoplay.h"
#include "game/autoplay/autoplay_achievement_skill.h"
#include "game/autoplay/autoplay_login_bonus_skill.h"
#include "game/autoplay/autoplay_relic_skill.h"
#include "game/autoplay/autoplay_story_skill.h"
#include "game/autoplay/autoplay_window_skill.h"
#include "game/battle/footer_tabs.h"
#include "game/panels/login_bonus/login_bonus.h"
#include "game/services/server_config.h"
#include "game/services/voxmanager.h"
#include "game/state/rule_book.h"
#include "host/desktop_host.h"
#include "tests/panels/live_services.h"
#include "tests/panels/panel_tap_fixture.h"
#include "tests/timeserver/timeserver_process.h"

namespace panel_test {
namespace {

class AutoplayRewards : public PanelTest {
 protected:
  void TearDown() override {
    ServerConfig::setBaseUrl("");
    PanelTest::TearDown();
    server_.reset();
    host_.reset();
  }
  // Frames with the bot acting before each, as the run loops do; a server check in flight is
  // answered before the next frame.
  void play(Autoplay& bot, double seconds) {
    const double dt = engine::Director::getInstance()->getAnimationInterval();
    for (int i = 0; i < static_cast<int>(seconds / dt + 0.5); ++i) {
      bot.update(dt);
      harness_.stepFrames(1);
      awaitServerReplies();
    }
  }
  // The bot with what closes pop-ups and reads help pages, plus `skill`.
  template <class Skill>
  Skill* botWith(Autoplay& bot) {
    bot.addSkill(std::make_unique<AutoplayStorySkill>());
    bot.addSkill(std::make_unique<AutoplayWindowSkill>());
    bot.addSkill(std::make_unique<Skill>());
    return static_cast<Skill*>(bot.findSkill(Skill::kName));
  }
  std::unique_ptr<host::DesktopHost> host_;
  std::unique_ptr<korvel::testing::TimeServerProcess> server_;
};

TEST_F(AutoplayRewards, TheRelicSkillDrawsAndLevelsWithTheCrystalsAndClosesTheTab) {
  data_->setCrystal(30);
  start();
  Autoplay bot(1, Autoplay::Empty{});
  auto* skill = botWith<AutoplayRelicSkill>(bot);
  play(bot, 40.0);
  EXPECT_GE(skill->getDraws(), 1);
  EXPECT_EQ(static_cast<int>(data_->getOpenRelic().size()), skill->getDraws());
  int levels = 0;
  for (int r : data_->getOpenRelic()) levels += data_->getRelicLv(r) - 1;
  EXPECT_EQ(levels, skill->getLevelUps());
  // A draw is always worth something while relics are left: only its price stops the bot.
  EXPECT_LT(data_->getCrystal(), data_->getRelicPrice(skill->getDraws()));
  EXPECT_FALSE(game_->isAnyTabOpen());
  EXPECT_EQ(game_->getChildByTag(tags::kModalWindow), nullptr);
}

TEST_F(AutoplayRewards, TheRelicSkillLevelsTheRelicWorthMostNotTheFirstInTheList) {
  // The tap damage and offline relics come first in the list; the boss damage relic is worth
  // far more per crystal to a run. Three crystals: short of the next draw.
  for (int r : {rules::kRelicTapDamage, rules::kRelicSleepCoin, rules::kRelicBossDamage})
    data_->setRelicLv(r, 1);
  data_->setCrystal(3);
  ASSERT_LT(data_->getCrystal(), data_->getRelicPrice(3));
  start();
  Autoplay bot(1, Autoplay::Empty{});
  auto* skill = botWith<AutoplayRelicSkill>(bot);
  play(bot, 20.0);
  EXPECT_GT(data_->getRelicLv(rules::kRelicBossDamage), 1);
  EXPECT_EQ(data_->getRelicLv(rules::kRelicTapDamage), 1);
  EXPECT_EQ(data_->getRelicLv(rules::kRelicSleepCoin), 1);
  EXPECT_EQ(skill->getDraws(), 0);
  EXPECT_EQ(data_->getCrystal(), 0) << "all three went to the boss damage levels";
  EXPECT_FALSE(game_->isAnyTabOpen());
}

TEST_F(AutoplayRewards, TheRelicSkillDrawsWhenWhatADrawBringsOutweighsTheLevelsOwned) {
  // Only the offline relic is owned, whose levels help no run: the crystals go to draws and to
  // the levels of what they bring.
  data_->setRelicLv(rules::kRelicSleepCoin, 1);
  data_->setCrystal(20);
  start();
  Autoplay bot(1, Autoplay::Empty{});
  auto* skill = botWith<AutoplayRelicSkill>(bot);
  play(bot, 40.0);
  EXPECT_GE(skill->getDraws(), 1);
  EXPECT_EQ(data_->getRelicLv(rules::kRelicSleepCoin), 1);
}

TEST_F(AutoplayRewards, TheRelicSkillLeavesCrystalsThatBuyNothingWorthHavingAlone) {
  // Two crystals: short of the next draw, and the one relic's level adds nothing to a run.
  data_->setRelicLv(rules::kRelicSleepCoin, 1);
  data_->setCrystal(2);
  ASSERT_LT(data_->getCrystal(), data_->getRelicPrice(1));
  start();
  Autoplay bot(1, Autoplay::Empty{});
  botWith<AutoplayRelicSkill>(bot);
  const double dt = engine::Director::getInstance()->getAnimationInterval();
  int openings = 0;
  bool wasOpen = false;
  for (int i = 0; i < static_cast<int>(4 * AutoplayRelicSkill::kVisitInterval / dt); ++i) {
    bot.update(dt);
    harness_.stepFrames(1);
    const bool open = game_->isTabOpen(kTabRelic);
    if (open && !wasOpen) ++openings;
    wasOpen = open;
  }
  EXPECT_EQ(openings, 1) << "one look, then the tab stays shut while the crystals stay the same";
  EXPECT_EQ(data_->getCrystal(), 2);
  EXPECT_EQ(data_->getRelicLv(rules::kRelicSleepCoin), 1);
  // New crystals are worth another look.
  data_->setCrystal(3);
  play(bot, AutoplayRelicSkill::kVisitInterval + 10.0);
  EXPECT_EQ(data_->getOpenRelic().size(), 2u) << "drew with the new crystals";
}

TEST_F(AutoplayRewards, TheAchievementSkillCollectsWhatTheBadgeAnnounces) {
  data_->setZakoKillNum(150);
  data_->setTapGoddessNum(12);
  data_->checkTrophy(rules::kTrophyZakoKill);
  data_->checkTrophy(rules::kTrophyGoddessTap);
  data_->setDiamond(0);
  start();
  game_->pauseMain(false);
  Autoplay bot(1, Autoplay::Empty{});
  auto* skill = botWith<AutoplayAchievementSkill>(bot);
  // The first opening reads its help page too.
  play(bot, AutoplayAchievementSkill::kVisitInterval + 20.0);
  EXPECT_EQ(skill->getCollected(), 2);
  EXPECT_EQ(data_->getAchievementLv(rules::kTrophyZakoKill), 1);
  EXPECT_EQ(data_->getAchievementLv(rules::kTrophyGoddessTap), 1);
  EXPECT_EQ(data_->getDiamond(), 30);
  EXPECT_FALSE(data_->haveNewBadgeTrophy());
  EXPECT_FALSE(game_->isAnyTabOpen());
  EXPECT_EQ(game_->getChildByTag(tags::kModalWindow), nullptr);
}

TEST_F(AutoplayRewards, TheLoginBonusSkillReceivesTheDaysRewardThreaded) {
  ASSERT_NO_FATAL_FAILURE(startLiveServices(host_, server_));
  data_->setDiamond(0);
  start();
  game_->pauseMain(false);
  game_->showLoginBonusBtn();
  Autoplay bot(1, Autoplay::Empty{});
  auto* skill = botWith<AutoplayLoginBonusSkill>(bot);
  play(bot, 5.0);
  EXPECT_EQ(skill->getReceived(), 1);
  EXPECT_EQ(data_->getDailyLoginNum(), 1);
  EXPECT_EQ(data_->getDiamond(), 10);
  EXPECT_FALSE(data_->canReceiveLoginBonus());
  EXPECT_EQ(game_->getChildByTag(tags::kLoginBonusButton), nullptr);
  EXPECT_EQ(game_->getChildByTag(tags::kModalWindow), nullptr);
}

}  // namespace
}  // namespace panel_test

namespace panel_test {
namespace {

TEST_F(AutoplayRewards, AmongTheOtherSkillsTheCrystalsAreSpent) {
  data_->setCrystal(10);
  start();
  Autoplay bot(1);
  play(bot, 2 * AutoplayRelicSkill::kVisitInterval + 30.0);
  const int owned = static_cast<int>(data_->getOpenRelic().size());
  EXPECT_GE(owned, 1);
  EXPECT_LT(data_->getCrystal(), data_->getRelicPrice(owned));
}

}  // namespace
}  // namespace panel_test
