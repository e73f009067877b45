// The header bar and the pulses of its icons when a currency grows.
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/battle/ui.h"

// Builds the header bar as a child of the battle layer and passes the currency pulses on to it. An
// earlier header is removed first, so a repeat call rebuilds it. getHeader looks it up by tag each
// time, and a pulse without a header does nothing.
void Game::showHeaderBg() {
  removeChildByTag(tags::kHeader);
  auto* header = UI::create();
  addChild(header, tags::kHeader, tags::kHeader);
  header->showHeader();
}

UI* Game::getHeader() const {
  return dynamic_cast<UI*>(getChildByTag(tags::kHeader));
}

void Game::animationCoin() {
  if (auto* header = getHeader()) header->animationCoin();
}

void Game::animationDiamond() {
  if (auto* header = getHeader()) header->animationDiamond();
}

void Game::animationCrystalSeed() {
  if (auto* header = getHeader()) header->animationCrystalSeed();
}

void Game::animationCrystal() {
  if (auto* header = getHeader()) header->animationCrystal();
}
