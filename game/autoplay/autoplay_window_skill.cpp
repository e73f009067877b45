#include "game/autoplay/autoplay_window_skill.h"

#include "engine/ui/button.h"
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/panels/common/modal.h"
#include "game/panels/equip/player_equip.h"
#include "game/panels/gacha/player_gacha.h"

namespace {
constexpr int kWindowTags[3] = {tags::kModalWindow, tags::kPanelWindow, tags::kWarningWindow};

// The hero's equipment and the gacha, which the equipment skill opens, uses and closes. A
// mercenary's armour window is nobody's: it opens when a tap meant for the row lands on the
// picture, and is closed like any other window.
bool isEquipmentWindow(Game* game, Modal* modal) {
  auto* owner = game->getChildByTag(tags::kModalWindow);
  if (modal != owner && modal != game->getChildByTag(tags::kPanelWindow)) return false;
  return dynamic_cast<PlayerEquip*>(owner) || dynamic_cast<PlayerGacha*>(owner);
}

engine::Node* closeButtonOf(Modal* modal) {
  auto* close = modal->getChildLayer()->getChildByTag(Modal::kCloseButtonTag);
  if (!close || close->getChildren().empty()) return nullptr;
  auto* item = close->getChildren().front();
  return AutoplayContext::isTappable(item) ? item : nullptr;
}
uint64_t serialOf(const engine::Node* node) {
  return node ? node->getSerial() : 0;
}
}  // namespace

bool AutoplayWindowSkill::leave(AutoplayContext& context, engine::Node* window) {
  auto* modal = dynamic_cast<Modal*>(window);
  if (!modal) return false;
  if (auto* close = closeButtonOf(modal)) return context.tapNode(close);
  return context.pressBack();
}

void AutoplayWindowSkill::trackStanding(Game* game, double dt) {
  sinceStaleTap_ += dt;
  for (int k = 0; k < 3; ++k) {
    const uint64_t node = serialOf(game->getChildByTag(kWindowTags[k]));
    if (node != standing_[k]) {
      standing_[k] = node;
      standingFor_[k] = 0.0;
    } else if (node != 0) {
      standingFor_[k] += dt;
    }
  }
}

bool AutoplayWindowSkill::closeStale(AutoplayContext& context) {
  Game* game = context.game();
  bool stale = false;
  for (int k = 0; k < 3; ++k)
    stale = stale || (standing_[k] != 0 && standingFor_[k] >= kStaleSeconds);
  if (!stale) return false;
  // One try a second: a window takes a moment to close.
  if (sinceStaleTap_ < kReadSeconds) return true;
  // Touches reach only the topmost window (the highest tag: z = tag), so that one goes first.
  Modal* top = nullptr;
  for (int tag : kWindowTags)
    if (auto* modal = dynamic_cast<Modal*>(game->getChildByTag(tag))) top = modal;
  if (top && top->getCloseOkFlg() && leave(context, top)) {
    sinceStaleTap_ = 0.0;
    ++staleClosed_;
  }
  return true;
}

void AutoplayWindowSkill::update(AutoplayContext& context, double dt) {
  Game* game = context.game();
  if (!game) return;
  trackStanding(game, dt);
  if (!context.fingerFree()) return;
  // A story is the story skill's to read.
  if (game->getChildByTag(tags::kStoryWindow)) return;
  if (closeStale(context)) return;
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
  if (serialOf(top) != seen_) {
    seen_ = serialOf(top);
    seenFor_ = 0.0;
    return;
  }
  if (!top) return;
  seenFor_ += dt;
  if (seenFor_ < kReadSeconds) return;
  auto* modal = dynamic_cast<Modal*>(top);
  if (!modal) {
    if (context.tapNode(top)) seen_ = 0;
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
  // A window without a close button (a spinner waiting on an answer) gets longer.
  if (!closeButtonOf(modal) && seenFor_ < kNoCloseSeconds) return;
  if (leave(context, modal)) {
    ++closed_;
    seenFor_ = 0.0;
  }
}
