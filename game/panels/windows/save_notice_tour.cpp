// Tour entries of the save notices.
#include "game/app/tour.h"
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/panels/windows/save_notice.h"

// Both entries put the notice straight on the game node, with the same constant for both numeric
// arguments of addChild(), and differ only in the string key.
void registerSaveNoticeTourEntries() {
  addTourEntry("window-save-failing", [](Game* game) {
    game->addChild(SaveNotice::create(SaveNotice::kFailingKey), tags::kWarningWindow,
                   tags::kWarningWindow);
  });
  addTourEntry("window-save-restored", [](Game* game) {
    game->addChild(SaveNotice::create(SaveNotice::kRestoredKey), tags::kWarningWindow,
                   tags::kWarningWindow);
  });
}
