// The autoplay bot plays through the touch path.
#include <gtest/gtest.h>

#include <memory>

#include "game/autoplay/autoplay.h"
#include "game/autoplay/autoplay_tap_skill.h"
#include "game/services/voxmanager.h"
#include "game/state/event_names.h"
#include "host/desktop_host.h"
#include "tests/battle/game_fixture.h"

namespace battle_test {
namespace {

class GameAutoplay : public GameTest {
 protected:
  // Seconds of frames with the bot acting before each one, as the run loops do.
  void play(Autoplay& bot, double seconds) {
    const double dt = engine::Director::getInstance()->getAnimationInterval();
    for (int i = 0; i < static_cast<int>(seconds / dt + 0.5); ++i) {
      bot.update(dt);
      harness_.stepFrames(1);
    }
  }
};

TEST_F(GameAutoplay, TapsFiveTimesASecondTowardsTheMonstersThroughTheTouchPath) {
  start(1.0);
  watch({events::kLeft, events::kRight});
  // The field taps alone: the other skills tap buttons of their own.
  Autoplay bot(1, Autoplay::Empty{});
  bot.addSkill(std::make_unique<AutoplayTapSkill>());
  data_->setTapNum(BigInt(0));
  play(bot, 2.0);
  EXPECT_EQ(bot.getTapsSent(), 10);
  EXPECT_EQ(data_->getTapNum(), BigInt(10)) << "every tap reached the battle layer";
  EXPECT_EQ(posted_.size(), 10u);
}

TEST_F(GameAutoplay, TapRateSetsTheTapsPerSecond) {
  start(1.0);
  const struct {
    double rate;
    int taps;  // in two seconds
  } cases[] = {{4.0, 8}, {12.5, 25}, {30.0, 60}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rate);
    Autoplay bot(1, Autoplay::Empty{});
    bot.addSkill(std::make_unique<AutoplayTapSkill>());
    auto* tap = dynamic_cast<AutoplayTapSkill*>(bot.findSkill(AutoplayTapSkill::kName));
    ASSERT_NE(tap, nullptr);
    tap->setRate(c.rate);
    const BigInt before = data_->getTapNum();
    play(bot, 2.0);
    EXPECT_EQ(bot.getTapsSent(), c.taps);
    EXPECT_EQ(data_->getTapNum() - before, BigInt(c.taps));
  }
}

TEST_F(GameAutoplay, APausedBattleIsResumedThroughItsOverlay) {
  start(1.0);
  Autoplay bot(1);
  game_->tapPauseBtn(false);
  ASSERT_TRUE(game_->isPaused());
  play(bot, 0.3);
  EXPECT_FALSE(game_->isPaused());
}

TEST_F(GameAutoplay, WhileARewardVideoPlaysTheBattleStaysPausedAndNothingIsTapped) {
  host::DesktopHostOptions options;
  options.desktopNotifications = false;
  options.videoSeconds = 2.0;
  host::DesktopHost host(options);
  host.registerMethods(*engine::Director::getInstance()->getHostBridge());
  Voxmanager::getInstance()->initJni();
  start(1.0);
  Autoplay bot(1, Autoplay::Empty{});
  bot.addSkill(std::make_unique<AutoplayTapSkill>());
  const double dt = engine::Director::getInstance()->getAnimationInterval();
  const auto run = [&](double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / dt + 0.5); ++i) {
      bot.update(dt);
      host.update(dt);
      harness_.stepFrames(1);
    }
  };
  // The 2x offer's video: it pauses the battle behind the resume overlay.
  game_->watch2xVideo();
  ASSERT_TRUE(host.isVideoPlaying());
  ASSERT_TRUE(game_->isPaused());
  run(1.5);
  EXPECT_TRUE(host.isVideoPlaying());
  EXPECT_TRUE(game_->isPaused()) << "the overlay under the video was not tapped";
  EXPECT_EQ(bot.getTapsSent(), 0);
  run(1.0);
  EXPECT_FALSE(host.isVideoPlaying());
  EXPECT_TRUE(data_->isCoin2xTime());
  EXPECT_FALSE(game_->isPaused()) << "resumed once the video was over";
  // One tap for the overlay, then the field at the usual rate: no burst for the time waited.
  EXPECT_LE(bot.getTapsSent(), 5);
}

TEST_F(GameAutoplay, TheSameSeedChoosesTheSameTaps) {
  start(1.0);
  engine::Random a(5), b(5);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(AutoplayTapSkill::chooseTapPoint(game_, a),
              AutoplayTapSkill::chooseTapPoint(game_, b));
  }
}

// Wants `wanted` taps at `point`; counts what the finger allowed.
class TapSkillProbe : public AutoplaySkill {
 public:
  TapSkillProbe(engine::Vec2 point, int wanted) : point_(point), wanted_(wanted) {}
  const char* name() const override { return "probe"; }
  void update(AutoplayContext& context, double) override {
    if (taps == wanted_) return;
    if (context.tap(point_)) {
      ++taps;
    } else {
      ++refused;
    }
  }
  int taps = 0;
  int refused = 0;

 private:
  engine::Vec2 point_;
  int wanted_;
};

// Taps `target` once, as soon as a player could.
class TapNodeOnce : public AutoplaySkill {
 public:
  explicit TapNodeOnce(engine::Node* target) : target_(target) {}
  const char* name() const override { return "node"; }
  void update(AutoplayContext& context, double) override {
    if (!done && context.tapNode(target_)) done = true;
  }
  bool done = false;

 private:
  engine::Node* target_;
};

TEST_F(GameAutoplay, SkillsShareOneFingerOneTapPerFrame) {
  start(1.0);
  data_->setTapNum(BigInt(0));
  Autoplay bot(1, Autoplay::Empty{});
  const engine::Vec2 field = centre() + engine::Vec2(0, 150);
  auto first = std::make_unique<TapSkillProbe>(field, 1);
  auto second = std::make_unique<TapSkillProbe>(field, 1);
  auto* a = first.get();
  auto* b = second.get();
  bot.addSkill(std::move(first));
  bot.addSkill(std::move(second));
  play(bot, 0.1);
  EXPECT_EQ(a->taps, 1);
  EXPECT_EQ(b->refused, 1) << "the finger was taken on the first frame";
  EXPECT_EQ(b->taps, 1) << "and free on the next";
  EXPECT_EQ(bot.getTapsSent(), 2);
  EXPECT_EQ(data_->getTapNum(), BigInt(2)) << "both reached the battle through the touch path";
}

TEST_F(GameAutoplay, TapNodeTapsOnlyWhatAPlayerCanSee) {
  start(1.0);
  auto* menu = game_->getChildByTag(tags::kPauseButton);
  ASSERT_NE(menu, nullptr);
  Autoplay bot(1, Autoplay::Empty{});
  auto skill = std::make_unique<TapNodeOnce>(menu->getChildByTag(0));
  auto* probe = skill.get();
  bot.addSkill(std::move(skill));
  menu->setVisible(false);
  play(bot, 0.2);
  EXPECT_FALSE(probe->done) << "a hidden button is not tapped";
  EXPECT_FALSE(game_->isPaused());
  menu->setVisible(true);
  play(bot, 0.2);
  EXPECT_TRUE(probe->done);
  EXPECT_TRUE(game_->isPaused()) << "the tap went through the button's own touch path";
}

}  // namespace
}  // namespace battle_test
