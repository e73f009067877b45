// The login bonus against the real time server: one reward per UTC day, the cycle moving only
// on days a reward is taken and starting again after fifteen, nothing paid unless the server
// accepted the device clock, and one payment however often "receive" is tapped.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/clock.h"
#include "engine/platform/director.h"
#include "engine/scene/menu_item.h"
#include "game/battle/battle_tags.h"
#include "game/panels/login_bonus/login_bonus.h"
#include "game/services/server_config.h"
#include "game/services/voxmanager.h"
#include "game/state/utils.h"
#include "host/desktop_host.h"
#include "tests/panels/live_services.h"
#include "tests/panels/panel_tap_fixture.h"
#include "tests/timeserver/timeserver_process.h"

namespace panel_test {
namespace {

namespace tg = tags::login_bonus;
using engine::testing::findByName;
using engine::testing::labelText;

// 2026-03-01 12:00 UTC: days are counted from here.
constexpr double kFirstDay = 1772366400.0;
constexpr double kDay = 86400.0;

class LoginBonusTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    host::DesktopHostOptions options;
    options.desktopNotifications = false;
    host_ = std::make_unique<host::DesktopHost>(options);
    host_->registerMethods(*engine::Director::getInstance()->getHostBridge());
    Voxmanager::getInstance()->initJni();
  }
  void TearDown() override {
    ServerConfig::setBaseUrl("");
    PanelTest::TearDown();
    server_.reset();
    host_.reset();
  }
  // The device clock on `day` and a time server agreeing with it, or `serverBehind` seconds off.
  void setDay(int day, long serverBehind = 0) {
    auto* clock = engine::Director::getInstance()->getClock();
    clock->set(kFirstDay + kDay * day);
    const long offset =
        static_cast<long>(clock->now()) - static_cast<long>(std::time(nullptr)) - serverBehind;
    server_ = std::make_unique<korvel::testing::TimeServerProcess>(
        std::vector<std::string>{"--port", "0", "--clock-offset", std::to_string(offset)});
    ASSERT_GT(server_->port(), 0) << server_->output();
    ASSERT_TRUE(ServerConfig::setBaseUrl(server_->baseUrl()));
  }
  LoginBonus* window() const {
    return dynamic_cast<LoginBonus*>(game_->getChildByTag(tags::kModalWindow));
  }
  // Opens the window through the header's button (shown only while a reward waits), or
  // directly as the settings do, and waits for the server's answer.
  LoginBonus* open(bool throughHeader) {
    if (!game_) start();
    if (throughHeader) {
      game_->showLoginBonusBtn();
      auto* menu = game_->getChildByTag(tags::kLoginBonusButton);
      if (!menu) return nullptr;
      tapNode(menu->getChildren().front());
    } else {
      LoginBonus::open(game_);
    }
    harness_.stepFrames(1);
    for (int i = 0; i < 800 && window() && findByName(window(), tg::kLoading); ++i) {
      awaitServerReplies();
      harness_.stepFrames(1);
    }
    EXPECT_NE(window(), nullptr);
    EXPECT_EQ(window() ? findByName(window(), tg::kLoading) : nullptr, nullptr)
        << "no answer from the server";
    harness_.stepSeconds(0.3);
    return window();
  }
  engine::MenuItem* okItem() const {
    return window() ? dynamic_cast<engine::MenuItem*>(findByName(window(), tg::kOkItem)) : nullptr;
  }
  void tapReceive() {
    auto* item = okItem();
    ASSERT_NE(item, nullptr);
    tapNode(item);
    harness_.stepFrames(1);
  }
  void closeWindow() {
    if (auto* w = window()) w->close();
    harness_.stepSeconds(0.5);
  }
  // Rewards taken on days, through the state (to fill a cycle quickly).
  void collectDirectly(int firstDay, int lastDay) {
    auto* clock = engine::Director::getInstance()->getClock();
    for (int d = firstDay; d <= lastDay; ++d) {
      clock->set(kFirstDay + kDay * d);
      data_->receiveLoginBonus();
    }
  }

  std::unique_ptr<host::DesktopHost> host_;
  std::unique_ptr<korvel::testing::TimeServerProcess> server_;
};

