// What the battle layer calls on screens that are not built yet: the notice plates, the tutorial,
// the header and footer and the panels. Each does nothing until its screen exists; none pretends
// to have done its work.
#include "game/battle/game.h"

// Notice plates.
void Game::showNotice(int, const std::string&) {}  // notices: not built yet

// Header, footer and notices.
void Game::showHeaderBg() {}           // header bar: not built yet
void Game::removeNotice(int) {}        // notices: not built yet
void Game::showNetWorkWarning() {}     // warning window: not built yet
void Game::showDeviceTimeWarning() {}  // warning window: not built yet
void Game::animationCoin() {}          // header coin counter: not built yet
void Game::animationDiamond() {}       // header diamond counter: not built yet
void Game::animationCrystalSeed() {}   // header seed counter: not built yet

// Panels.
void Game::showLoginBonusBtn() {}      // login bonus: not built yet
void Game::refreshShopDetail() {}      // shop panel: not built yet
void Game::refreshPrestigeButton() {}  // hero panel's prestige button: not built yet
void Game::showPrestigeArmor() {}      // prestige armour window: not built yet

// Tutorial.
void Game::tutorial() {}  // tutorial steps: not built yet
