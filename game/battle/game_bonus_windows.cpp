// The reward windows of the bonus events, at the one pop-up window's tag.
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/panels/windows/coin2x_window.h"
#include "game/panels/windows/goddess_window.h"

// The tag marks that a window is open: tapGoddess and showCutinBg both test it before adding
// anything.
void Game::showGoddessWindow(const BigInt& reward, bool isDiamond) {
  addChild(GoddessWindow::create(this, reward, isDiamond), tags::kModalWindow, tags::kModalWindow);
}

void Game::finishedPlaying3x(BigInt reward, bool isDiamond) {
  // One diamond becomes 5. Coins already hold three times the enemy total, so tripling them gives
  // nine times that total.
  const BigInt multiplied = reward * (isDiamond ? 5 : 3);
  addChild(GoddessRewardWindow::create(this, multiplied, isDiamond), tags::kModalWindow,
           tags::kModalWindow);
}

void Game::show2xWindow() {
  addChild(Coin2xWindow::create(this), tags::kModalWindow, tags::kModalWindow);
}
