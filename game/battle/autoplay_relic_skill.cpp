#include "game/battle/autoplay_relic_skill.h"

#include "engine/scene/menu_item.h"
#include "engine/ui/button.h"
#include "game/battle/battle_tags.h"
#include "game/battle/footer_tabs.h"
#include "game/battle/game.h"
#include "game/panels/common/c_button.h"
#include "game/panels/common/modal.h"
#include "game/panels/relic/relic_upgrade.h"
#include "game/state/data_manager.h"

namespace {

namespace tg = tags::relic_panel;

RelicUpgrade* relicPanel(AutoplayContext& context) {
  return dynamic_cast<RelicUpgrade*>(context.find({tags::kRelicPanel}));
}

bool tabShown(AutoplayContext& context) {
  auto* panel = relicPanel(context);
  return panel && panel->isVisible() && panel->getPosition().y == 0.0f;
}

Modal* drawWindow(AutoplayContext& context) {
  auto* window = dynamic_cast<Modal*>(context.find({tags::kModalWindow}));
  return window && window->getCloseOkFlg() ? window : nullptr;
}

// The item of a window's named one-button menu.
engine::Node* windowItem(Modal* window, const char* name) {
  auto* menu = window ? window->getChildLayer()->getChildByName(name) : nullptr;
  return menu && !menu->getChildren().empty() ? menu->getChildren().front() : nullptr;
}

bool busy(AutoplayContext& context) {
  return context.find({tags::kModalWindow}) || context.find({tags::kStoryWindow}) ||
         context.find({tags::kWarningWindow}) || context.find({tags::kPanelWindow}) ||
         context.find({tags::kTabLock});
}

}  // namespace

void AutoplayRelicSkill::update(AutoplayContext& context, double dt) {
  elapsed_ += dt;
  sinceVisit_ += dt;
  Game* game = context.game();
  if (!game) return;
  auto* data = DataManager::getInstance();
  switch (state_) {
    case State::Idle:
      // The header shows the crystals; with none there is nothing to do in the tab.
      if (sinceVisit_ < kVisitInterval || data->getCrystal() <= 0 || busy(context) ||
          game->isAnyTabOpen() || !context.fingerFree())
        return;
      sinceVisit_ = 0.0;
      drawRefused_ = false;
      if (context.tapNode(context.find({kFooterTabs[kTabRelic].buttonTag, 0}))) go(State::Opening);
      return;
    case State::Opening:
      if (tabShown(context) && !busy(context) && elapsed_ >= kStepSeconds) go(State::Looking);
      // The press went nowhere (another tab's slide took it): try again soon.
      if (!tabShown(context) && !busy(context) && elapsed_ > 1.0) {
        sinceVisit_ = kVisitInterval - 1.0;
        go(State::Idle);
      }
      if (elapsed_ > kGiveUpSeconds) go(State::Idle);
      return;
    case State::Looking:
      if (elapsed_ >= kStepSeconds && context.fingerFree()) look(context);
      return;
    case State::WaitDraw:
      if (Modal* window = drawWindow(context)) {
        // As soon as it has popped open: a field tap beside the window would close it.
        if (elapsed_ >= kPopSeconds && context.tapNode(windowItem(window, tg::kGachaYes))) {
          ownedBefore_ = static_cast<int>(DataManager::getInstance()->getOpenRelic().size());
          go(State::WaitResult);
        }
      } else if (elapsed_ > kGiveUpSeconds) {
        go(State::Looking);
      }
      return;
    case State::WaitResult: {
      if (elapsed_ < kStepSeconds) return;
      // The list shows the new relic whether or not the window is still up.
      if (static_cast<int>(data->getOpenRelic().size()) > ownedBefore_)
        ++draws_;
      else
        drawRefused_ = true;
      Modal* window = drawWindow(context);
      // "no" closes the window; the next look decides whether to draw again.
      if (window) context.tapNode(windowItem(window, tg::kGachaNo));
      go(State::Looking);
      return;
    }
    case State::Closing:
      if (!tabShown(context) || elapsed_ > kGiveUpSeconds) go(State::Idle);
      return;
  }
}

void AutoplayRelicSkill::look(AutoplayContext& context) {
  RelicUpgrade* panel = relicPanel(context);
  if (!tabShown(context) || !panel) {
    go(State::Idle);
    return;
  }
  if (busy(context)) return;
  elapsed_ = 0.0;
  auto* data = DataManager::getInstance();
  // A new relic first while the crystals on hand pay the draw's price.
  const int owned = static_cast<int>(data->getOpenRelic().size());
  if (!drawRefused_ && data->getRelicGachaRestNum() > 0 &&
      data->getCrystal() >= data->getRelicPrice(owned)) {
    if (context.tapNode(context.find({tags::kRelicPanel, tg::kGachaButton, 0})))
      go(State::WaitDraw);
    return;
  }
  // Then the first relic whose button is lit.
  for (int row = 0; row < owned; ++row) {
    auto* button = panel->lvUpButton(row);
    if (!button || !button->isEnabled()) continue;
    engine::Vec2 at;
    if (panel->revealForTap(button, &at) && context.tap(at)) ++levelUps_;
    return;
  }
  if (context.tapNode(context.find({tags::kRelicPanel, tg::kCloseButton, 0}))) go(State::Closing);
}
