// The game's own quit question, for a desktop where the host has no dialog to ask with.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/platform/director.h"
#include "engine/testing/harness.h"
#include "game/panels/windows/quit_window.h"
#include "game/state/translate_manager.h"
#include "host/desktop_host.h"
#include "tests/panels/panel_tap_fixture.h"

namespace panel_test {
namespace {

using engine::testing::findByName;

class QuitWindowTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    // No display: the host's system message box cannot appear (and must never block a test).
    if (const char* display = std::getenv("DISPLAY")) savedDisplay_ = display;
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
  }
  void TearDown() override {
    host_.reset();
    if (!savedDisplay_.empty()) setenv("DISPLAY", savedDisplay_.c_str(), 1);
    PanelTest::TearDown();
  }
  // The window-mode host as the game wires it: at launch it tells the game to ask before quitting.
  void startHost() {
    host::DesktopHostOptions options;
    options.systemDialogs = true;
    options.asksBeforeQuit = true;
    options.desktopNotifications = false;
    options.onNoQuitDialog = [this] { game_->openQuitWindow(); };
    host_ = std::make_unique<host::DesktopHost>(options);
    host_->registerMethods(*engine::Director::getInstance()->getHostBridge());
    host_->attachToDirector();
    Voxmanager::getInstance()->quitDirectly = true;
    Voxmanager::getInstance()->initJni();
    EXPECT_FALSE(Voxmanager::getInstance()->quitDirectly) << "the host said it can ask";
    Voxmanager::getInstance()->setEndHandler([this] { ++ends_; });
  }
  QuitWindow* question() const {
    return dynamic_cast<QuitWindow*>(game_->getChildByTag(tags::kModalWindow));
  }
  // Back with nothing open, then the frames for the host to answer and the window to pop up.
  void backAtTheBottom() {
    harness_.pressBack();
    harness_.stepSeconds(0.5);
  }

  std::unique_ptr<host::DesktopHost> host_;
  std::string savedDisplay_;
  int ends_ = 0;
};

TEST_F(QuitWindowTest, BackWithNothingOpenAsksInTheGamesOwnWindowWhenTheHostCannot) {
  start(0.5);
  startHost();
  backAtTheBottom();
  ASSERT_NE(question(), nullptr) << "asked instead of quitting at once";
  EXPECT_EQ(ends_, 0);
  EXPECT_FALSE(host_->isQuitDialogShown());
  auto* text = findByName(question(), QuitWindow::kQuestionName);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(engine::testing::labelText(text),
            TranslateManager::getInstance()->getString(QuitWindow::kQuestionKey));

  // "No": the battle goes on.
  tapNode(findByName(question(), QuitWindow::kNoName));
  harness_.stepSeconds(0.5);
  EXPECT_EQ(question(), nullptr);
  EXPECT_EQ(ends_, 0);

  // Asked again; back now closes the question itself.
  backAtTheBottom();
  ASSERT_NE(question(), nullptr);
  harness_.pressBack();
  harness_.stepSeconds(0.5);
  EXPECT_EQ(question(), nullptr);
  EXPECT_EQ(ends_, 0);

  // "Yes" saves and ends, once however often it is tapped.
  backAtTheBottom();
  ASSERT_NE(question(), nullptr);
  data_->setPlayerLv(9);
  engine::Node* yes = findByName(question(), QuitWindow::kYesName);
  tapNode(yes);
  tapNode(yes);
  EXPECT_EQ(ends_, 1);
  DataManager::destroyInstance();
  EXPECT_EQ(DataManager::getInstance()->getPlayerLv(), 9) << "quitting saved the state";
  data_ = DataManager::getInstance();
}

}  // namespace
}  // namespace panel_test
