// The bot's story and shop skills, acting only through taps on what is shown.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/clock.h"
#include "engine/platform/director.h"
#include "game/autoplay/autoplay.h"
#include "game/autoplay/autoplay_shop_skill.h"
#include "game/autoplay/autoplay_story_skill.h"
#include "game/battle/footer_tabs.h"
#include "game/panels/story/story.h"
#include "game/services/server_config.h"
#include "game/services/voxmanager.h"
#include "host/desktop_host.h"
#include "tests/panels/live_services.h"
#include "tests/panels/panel_tap_fixture.h"
#include "tests/timeserver/timeserver_process.h"

namespace panel_test {
namespace {

class AutoplayPanels : public PanelTest {
 protected:
  void TearDown() override {
    ServerConfig::setBaseUrl("");
    PanelTest::TearDown();
    host_.reset();
  }
  // Frames with the bot acting before each, as the run loops do; `until` stops early.
  template <class Until>
  void play(Autoplay& bot, double seconds, Until until) {
    const double dt = engine::Director::getInstance()->getAnimationInterval();
    for (int i = 0; i < static_cast<int>(seconds / dt + 0.5) && !until(); ++i) {
      bot.update(dt);
      harness_.stepFrames(1);
      awaitServerReplies();
    }
  }
  void play(Autoplay& bot, double seconds) {
    play(bot, seconds, [] { return false; });
  }
  std::unique_ptr<host::DesktopHost> host_;
};

TEST_F(AutoplayPanels, TheStorySkillReadsAStoryToItsEndByTappingNext) {
  start();
  int ended = 0;
  Story* story = game_->openStory("_story_bg_0_11_%s.plist", [&ended] { ++ended; });
  const int steps = story->getStepCount();
  Autoplay bot(1, Autoplay::Empty{});
  bot.addSkill(std::make_unique<AutoplayStorySkill>());
  auto* skill = static_cast<AutoplayStorySkill*>(bot.findSkill(AutoplayStorySkill::kName));
  play(bot, 1.0 + (steps + 1) * 0.5 + 1.5);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(skill->getLinesRead(), steps) << "every line after the first, then the end";
  EXPECT_EQ(game_->getChildByTag(tags::kStoryWindow), nullptr);
}

TEST_F(AutoplayPanels, TheShopSkillBuysWhatGlowsKeepingAGachaDrawInReserve) {
  // The gacha still holds pieces, so 100 diamonds stay back for a draw.
  ASSERT_GT(data_->getGachaRestNum(), 0);
  struct Case {
    int diamonds, left, bought;
  };
  // 260: the coin bag (100), then automatic tapping (50); the armour (400) never glows.
  // 160: the bag would dig into the reserve, automatic tapping does not.
  for (const Case c : {Case{260, 110, 2}, Case{160, 110, 1}, Case{120, 120, 0}}) {
    data_->setDiamond(c.diamonds);
    data_->setAutoTapTime(0.0f);  // a running automatic tap is not sold again
    start();
    Autoplay bot(1, Autoplay::Empty{});
    bot.addSkill(std::make_unique<AutoplayShopSkill>());
    auto* skill = static_cast<AutoplayShopSkill*>(bot.findSkill(AutoplayShopSkill::kName));
    play(bot, AutoplayShopSkill::kVisitInterval + 6.0);
    EXPECT_EQ(data_->getDiamond(), c.left) << c.diamonds;
    EXPECT_EQ(skill->getItemsBought(), c.bought) << c.diamonds;
    EXPECT_EQ(data_->getAutoTapTime() > 0.0f, c.diamonds >= 150) << c.diamonds;
    EXPECT_FALSE(game_->isTabOpen(kTabShop)) << c.diamonds;
  }
}

TEST_F(AutoplayPanels, TheShopSkillTakesAFreeRewardWhenItIsReadyThreaded) {
  host::DesktopHostOptions options;
  options.desktopNotifications = false;
  options.videoSeconds = 2.0;
  host_ = std::make_unique<host::DesktopHost>(options);
  host_->registerMethods(*engine::Director::getInstance()->getHostBridge());
  host_->attachToDirector();
  Voxmanager::getInstance()->initJni();
  const double device = engine::Director::getInstance()->getClock()->now();
  korvel::testing::TimeServerProcess server(
      {"--port", "0", "--clock-offset",
       std::to_string(static_cast<long>(device) - static_cast<long>(std::time(nullptr)))});
  ASSERT_GT(server.port(), 0) << server.output();
  ASSERT_TRUE(ServerConfig::setBaseUrl(server.baseUrl()));

  start();
  const int diamonds = data_->getDiamond();
  Autoplay bot(1, Autoplay::Empty{});
  bot.addSkill(std::make_unique<AutoplayShopSkill>());
  auto* skill = static_cast<AutoplayShopSkill*>(bot.findSkill(AutoplayShopSkill::kName));
  play(bot, AutoplayShopSkill::kVisitInterval + 40.0, [&] { return skill->getRewardsTaken() > 0; });
  ASSERT_EQ(skill->getRewardsTaken(), 1);
  play(bot, 0.5);
  EXPECT_EQ(host_->getVideosCompleted(), 1);
  EXPECT_GE(data_->getDiamond(), diamonds + 3);
  EXPECT_GT(data_->getMovieDiamondWaitTime(), 0);
  EXPECT_FALSE(game_->isPaused());
}

}  // namespace
}  // namespace panel_test
