// The battle tells the player about their save: a save that could not be read at start, a restore
// from a backup, saves that keep failing. One window at a time, at the warning window's tag, never
// over another warning.
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/panels/windows/save_notice.h"
#include "game/state/data_manager.h"

void Game::showSaveNotices() {
  auto* data = DataManager::getInstance();
  if (getChildByTag(tags::kWarningWindow)) return;
  // A game that starts over says why at once, though it starts in the tutorial.
  if (!data->getLostSaveKeptAs().empty()) {
    auto* notice =
        SaveNotice::createLost(data->getLostSaveKeptAs(), DataManager::isBackupDirBlocked());
    data->clearLostSave();
    addChild(notice, tags::kWarningWindow, tags::kWarningWindow);
    return;
  }
  if (!data->getTutorialEndFlg()) return;
  const char* key = nullptr;
  if (data->getRestoredFromBackupFlg()) {
    data->setRestoredFromBackupFlg(false);
    key = SaveNotice::kRestoredKey;
  } else if (DataManager::takeSaveFailingNotice()) {
    key = SaveNotice::kFailingKey;
  }
  if (key) addChild(SaveNotice::create(key), tags::kWarningWindow, tags::kWarningWindow);
}
