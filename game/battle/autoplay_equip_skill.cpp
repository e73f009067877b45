#include "game/battle/autoplay_equip_skill.h"

#include "engine/ui/scroll_view.h"
#include "game/battle/battle_tags.h"
#include "game/battle/footer_tabs.h"
#include "game/battle/game.h"
#include "game/panels/common/modal.h"
#include "game/panels/common/upgrade_panel.h"
#include "game/panels/common/upgrade_rows.h"
#include "game/panels/equip/player_equip.h"
#include "game/panels/gacha/player_gacha.h"
#include "game/state/data_manager.h"

namespace {

constexpr engine::Color3B kNotOwned{51, 51, 51};

// A button of an open window (a closing one takes no taps).
engine::Node* named(engine::Node* window, const char* name) {
  auto* modal = dynamic_cast<Modal*>(window);
  if (!modal || !modal->getCloseOkFlg() || !modal->getChildLayer()) return nullptr;
  // Looks two levels deep, since a button may sit in the layer itself or inside a menu there.
  for (auto* child : modal->getChildLayer()->getChildren()) {
    if (child->getName() == name) return child;
    for (auto* item : child->getChildren())
      if (item->getName() == name) return item;
  }
  return nullptr;
}

engine::Node* closeButton(engine::Node* window) {
  auto* modal = dynamic_cast<Modal*>(window);
  if (!modal || !modal->getCloseOkFlg()) return nullptr;
  auto* menu = modal->getChildLayer()->getChildByTag(Modal::kCloseButtonTag);
  return menu && !menu->getChildren().empty() ? menu->getChildren().front() : nullptr;
}

// The menu and the item inside it carry the same tag, hence the two lookups with one number.
engine::Node* menuItem(engine::Node* layer, int tag) {
  auto* menu = layer ? layer->getChildByTag(tag) : nullptr;
  return menu ? menu->getChildByTag(tag) : nullptr;
}

bool canDraw() {
  auto* data = DataManager::getInstance();
  return data->getDiamond() >= PlayerGacha::kPrice && data->getGachaRestNum() > 0;
}

bool heroTabShown(AutoplayContext& context) {
  auto* panel = context.find({tags::kHeroPanel});
  return panel && panel->isVisible() && panel->getPosition().y == 0.0f;
}

}  // namespace

