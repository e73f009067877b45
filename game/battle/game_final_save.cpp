// The battle asks what to do when the last save before quitting fails.
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/panels/windows/final_save_window.h"

void Game::openFinalSaveWindow() {
  // Asked again (the window closed once more) while the question is up: it stays as it is.
  if (dynamic_cast<FinalSaveWindow*>(getChildByTag(tags::kFinalSaveWindow))) return;
  addChild(FinalSaveWindow::create(), tags::kFinalSaveWindow, tags::kFinalSaveWindow);
}
