// What the battle layer calls on screens that are not built yet: the login-bonus window and the
// relic panel. Each does nothing until its screen exists; none pretends to have done its work.
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/panels/hero/player_upgrade.h"
#include "game/panels/mercenary/mercenary_upgrade.h"

// Panels.
// The login-bonus button's press: the login-bonus window (at tags::kModalWindow) is not built yet.
void Game::openLoginBonusWindow() {}
void Game::redrawRelicLvUpBtn() {}  // relic panel's level-up buttons: not built yet
