// The autoplay bot plays through the touch path and buys hero levels like the hero panel.
#include <gtest/gtest.h>

#include "game/battle/autoplay.h"
#include "game/state/event_names.h"
#include "tests/battle/game_fixture.h"

namespace battle_test {
namespace {

// Lets the autoplay bot act on a real battle and compares the taps it says it sent with what the
// battle received. In each frame the bot updates first and the battle steps after it, so a tap is
// handled in the frame it was made for. Most tests start from an empty bot and add just the skill
// under test, which keeps other skills from taking the finger or adding taps. Two small probe
// skills show how the bot shares that finger and when a node may be tapped.
class GameAutoplay : public GameTest {
 protected:
  // Seconds of frames with the bot acting before each one, as the run loops do.
  void play(Autoplay& bot, double seconds) {
    // The 0.5 rounds to the nearest frame. At 1/60 s, two seconds are 120 frames, but a quotient
    // that came out a hair below 120 would otherwise be cut to 119 and could lose a tap.
    const double dt = engine::Director::getInstance()->getAnimationInterval();
    for (int i = 0; i < static_cast<int>(seconds / dt + 0.5); ++i) {
      bot.update(dt);
      harness_.stepFrames(1);
    }
  }
};

TEST_F(GameAutoplay, TapsEightTimesASecondTowardsTheMonstersThroughTheTouchPath) {
  start(1.0);
  watch({events::kLeft, events::kRight});
  Autoplay bot(1);
  data_->setTapNum(BigInt(0));
  play(bot, 2.0);
  EXPECT_EQ(bot.getTapsSent(), 16);
  EXPECT_EQ(data_->getTapNum(), BigInt(16)) << "every tap reached the battle layer";
  EXPECT_EQ(posted_.size(), 16u);
}

TEST_F(GameAutoplay, TapRateSetsTheTapsPerSecond) {
  start(1.0);
  const struct {
    double rate;
    int taps;  // in two seconds
  } cases[] = {{4.0, 8}, {12.5, 25}, {30.0, 60}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rate);
    Autoplay bot(1);
    bot.setTapRate(c.rate);
    const BigInt before = data_->getTapNum();
    play(bot, 2.0);
    EXPECT_EQ(bot.getTapsSent(), c.taps);
    EXPECT_EQ(data_->getTapNum() - before, BigInt(c.taps));
  }
}

TEST_F(GameAutoplay, BuysHeroLevelsOnlyWhileTheyAreAffordable) {
  start(1.0);
  Autoplay bot(1);
  const int level = data_->getPlayerLv();
  const BigInt first = data_->getPlayerLvUpCost(1, level);
  const BigInt second = data_->getPlayerLvUpCost(1, level + 1);
  data_->addCoin(first + second + BigInt(1) - data_->getCoin());
  EXPECT_TRUE(Autoplay::buyPlayerLevel(nullptr));
  EXPECT_TRUE(Autoplay::buyPlayerLevel(nullptr));
  EXPECT_FALSE(Autoplay::buyPlayerLevel(nullptr)) << "one coin left";
  EXPECT_EQ(data_->getPlayerLv(), level + 2);
  EXPECT_EQ(data_->getCoin(), BigInt(1));
}

TEST_F(GameAutoplay, APausedBattleIsResumedThroughItsOverlay) {
  start(1.0);
  // Built without Empty, unlike the other bots here: resuming is the work of a skill the bot
  // brings along itself.
  Autoplay bot(1);
  game_->tapPauseBtn(false);
  ASSERT_TRUE(game_->isPaused());
  play(bot, 0.3);
  EXPECT_FALSE(game_->isPaused());
}

TEST_F(GameAutoplay, TheSameSeedChoosesTheSameTaps) {
  start(1.0);
  Autoplay a(5), b(5);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(a.chooseTapPoint(game_), b.chooseTapPoint(game_));
}

}  // namespace
}  // namespace battle_test
