// The battle tells the player about their save: a restore from a backup at start, saves that keep
// failing. One window at a time, at the warning window's tag, never over another warning.
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/panels/windows/save_notice.h"
#include "game/state/data_manager.h"

void Game::showSaveNotices() {
  auto* data = DataManager::getInstance();
  if (!data->getTutorialEndFlg() || getChildByTag(tags::kWarningWindow)) return;
  const char* key = nullptr;
  if (data->getRestoredFromBackupFlg()) {
    data->setRestoredFromBackupFlg(false);
    key = SaveNotice::kRestoredKey;
  } else if (DataManager::takeSaveFailingNotice()) {
    key = SaveNotice::kFailingKey;
  }
  if (key) addChild(SaveNotice::create(key), tags::kWarningWindow, tags::kWarningWindow);
}
