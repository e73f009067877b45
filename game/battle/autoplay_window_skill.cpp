#include "game/battle/autoplay_window_skill.h"

#include "engine/ui/button.h"
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/panels/common/modal.h"
#include "game/panels/equip/equip_panel.h"
#include "game/panels/gacha/player_gacha.h"

namespace {
bool isEquipmentWindow(Game* game, Modal* modal) {
  auto* owner = game->getChildByTag(tags::kModalWindow);
  if (modal != owner && modal != game->getChildByTag(tags::kPanelWindow)) return false;
  return dynamic_cast<EquipPanel*>(owner) || dynamic_cast<PlayerGacha*>(owner);
}
}  // namespace

void AutoplayWindowSkill::update(AutoplayContext& context, double dt) {
  Game* game = context.game();
  if (!game || !context.fingerFree()) return;
  // A story is the story skill's to read.
  if (game->getChildByTag(tags::kStoryWindow)) return;
  engine::Node* top = game->getChildByTag(tags::kWarningWindow);
  if (!top) top = game->getChildByTag(tags::kPanelWindow);
  if (!top) top = game->getChildByTag(tags::kModalWindow);
  // A tab's first-open balloon is read and tapped away like a window.
  if (!top) {
    for (int panel : {tags::kHeroPanel, tags::kMercenaryPanel}) {
      auto* holder = game->getChildByTag(panel);
      if (!holder) continue;
      for (const char* name : {"help13", "help14"})
        if (auto* balloon = holder->getChildByName(name)) top = balloon;
    }
    if (top && !AutoplayContext::isTappable(top)) top = nullptr;
  }
  if (top != seen_) {
    seen_ = top;
    seenFor_ = 0.0;
    return;
  }
  if (!top) return;
  seenFor_ += dt;
  if (seenFor_ < kReadSeconds) return;
  auto* modal = dynamic_cast<Modal*>(top);
  if (!modal) {
    if (context.tapNode(top)) seen_ = nullptr;
    return;
  }
  if (!modal->getCloseOkFlg()) return;
  // The equipment windows and the gacha are the equipment skill's to use and close.
  if (isEquipmentWindow(game, modal)) return;
  // A window still asking the server has nothing to read yet.
  if (modal->getChildLayer()->getChildByName("loading")) {
    seenFor_ = 0.0;
    return;
  }
  // The prestige question is the upgrade skill's to answer.
  if (modal->getChildLayer()->getChildByName(tags::kPrestigeYesMenu)) return;
  auto* close = modal->getChildLayer()->getChildByTag(Modal::kCloseButtonTag);
  if (close && !close->getChildren().empty() && context.tapNode(close->getChildren().front())) {
    ++closed_;
    seenFor_ = 0.0;
  }
}
