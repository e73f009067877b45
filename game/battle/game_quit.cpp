#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/panels/windows/quit_window.h"

void Game::openQuitWindow() {
  // Back pressed again while the question is up: it stays as it is.
  if (dynamic_cast<QuitWindow*>(getChildByTag(tags::kModalWindow))) return;
  addChild(QuitWindow::create(), tags::kModalWindow, tags::kModalWindow);
}
