// Tour entries of the windows about the save: the notices, and the question asked when the last
// save before quitting fails.
#include "game/app/tour.h"
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/panels/windows/save_notice.h"

void registerSaveNoticeTourEntries() {
  addTourEntry("window-save-failing", [](Game* game) {
    game->addChild(SaveNotice::create(SaveNotice::kFailingKey), tags::kWarningWindow,
                   tags::kWarningWindow);
  });
  addTourEntry("window-save-restored", [](Game* game) {
    game->addChild(SaveNotice::create(SaveNotice::kRestoredKey), tags::kWarningWindow,
                   tags::kWarningWindow);
  });
  addTourEntry("window-save-lost", [](Game* game) {
    game->addChild(SaveNotice::createLost("data.sqlite.unreadable-1800000000", true),
                   tags::kWarningWindow, tags::kWarningWindow);
  });
  addTourEntry("window-final-save-failed", [](Game* game) { game->openFinalSaveWindow(); });
}
