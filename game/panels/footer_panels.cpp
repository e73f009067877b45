// One factory per footer tab. A tab's panel replaces its one line in createFooterPanel.
#include "game/panels/footer_panels.h"

#include "engine/platform/director.h"
#include "engine/scene/layer_color.h"
#include "game/battle/footer_tabs.h"
#include "game/panels/hero/player_upgrade.h"
#include "game/panels/mercenary/mercenary_upgrade.h"
#include "game/panels/relic/relic_upgrade.h"
#include "game/panels/setting/setting.h"
#include "game/panels/shop/shop.h"

// Shop and Setting are handed the battle layer at creation; the other three are created without
// it. A value outside these five tabs gives null, not the empty panel, so the caller must check
// before adding the result.
engine::Node* createFooterPanel(int tab, Game* game) {
  switch (tab) {
    case kTabHero:
      return PlayerUpgrade::create();
    case kTabMercenary:
      return MercenaryUpgrade::create();
    case kTabRelic:
      return RelicUpgrade::create();
    case kTabShop:
      return Shop::create(game);
    case kTabSetting:
      return Setting::create(game);
    default:
      return nullptr;
  }
}

engine::Node* createEmptyFooterPanel() {
  // The backing every tab draws: 581 x 653, centred 200 below the visible centre.
  constexpr float kWidth = 581.0f;
  constexpr float kHeight = 653.0f;
  constexpr float kBelowCentre = 200.0f;
  auto* director = engine::Director::getInstance();
  const engine::Size size = director->getVisibleSize();
  const engine::Vec2 origin = director->getVisibleOrigin();
  // Alpha 0 makes this layer invisible, so its red never shows.
  auto* panel = engine::LayerColor::create(engine::Color4B(255, 0, 0, 0));
  auto* backing = engine::LayerColor::create(engine::Color4B(0, 0, 0, 200), kWidth, kHeight);
  // A colour layer is placed by its lower left corner, hence the half sizes taken off. On a 640 x
  // 1136 view with origin 0 the corner lands at 29.5, 41.5.
  backing->setPosition(origin.x + size.width / 2 - kWidth / 2,
                       origin.y + size.height / 2 - kBelowCentre - kHeight / 2);
  panel->addChild(backing);
  return panel;
}
