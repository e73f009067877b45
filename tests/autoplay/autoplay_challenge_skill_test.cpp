// The bot retries a boss that got away when the hero has grown enough, or after a long wait.
#include <gtest/gtest.h>

#include <memory>

#include "game/autoplay/autoplay.h"
#include "game/autoplay/autoplay_challenge_skill.h"
#include "game/autoplay/autoplay_tap_skill.h"
#include "game/state/rule_book.h"
#include "tests/battle/game_fixture.h"

namespace battle_test {
namespace {

class AutoplayChallenge : public GameTest {
 protected:
  void play(Autoplay& bot, double seconds) {
    const double dt = engine::Director::getInstance()->getAnimationInterval();
    for (int i = 0; i < static_cast<int>(seconds / dt + 0.5); ++i) {
      bot.update(dt);
      harness_.stepFrames(1);
    }
  }
  // Back from the boss to the last ordinary stage, as after a lost fight.
  void escaped() {
    data_->setEscape(1);
    data_->setStage(rules::kLastFarmStage);
    game_->showStage();
    game_->showChallenge();
  }
  bool onBossStage() const { return data_->getStage() == rules::kBossStage; }
};

TEST_F(AutoplayChallenge, SharesOfTheBossBarAreReadExactlyEvenPastADouble) {
  const BigInt huge("1" + std::string(400, '0'));
  const struct {
    BigInt hp, max;
    double share;
  } cases[] = {
      {BigInt(50), BigInt(100), 0.5}, {BigInt(100), BigInt(100), 0.0},
      {BigInt(-5), BigInt(100), 1.0}, {BigInt(1), BigInt(0), 0.0},
      {huge / 4, huge, 0.75},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(AutoplayChallengeSkill::takenShare(c.hp, c.max), c.share) << c.hp.toString();
  }
}

TEST_F(AutoplayChallenge, WithNoFightSeenTheBossIsTriedOnceTheButtonIsOn) {
  start(1.0);
  escaped();
  Autoplay bot(1, Autoplay::Empty{});
  bot.addSkill(std::make_unique<AutoplayChallengeSkill>());
  play(bot, 0.5);
  EXPECT_FALSE(onBossStage()) << "the button is not on yet";
  play(bot, 1.0);
  EXPECT_TRUE(onBossStage());
  EXPECT_EQ(data_->getEscape(), 0);
}

TEST_F(AutoplayChallenge, AfterALostFightItWaitsForTheHeroToGrowOrForAFewMinutes) {
  data_->setShowHelp(rules::kHelpLostBoss);  // no help page over the field
  data_->setArea(30);                        // a boss far beyond a level-1 hero
  start(1.0);
  Autoplay bot(1, Autoplay::Empty{});
  bot.addSkill(std::make_unique<AutoplayTapSkill>());
  bot.addSkill(std::make_unique<AutoplayChallengeSkill>());
  game_->challenge();
  play(bot, data_->getBossTime() + 10.0);
  ASSERT_FALSE(onBossStage()) << "the boss won";
  ASSERT_EQ(data_->getEscape(), 1);

  // The hero is as strong as in the lost fight: no retry for a while, then one anyway.
  play(bot, AutoplayChallengeSkill::kMaxWait - 10.0);
  EXPECT_FALSE(onBossStage());
  play(bot, 12.0);
  EXPECT_TRUE(onBossStage()) << "tried again after the long wait";

  // Lost again; now the hero grows far past the boss and is sent at once.
  play(bot, data_->getBossTime() + 10.0);
  ASSERT_FALSE(onBossStage());
  play(bot, 5.0);
  EXPECT_FALSE(onBossStage());
  data_->setPlayerLv(5000);
  play(bot, 2.0);
  EXPECT_TRUE(onBossStage());
}

}  // namespace
}  // namespace battle_test
