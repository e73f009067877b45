// The battle layer's side of the shop tab.
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/panels/shop/shop.h"

void Game::refreshShopDetail() {
  if (auto* shop = dynamic_cast<Shop*>(getChildByTag(tags::kShopPanel))) shop->refreshDetail();
}