void AutoplayEquipSkill::update(AutoplayContext& context, double dt) {
  Game* game = context.game();
  if (!game) return;
  elapsed_ += dt;
  sinceVisit_ += dt;
  if (state_ != State::Idle) visitFor_ += dt;
  if (state_ != State::Idle && (elapsed_ > kGiveUpSeconds || visitFor_ > kVisitLimit)) {
    // Leaves nothing of its own open behind.
    for (int tag : {tags::kPanelWindow, tags::kModalWindow}) {
      auto* window = game->getChildByTag(tag);
      if ((tag == tags::kModalWindow ||
           dynamic_cast<EquipPanel*>(game->getChildByTag(tags::kModalWindow))) &&
          (dynamic_cast<EquipPanel*>(window) || dynamic_cast<PlayerGacha*>(window) ||
           tag == tags::kPanelWindow) &&
          context.tapNode(closeButton(window)))
        return;
    }
    go(State::Idle);
  }
  if (game->getChildByTag(tags::kStoryWindow) || !context.fingerFree()) return;
  auto* top = game->getChildByTag(tags::kModalWindow);
  switch (state_) {
    case State::Idle:
      // A window of its own still open (a close tap that did not land): close it again.
      if ((dynamic_cast<EquipPanel*>(top) || dynamic_cast<PlayerGacha*>(top)) &&
          elapsed_ >= kStepSeconds) {
        elapsed_ = 0.0;
        context.tapNode(closeButton(top));
        return;
      }
      if (top || game->getChildByTag(tags::kPanelWindow)) return;
      // Diamonds enough for a draw: go at once, before the shop spends them.
      if (sinceVisit_ < (canDraw() ? kDrawVisitInterval : kVisitInterval)) return;
      sinceVisit_ = 0.0;
      visitFor_ = 0.0;
      refused_ = false;
      if (heroTabShown(context) ||
          context.tapNode(context.find({kFooterTabs[kTabHero].buttonTag, 0})))
        go(State::OpeningTab);
      return;
    case State::OpeningTab: {
      if (!heroTabShown(context) || elapsed_ < kStepSeconds) return;
      auto* tab = dynamic_cast<UpgradePanel*>(context.find({tags::kHeroPanel}));
      engine::Vec2 at;
      auto* button = context.find(
          {tags::kHeroPanel, tags::hero_panel::kScroll, tags::hero_panel::kEquipButton});
      if (tab && tab->revealForTap(button, &at) && context.tap(at)) go(State::WaitPanel);
      return;
    }
    case State::WaitPanel:
      if (dynamic_cast<PlayerEquip*>(top) && elapsed_ >= kStepSeconds) go(State::InPanel);
      return;
    case State::InPanel:
      if (!dynamic_cast<PlayerEquip*>(top)) {
        go(dynamic_cast<PlayerGacha*>(top) ? State::InGacha : State::Idle);
        return;
      }
      if (elapsed_ >= kStepSeconds) inPanel(context);
      return;
    case State::WaitWindow: {
      auto* window = game->getChildByTag(tags::kPanelWindow);
      // Closed before it was used (another hand was quicker): look at the panel again.
      if (!window && elapsed_ > 1.0) go(State::InPanel);
      if (!window || elapsed_ < kStepSeconds) return;
      if (auto* strength = named(window, EquipPanel::kStrengthName)) {
        if (context.tapNode(strength)) {
          ++started_;
          go(State::WaitAnswer);
        }
      } else if (auto* success = named(window, EquipPanel::kSuccessName)) {
        if (readyTapped_ && context.tapNode(success)) {
          ++confirmed_;
          go(State::WaitAnswer);
        }
      }
      return;
    }
    case State::WaitAnswer: {
      if (auto* warning = game->getChildByTag(tags::kWarningWindow)) {
        refused_ = true;
        if (elapsed_ >= kStepSeconds && context.tapNode(closeButton(warning))) go(State::InPanel);
        return;
      }
      auto* window = game->getChildByTag(tags::kPanelWindow);
      // The spinner window has no buttons; the progress window after a start has one, and so
      // has the offer to finish at once for diamonds when there is no network: then nothing
      // started, and asking again this visit would only bring the offer back.
      if (!window) {
        go(State::InPanel);
      } else if (named(window, EquipPanel::kSuccessName) && elapsed_ >= kStepSeconds) {
        if (!readyTapped_ && DataManager::getInstance()->getDevelopmentStatusPlayer() == 0)
          refused_ = true;
        if (context.tapNode(closeButton(window))) go(State::InPanel);
      }
      return;
    }
    case State::InGacha: {
      auto* gacha = dynamic_cast<PlayerGacha*>(top);
      if (!gacha) {
        go(dynamic_cast<PlayerEquip*>(top) ? State::InPanel : State::Idle);
        return;
      }
      if (elapsed_ < kStepSeconds || !gacha->getCloseOkFlg()) return;
      auto* yes = named(gacha, PlayerGacha::kYesName);
      if (DataManager::getInstance()->getDiamond() >= PlayerGacha::kPrice && yes &&
          AutoplayContext::isTappable(yes)) {
        if (context.tapNode(yes)) {
          ++draws_;
          elapsed_ = 0.0;
        }
      } else if (context.tapNode(named(gacha, PlayerGacha::kNoName))) {
        go(State::WaitPanel);
      }
      return;
    }
  }
}

bool AutoplayEquipSkill::tapNewPiece(AutoplayContext& context) {
  auto* panel = dynamic_cast<PlayerEquip*>(context.find({tags::kModalWindow}));
  auto* grid = panel ? panel->getGrid() : nullptr;
  if (!grid) return false;
  for (auto* cell : grid->getInnerContainer()->getChildren()) {
    const std::string& name = cell->getName();
    if (name.rfind("btn_", 0) != 0 || seen_.count(name) || cell->getColor() == kNotOwned) continue;
    seen_.insert(name);
    // The avatar worn at the start was put on by the game, not found new.
    if (name == EquipPanel::cellName(DataManager::getInstance()->getEquipAvatar(0), 0)) continue;
    if (!upgrade_rows::isRowVisible(grid, cell, 90.0f)) upgrade_rows::scrollToNode(grid, cell);
    if (context.tapNode(cell)) {
      ++equipped_;
      return true;
    }
  }
  return false;
}

void AutoplayEquipSkill::inPanel(AutoplayContext& context) {
  elapsed_ = 0.0;
  auto* panel = dynamic_cast<PlayerEquip*>(context.find({tags::kModalWindow}));
  if (!panel) return;
  if (tapNewPiece(context)) return;
  auto* data = DataManager::getInstance();
  auto* layer = panel->getChildLayer();
  auto* button = refused_ ? nullptr : menuItem(layer, EquipPanel::kUpgradeButtonTag);
  if (button) {
    // A running development shows its countdown: nothing to do but wait.
    const int status = data->getDevelopmentStatusPlayer();
    const int worn = data->getEquipAvatar(0);
    const bool affordable =
        data->getCoin() >= data->getDevelopCostPlayer(data->getPlayerAvatarUpgradeLv(worn), 0);
    if (status == 2 || (status == 0 && affordable)) {
      readyTapped_ = status == 2;
      if (context.tapNode(button)) go(State::WaitWindow);
      return;
    }
  }
  if (data->getDiamond() >= PlayerGacha::kPrice && data->getGachaRestNum() > 0) {
    if (context.tapNode(menuItem(layer, EquipPanel::kGachaButtonTag))) go(State::InGacha);
    return;
  }
  if (context.tapNode(closeButton(panel))) go(State::Idle);
}
