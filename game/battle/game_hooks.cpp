// What the battle layer calls on screens that are not built yet: the notice plates, the tutorial,
// the header and the panels. Each does nothing until its screen exists; none pretends to have done
// its work.
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/panels/hero/player_upgrade.h"
#include "game/panels/mercenary/mercenary_upgrade.h"

// Header, footer and notices.
void Game::showHeaderBg() {}           // header bar: not built yet
void Game::removeNotice(int) {}        // notices: not built yet
void Game::showNetWorkWarning() {}     // warning window: not built yet
void Game::showDeviceTimeWarning() {}  // warning window: not built yet
void Game::animationCoin() {}          // header coin counter: not built yet
void Game::animationDiamond() {}       // header diamond counter: not built yet
void Game::animationCrystalSeed() {}   // header seed counter: not built yet

// Panels.
void Game::showLoginBonusBtn() {}                  // login bonus: not built yet
void Game::showNotice(int, const std::string&) {}  // notices: not built yet
void Game::redrawRelicLvUpBtn() {}                 // relic panel: not built yet

// Tutorial.
void Game::tutorial() {}  // tutorial steps: not built yet
