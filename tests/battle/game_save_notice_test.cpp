// The battle tells the player once about a restored save and about saves that keep failing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/platform/director.h"
#include "engine/platform/file_utils.h"
#include "engine/render/renderer.h"
#include "engine/testing/harness.h"
#include "game/battle/battle_tags.h"
#include "game/panels/windows/save_notice.h"
#include "game/state/translate_manager.h"
#include "korvel/build_config.h"
#include "tests/battle/game_fixture.h"
#include "tests/state/save_fixture.h"

namespace battle_test {
namespace {

using GameSaveNotice = GameTest;

std::string saveKey() {
  const char* env = std::getenv("KORVEL_SAVE_KEY");
  return env && *env ? env : korvel::build::kSaveKey;
}

// The text of the notice window at the warning tag, or "" when there is none.
std::string noticeText(Game* game) {
  auto* notice = dynamic_cast<SaveNotice*>(game->getChildByTag(tags::kWarningWindow));
  if (!notice) return "";
  for (auto* child : notice->getChildLayer()->getChildren()) {
    std::string text = engine::testing::labelText(child);
    if (!text.empty()) return text;
  }
  return "?";
}

TEST_F(GameSaveNotice, ARestoredSaveIsToldOnce) {
  data_->setRestoredFromBackupFlg(true);
  Game* game = start();
  EXPECT_EQ(noticeText(game), TranslateManager::getInstance()->getString(SaveNotice::kRestoredKey));
  EXPECT_FALSE(data_->getRestoredFromBackupFlg());
  game->removeChildByTag(tags::kWarningWindow);
  harness_.stepSeconds(1.0);
  EXPECT_EQ(noticeText(game), "");
}

TEST_F(GameSaveNotice, ASaveThatCouldNotBeReadIsToldOnceEvenInTheTutorial) {
  // As the load leaves it when the save was damaged and no backup was good.
  savetest::RawDb(data_->getDbPath(), saveKey()).exec("DELETE FROM params;");
  // A file where the backups belong: they go elsewhere, and the window says where.
  savetest::writeFile(engine::Director::getInstance()->getFileUtils()->getWritablePath() +
                          DataManager::kBackupDirName,
                      "x");
  std::filesystem::create_directories(DataManager::getBackupDir());
  savetest::writeFile(DataManager::getBackupDir() + "data-000001.sqlite", "junk");
  DataManager::destroyInstance();
  data_ = DataManager::getInstance();
  const std::string keptAs = data_->getLostSaveKeptAs();
  ASSERT_NE(keptAs, "");
  ASSERT_FALSE(data_->getTutorialEndFlg()) << "a new game";
  data_->setForgroundFlg(false);
  Game* game = start();
  const std::string text = noticeText(game);
  EXPECT_EQ(text, SaveNotice::lostText(keptAs, true));
  EXPECT_NE(text.find(keptAs), std::string::npos);
  EXPECT_NE(text.find(DataManager::kFallbackBackupDirName), std::string::npos);
  EXPECT_EQ(data_->getLostSaveKeptAs(), "");
  game->removeChildByTag(tags::kWarningWindow);
  harness_.stepSeconds(1.0);
  EXPECT_EQ(noticeText(game), "");
}

TEST_F(GameSaveNotice, SavesThatKeepFailingAreWarnedAboutOnceThreaded) {
  Game* game = start();
  data_->save();  // a good save first: the failure count starts from nothing
  DataManager::waitForPendingSaves();
  DataManager::setSaveTiming(20, 1, DataManager::kBackupIntervalSeconds);
  {
    savetest::RawDb reader(data_->getDbPath(), saveKey());
    ASSERT_EQ(reader.exec("BEGIN EXCLUSIVE;"), SQLITE_OK);
    for (int i = 0; i < DataManager::kSaveFailuresBeforeWarning; ++i) {
      harness_.stepFrames(1);
      EXPECT_EQ(noticeText(game), "") << "no warning before the repeated failures";
      data_->save();
      DataManager::waitForPendingSaves();
    }
    reader.exec("ROLLBACK;");
  }
  harness_.stepFrames(1);
  EXPECT_EQ(noticeText(game), TranslateManager::getInstance()->getString(SaveNotice::kFailingKey));
  game->removeChildByTag(tags::kWarningWindow);
  harness_.stepSeconds(1.0);
  EXPECT_EQ(noticeText(game), "");
  // Saving works again: the count is cleared.
  data_->save();
  DataManager::waitForPendingSaves();
  EXPECT_FALSE(DataManager::isSaveFailing());
  DataManager::setSaveTiming(DataManager::kBusyTimeoutMs, DataManager::kRetryDelayMs,
                             DataManager::kBackupIntervalSeconds);
}

}  // namespace
}  // namespace battle_test
