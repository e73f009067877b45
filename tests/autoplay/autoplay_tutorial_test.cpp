// The bot plays a new player's tutorial through with taps alone, then the game plays on.
#include <gtest/gtest.h>

#include <memory>

#include "game/autoplay/autoplay.h"
#include "game/autoplay/autoplay_tutorial_skill.h"
#include "tests/battle/game_fixture.h"

namespace battle_test {
namespace {

class AutoplayTutorial : public GameTest {
 protected:
  // Frames with the bot acting before each, until `done` or `seconds` have passed.
  template <class Done>
  double playUntil(Autoplay& bot, double seconds, Done done) {
    const double dt = engine::Director::getInstance()->getAnimationInterval();
    double t = 0.0;
    for (; t < seconds && !done(); t += dt) {
      bot.update(dt);
      harness_.stepFrames(1);
    }
    return t;
  }
};

TEST_F(AutoplayTutorial, TheBotReachesTheEndThroughEveryStepThenThePlayGoesOn) {
  data_->setTutorialState(0);
  start(0.0);
  Autoplay bot(1);
  // Every waiting point must be passed by a tap: the hero tab, a level, the mercenary tab, a hire.
  const double took = playUntil(bot, 240.0, [this] { return data_->getTutorialEndFlg(); });
  ASSERT_TRUE(data_->getTutorialEndFlg()) << "stuck at state " << data_->getTutorialState();
  EXPECT_LT(took, 240.0);
  EXPECT_GE(data_->getPlayerLv(), 2);
  EXPECT_GE(data_->getMercenaryLv(0), 1);
  // After it the ordinary skills take over and stages go by.
  playUntil(bot, 60.0, [] { return false; });
  EXPECT_TRUE(data_->getStage() > 0 || data_->getArea() > 0);
}

TEST_F(AutoplayTutorial, OnlyTheTutorialSkillActsWhileItRuns) {
  data_->setTutorialState(0);
  start(0.0);
  Autoplay bot(1, Autoplay::Empty{});
  bot.addSkill(std::make_unique<AutoplayTutorialSkill>());
  playUntil(bot, 5.0, [] { return false; });
  EXPECT_GT(data_->getTutorialState(), 2) << "the first story was read";
  data_->setTutorialState(DataManager::kTutorialLastState + 1);
  const int sent = bot.getTapsSent();
  playUntil(bot, 2.0, [] { return false; });
  EXPECT_EQ(bot.getTapsSent(), sent) << "after the tutorial it keeps still";
}

}  // namespace
}  // namespace battle_test
