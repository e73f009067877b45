// Tour entry of the game's own quit question.
#include "game/app/tour.h"
#include "game/battle/game.h"

void registerQuitWindowTourEntries() {
  addTourEntry("window-quit", [](Game* game) { game->openQuitWindow(); });
}
