// The hero tab's header boosts: auto-finger for diamonds or a video, the fever bonus for a
// video, each through the server-time check.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/clock.h"
#include "engine/scene/menu.h"
#include "engine/scene/menu_item.h"
#include "game/panels/common/modal.h"
#include "game/services/server_config.h"
#include "game/services/voxmanager.h"
#include "game/state/rule_book.h"
#include "host/desktop_host.h"
#include "tests/panels/live_services.h"
#include "tests/panels/upgrade_fixture.h"
#include "tests/timeserver/timeserver_process.h"

namespace panels_test {
namespace {

namespace tg = tags::hero_panel;

// Taps the two boost buttons in the hero tab's header and checks what reaches the game data:
// diamonds, auto-finger time, fever and its waiting time. A test that needs a good answer calls
// startServices() before startBattle(), taps a header button or a choice in its window, then calls
// awaitServerAnswer() before reading results. The desktop host stands in for the video player: it
// tells whether a video runs and ends it on command, which is the moment the reward is due.
class HeroBoosts : public UpgradeTest {
 protected:
  // The base URL is set through a static call, so it is reset here and not carried into the next
  // test. The host is released only after the base teardown has run.
  void TearDown() override {
    ServerConfig::setBaseUrl("");
    UpgradeTest::TearDown();
    host_.reset();
  }
  void startServices() { panel_test::startLiveServices(host_, server_); }
  // The spinner marks a check in flight. Each round lets replies arrive before stepping a frame,
  // and a spinner still there after 600 rounds fails the test.
  void awaitServerAnswer() {
    for (int i = 0; i < 600 && game_->getChildByTag(tags::kLoadingSpinner); ++i) {
      panel_test::awaitServerReplies();
      harness_.stepFrames(1);
    }
    ASSERT_EQ(game_->getChildByTag(tags::kLoadingSpinner), nullptr);
  }
  engine::MenuItem* header(int tag) {
    auto* menu = hero()->getChildByTag(tag);
    return menu ? dynamic_cast<engine::MenuItem*>(menu->getChildByTag(0)) : nullptr;
  }
  void tapItem(engine::Node* item) {
    ASSERT_NE(item, nullptr);
    harness_.tap(item->convertToWorldSpace(
        engine::Vec2(item->getContentSize().width / 2, item->getContentSize().height / 2)));
  }
  // The window's two "using" buttons: video, diamonds.
  engine::Node* choice(Modal* window, int index) {
    // The pair is recognised by its menu having exactly two items, so menus of another size are
    // passed over. The index must be 0 or 1; without such a menu the null result makes tapItem()
    // fail.
    for (auto* child : window->getChildLayer()->getChildren()) {
      if (auto* menu = dynamic_cast<engine::Menu*>(child)) {
        if (menu->getChildrenCount() == 2) return menu->getChildren()[index];
      }
    }
    return nullptr;
  }
  Modal* openAutoFingerWindow() {
    tapItem(header(tg::kAutoFingerButton));
    harness_.stepSeconds(0.3);
    return dynamic_cast<Modal*>(game_->getChildByTag(tags::kModalWindow));
  }
  std::unique_ptr<host::DesktopHost> host_;
  std::unique_ptr<korvel::testing::TimeServerProcess> server_;
};

TEST_F(HeroBoosts, AutoFingerForDiamondsNeedsFiveAndKeepsTheWindowOpenWhenShort) {
  startBattle();
  // One short of the price, so neither the diamonds nor the time may move.
  data_->setDiamond(4);
  Modal* window = openAutoFingerWindow();
  ASSERT_NE(window, nullptr);
  tapItem(choice(window, 1));
  harness_.stepSeconds(0.5);
  EXPECT_EQ(data_->getDiamond(), 4);
  EXPECT_EQ(data_->getAutoFingerTime(), 0.0f);
  EXPECT_EQ(game_->getChildByTag(tags::kModalWindow), window) << "still open";

  data_->setDiamond(5);
  tapItem(choice(window, 1));
  harness_.stepSeconds(0.5);
  EXPECT_EQ(data_->getDiamond(), 0);
  // A lower bound, because half a second has been stepped since the tap and the time may already
  // be falling.
  EXPECT_GT(data_->getAutoFingerTime(), 179.0f);
  EXPECT_EQ(game_->getChildByTag(tags::kModalWindow), nullptr);
  ASSERT_NE(header(tg::kAutoFingerButton), nullptr);
  EXPECT_FALSE(header(tg::kAutoFingerButton)->isEnabled()) << "the time runs";
}

TEST_F(HeroBoosts, WithoutTheServerTheVideoOffersWarnAndGrantNothing) {
  startBattle();
  // This test starts no server, so the check behind the video offer fails.
  ServerConfig::setBaseUrl("http://127.0.0.1:9");
  Modal* window = openAutoFingerWindow();
  ASSERT_NE(window, nullptr);
  tapItem(choice(window, 0));
  awaitServerAnswer();
  harness_.stepSeconds(0.5);
  EXPECT_EQ(data_->getAutoFingerTime(), 0.0f);
  EXPECT_NE(game_->getChildByTag(tags::kWarningWindow), nullptr);
}

TEST_F(HeroBoosts, TheFeverBonusVideoStartsFeverAndItsWaitThreaded) {
  startServices();
  startBattle();
  game_->resumeMain();
  ASSERT_EQ(data_->getFeverBonusWaitTime(), 0);
  tapItem(header(tg::kFeverBonusButton));
  awaitServerAnswer();
  EXPECT_TRUE(host_->isVideoPlaying());
  // The answer only starts the video; fever waits for its end.
  EXPECT_FALSE(data_->isFeverTime());
  host_->completeVideo();
  harness_.stepSeconds(0.2);
  EXPECT_TRUE(data_->isFeverTime());
  EXPECT_GT(data_->getFeverBonusWaitTime(), 1790);
  EXPECT_FALSE(header(tg::kFeverBonusButton)->isEnabled());
}

TEST_F(HeroBoosts, TheAutoFingerVideoGrantsItsTimeThreaded) {
  startServices();
  startBattle();
  Modal* window = openAutoFingerWindow();
  ASSERT_NE(window, nullptr);
  tapItem(choice(window, 0));
  awaitServerAnswer();
  EXPECT_TRUE(host_->isVideoPlaying());
  host_->completeVideo();
  harness_.stepSeconds(0.2);
  EXPECT_GT(data_->getAutoFingerTime(), 179.0f);
}

}  // namespace
}  // namespace panels_test
