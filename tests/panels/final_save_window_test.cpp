// Quitting while the save can't be written asks first: retry, or quit without saving. Back closes
// the question and the battle goes on.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/director.h"
#include "engine/testing/harness.h"
#include "game/panels/windows/final_save_window.h"
#include "korvel/build_config.h"
#include "tests/panels/panel_tap_fixture.h"
#include "tests/state/save_fixture.h"

namespace panel_test {
namespace {

using engine::testing::findByName;

std::string saveKey() {
  const char* env = std::getenv("KORVEL_SAVE_KEY");
  return env && *env ? env : korvel::build::kSaveKey;
}

class FinalSaveWindowTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    DataManager::setSaveTiming(20, 1, DataManager::kBackupIntervalSeconds);
  }
  void TearDown() override {
    DataManager::setSaveTiming(DataManager::kBusyTimeoutMs, DataManager::kRetryDelayMs,
                               DataManager::kBackupIntervalSeconds);
    PanelTest::TearDown();
  }
  // Wired as a run in a window is: the battle asks when the last save fails.
  void startQuitting() {
    start(0.5);
    auto* vox = Voxmanager::getInstance();
    vox->initJni();
    vox->quitDirectly = true;
    vox->setEndHandler([this] { ++ends_; });
    vox->setFinalSaveFailedHandler([this] { game_->openFinalSaveWindow(); });
    data_->save();  // a good save to go back to
    DataManager::waitForPendingSaves();
  }
  FinalSaveWindow* question() const {
    return dynamic_cast<FinalSaveWindow*>(game_->getChildByTag(tags::kFinalSaveWindow));
  }
  void backAtTheBottom() {
    harness_.pressBack();
    harness_.stepSeconds(0.5);
  }
  int ends_ = 0;
};

TEST_F(FinalSaveWindowTest, AFailingLastSaveAsksAndRetryQuitsOnceItWorks) {
  startQuitting();
  savetest::RawDb raw(data_->getDbPath(), saveKey());
  data_->setPlayerLv(42);
  ASSERT_EQ(raw.exec("BEGIN EXCLUSIVE;"), SQLITE_OK);  // the disk stops taking writes
  backAtTheBottom();
  ASSERT_NE(question(), nullptr) << "asked instead of quitting with the play lost";
  EXPECT_EQ(ends_, 0);

  // Still failing: the question stays.
  tapNode(findByName(question(), FinalSaveWindow::kRetryName));
  harness_.stepSeconds(0.5);
  ASSERT_NE(question(), nullptr);
  EXPECT_EQ(ends_, 0);

  // Back closes it and play goes on; quitting again asks again.
  harness_.pressBack();
  harness_.stepSeconds(0.5);
  EXPECT_EQ(question(), nullptr);
  EXPECT_EQ(ends_, 0);
  backAtTheBottom();
  ASSERT_NE(question(), nullptr);

  // The disk is back: retry saves, then quits.
  raw.exec("ROLLBACK;");
  tapNode(findByName(question(), FinalSaveWindow::kRetryName));
  EXPECT_EQ(ends_, 1);
  EXPECT_FALSE(DataManager::isFinalSaveLost());
  EXPECT_EQ(raw.value("_playerLv"), std::string("42"));
}

TEST_F(FinalSaveWindowTest, QuitWithoutSavingEndsAndLeavesTheLastGoodSave) {
  startQuitting();
  savetest::RawDb raw(data_->getDbPath(), saveKey());
  const auto before = raw.value("_playerLv");
  data_->setPlayerLv(42);
  ASSERT_EQ(raw.exec("BEGIN EXCLUSIVE;"), SQLITE_OK);
  // The host's end code (closing the window) asks the same question.
  Voxmanager::getInstance()->saveAndEndMainLoop();
  harness_.stepSeconds(0.5);
  ASSERT_NE(question(), nullptr);
  tapNode(findByName(question(), FinalSaveWindow::kQuitName));
  EXPECT_EQ(ends_, 1);
  EXPECT_TRUE(DataManager::isFinalSaveLost()) << "the exit status reports the loss";
  raw.exec("ROLLBACK;");
  EXPECT_EQ(raw.value("_playerLv"), before);
}

}  // namespace
}  // namespace panel_test
