// The reward windows of the bonus events.
#include "game/battle/game.h"

void Game::showGoddessWindow(const BigInt&, bool) {}
void Game::finishedPlaying3x(BigInt, bool) {}
void Game::show2xWindow() {}
