// The battle layer's side of the login bonus: its button opens the window.
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/panels/login_bonus/login_bonus.h"

void Game::openLoginBonusWindow() {
  LoginBonus::open(this);
}
