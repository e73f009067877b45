// The report's run figures, read from the director, the time check and the game state.
#include "engine/platform/director.h"
#include "game/app/report.h"
#include "game/services/device_time_checker.h"
#include "game/state/data_manager.h"
#include "game/state/rule_book.h"

// Takes a snapshot of a run's counters from three singletons, the director, the time check and the
// game state, and returns it by value. Achievements are summed by level rather than counted, so
// one at level 3 adds 3. That sum relies on RunFigures starting the field at zero.
RunFigures gatherRunFigures() {
  auto* director = engine::Director::getInstance();
  auto* data = DataManager::getInstance();
  RunFigures figures;
  figures.frames = static_cast<int64_t>(director->getTotalFrames());
  figures.gameSeconds = director->getGameTime();
  figures.lastServerTimeResult = DeviceTimeChecker::getInstance()->getLastResult();
  figures.feversEntered = data->getFeverStartNum();
  figures.relicsOwned = static_cast<int>(data->getOpenRelic().size());
  for (int i = 0; i < DataManager::kAchievementNum; ++i)
    figures.achievementsCollected += data->getAchievementLv(i);
  figures.loginBonusesReceived = data->getDailyLoginNum();
  figures.developmentsCompleted = data->getAchievementValue(rules::kTrophyUpgrade).toInt();
  figures.gachaDraws = data->getAvatarGachaNum();
  return figures;
}