TEST_F(LoginBonusTest, OneRewardAUtcDayAndTheCycleMovesOnlyOnDaysTakenThreaded) {
  data_->setDiamond(0);
  struct Visit {
    int day;
    bool waiting;  // the header's button shows and "receive" works
    int shownDay;  // "DAY %d" of the reward offered
    int paid;
    int stepAfter;
  };
  int diamonds = 0;
  for (const Visit& v : {Visit{0, true, 1, 10, 1}, Visit{0, false, 2, 0, 1},
                         // Two days skipped: the cycle waits, it does not start over.
                         Visit{3, true, 2, 10, 2}, Visit{4, true, 3, 10, 3}}) {
    SCOPED_TRACE("day " + std::to_string(v.day));
    setDay(v.day);
    if (!v.waiting) {
      game_->showLoginBonusBtn();
      EXPECT_EQ(game_->getChildByTag(tags::kLoginBonusButton), nullptr)
          << "no button while today's reward is taken";
    }
    LoginBonus* w = open(v.waiting);
    ASSERT_NE(w, nullptr);
    ASSERT_NE(okItem(), nullptr);
    EXPECT_EQ(okItem()->isEnabled(), v.waiting);
    EXPECT_NE(findByName(w, Utils::format(tg::kCellFormat, v.shownDay - 1)), nullptr);
    tapReceive();
    diamonds += v.paid;
    EXPECT_EQ(data_->getDiamond(), diamonds) << "credited at once, not when the flight lands";
    EXPECT_EQ(data_->getLoginBonusDay(), v.stepAfter);
    if (v.waiting) {
      EXPECT_EQ(game_->getChildByTag(tags::kLoginBonusButton), nullptr);
    }
    closeWindow();
    harness_.stepSeconds(2.0);  // the diamond's flight lands and pays nothing more
    EXPECT_EQ(data_->getDiamond(), diamonds);
  }

  // The rest of the cycle, then the fifteenth reward through the window.
  collectDirectly(5, 15);
  ASSERT_EQ(data_->getLoginBonusDay(), 14);
  setDay(16);
  LoginBonus* w = open(true);
  ASSERT_NE(w, nullptr);
  tapReceive();
  diamonds += 200;
  EXPECT_EQ(data_->getDiamond(), diamonds);
  closeWindow();
  // The same day: every step collected, nothing to take.
  w = open(false);
  for (int step = 0; step < LoginBonus::kSteps; ++step)
    EXPECT_NE(findByName(findByName(w, Utils::format(tg::kCellFormat, step)), tg::kCollected),
              nullptr)
        << step;
  EXPECT_FALSE(okItem()->isEnabled());
  EXPECT_NE(labelText(findByName(w, tg::kNextTime)), "");
  closeWindow();
  // The next day the cycle starts again at its first reward.
  setDay(17);
  w = open(true);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(findByName(findByName(w, Utils::format(tg::kCellFormat, 0)), tg::kCollected), nullptr);
  tapReceive();
  EXPECT_EQ(data_->getDiamond(), diamonds + 10);
  EXPECT_EQ(data_->getLoginBonusDay(), 1);
  EXPECT_EQ(data_->getDailyLoginNum(), 16);
}

TEST_F(LoginBonusTest, TheButtonComesWhenTheTutorialEndsAndWhenTheDayChangesThreaded) {
  const auto button = [this] { return game_->getChildByTag(tags::kLoginBonusButton); };
  const auto settle = [this] {
    for (int i = 0; i < 120; ++i) {
      awaitServerReplies();
      harness_.stepFrames(1);
    }
  };
  // A first session: the launch looks while the tutorial still runs.
  setDay(0);
  data_->setTutorialState(0);
  start(1.0);
  game_->unschedule("tutorial0");
  game_->stopAllActions();
  if (auto* story = game_->getChildByTag(tags::kStoryWindow)) story->removeFromParent();
  settle();
  EXPECT_EQ(button(), nullptr);
  data_->setTutorialState(DataManager::kTutorialLastState);
  game_->tutorial();
  ASSERT_TRUE(data_->getTutorialEndFlg());
  settle();
  ASSERT_NE(button(), nullptr) << "the first reward waits once the tutorial is over";

  // Taken today; after midnight (UTC) the game, still running, offers the next one.
  LoginBonus* w = open(true);
  ASSERT_NE(w, nullptr);
  tapReceive();
  closeWindow();
  settle();
  EXPECT_EQ(button(), nullptr);
  setDay(1);
  settle();
  EXPECT_NE(button(), nullptr);
}

TEST_F(LoginBonusTest, NothingIsPaidUnlessTheServerAcceptedTheDeviceClockThreaded) {
  struct Case {
    const char* what;
    long serverBehind;  // seconds
    bool serverGone;
    const char* warning;
  };
  for (const Case& c : {Case{"clock 20 minutes ahead", 1200, false, "device_time_warning"},
                        Case{"no answer", 0, true, "network_warning"}}) {
    SCOPED_TRACE(c.what);
    setDay(0, c.serverBehind);
    if (c.serverGone) server_.reset();  // nothing listens on that port any more
    data_->setDiamond(0);
    LoginBonus* w = open(false);
    ASSERT_NE(w, nullptr);
    ASSERT_NE(okItem(), nullptr);
    EXPECT_TRUE(okItem()->isEnabled()) << "the reward waits; only the check refuses it";
    tapReceive();
    EXPECT_EQ(data_->getDiamond(), 0);
    EXPECT_EQ(data_->getLoginBonusDay(), 0);
    EXPECT_TRUE(data_->canReceiveLoginBonus());
    EXPECT_EQ(window(), w) << "the window stays";
    auto* warning = game_->getChildByTag(tags::kWarningWindow);
    ASSERT_NE(warning, nullptr);
    EXPECT_NE(findByName(warning, "win"), nullptr);
    game_->removeChildByTag(tags::kWarningWindow);
    closeWindow();
  }
}

TEST_F(LoginBonusTest, ASecondAnswerOrASecondTapPaysNothingMoreThreaded) {
  setDay(0);
  data_->setDiamond(0);
  LoginBonus* w = open(false);
  ASSERT_NE(w, nullptr);
  w->showLoginBonusReceiveBtn(kDeviceTimeAccepted);
  int rows = 0;
  for (auto* child : w->getChildLayer()->getChildren())
    if (child->getName() == tg::kOkMenu) ++rows;
  EXPECT_EQ(rows, 1);
  auto* item = okItem();
  ASSERT_NE(item, nullptr);
  const engine::Vec2 at = centreOf(item);
  harness_.tap(at);
  harness_.stepFrames(1);
  harness_.tap(at);
  harness_.stepFrames(1);
  w->receive();  // even a receive that gets through pays only once a day
  EXPECT_EQ(data_->getDiamond(), 10);
  EXPECT_EQ(data_->getLoginBonusDay(), 1);
  EXPECT_EQ(data_->getDailyLoginNum(), 1);
}

}  // namespace
}  // namespace panel_test
