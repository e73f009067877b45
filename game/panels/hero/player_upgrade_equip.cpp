// The hero row's equipment button: the hero's picture opens the equipment window.
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "game/app/audio_manager.h"
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/panels/common/upgrade_rows.h"
#include "game/panels/equip/player_equip.h"
#include "game/panels/hero/player_upgrade.h"

namespace {
namespace tg = tags::hero_panel;
}  // namespace

void PlayerUpgrade::showEquipBtn() {
  auto* scroll = getScrollView();
  auto* row = scroll ? scroll->getChildByTag(tg::kHeroRowBg) : nullptr;
  if (!row) return;
  scroll->removeChildByTag(tg::kEquipButton);
  // Over the picture, which is what a player taps to dress the hero.
  auto* button = engine::ui::Button::create();
  button->setContentSize(engine::Size(124.0f, upgrade_rows::kRowHeight - 6.0f));
  button->setPosition(upgrade_rows::inRow(row, 62.0f, upgrade_rows::kRowHeight * 0.5f));
  button->addTouchEventListener([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    Game* game = getGame();
    if (!game || game->getChildByTag(tags::kModalWindow)) return;
    AudioManager::getInstance()->playSE("se/btn.mp3");
    PlayerEquip::open(game);
  });
  scroll->addChild(button, 8, tg::kEquipButton);
}
