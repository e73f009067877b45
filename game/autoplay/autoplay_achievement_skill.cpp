#include "game/autoplay/autoplay_achievement_skill.h"

#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "game/battle/battle_tags.h"
#include "game/battle/footer_tabs.h"
#include "game/battle/game.h"
#include "game/panels/achievement/achievement.h"
#include "game/panels/common/upgrade_rows.h"
#include "game/state/data_manager.h"
#include "game/state/utils.h"

namespace {

namespace tg = tags::achievement;
namespace merc = tags::mercenary_panel;

// Half a row's height: a row is tapped only when it shows whole.
constexpr float kRowHalf = 35.0f;

bool tabShown(AutoplayContext& context) {
  auto* panel = context.find({tags::kMercenaryPanel});
  return panel && panel->isVisible() && panel->getPosition().y == 0.0f;
}

Achievement* window(AutoplayContext& context) {
  auto* w = dynamic_cast<Achievement*>(context.find({tags::kModalWindow}));
  return w && w->getCloseOkFlg() ? w : nullptr;
}

bool busy(AutoplayContext& context) {
  return context.find({tags::kModalWindow}) || context.find({tags::kStoryWindow}) ||
         context.find({tags::kWarningWindow}) || context.find({tags::kPanelWindow}) ||
         context.find({tags::kTabLock});
}

engine::Node* badge(AutoplayContext& context) {
  return context.find({tags::kMercenaryPanel, merc::kTrophyButton, 0, merc::kTrophyBadge});
}

}  // namespace

void AutoplayAchievementSkill::update(AutoplayContext& context, double dt) {
  elapsed_ += dt;
  sinceVisit_ += dt;
  Game* game = context.game();
  if (!game) return;
  switch (state_) {
    case State::Idle: {
      // The footer's badge tells that something waits in the tab; the trophy badge what.
      auto* news = badge(context);
      if (sinceVisit_ < kVisitInterval || !news ||
          !DataManager::getInstance()->haveNewBadgeTrophy() || busy(context) ||
          game->isAnyTabOpen() || !context.fingerFree())
        return;
      sinceVisit_ = 0.0;
      if (context.tapNode(context.find({kFooterTabs[kTabMercenary].buttonTag, 0})))
        go(State::OpeningTab);
      return;
    }
    case State::OpeningTab:
      // After the slide and its input lock, and once the tab's help balloon was tapped away.
      if (tabShown(context) && elapsed_ >= 2 * kStepSeconds && !busy(context) &&
          !context.find({tags::kMercenaryPanel})->getChildByName("help14") &&
          context.tapNode(context.find({tags::kMercenaryPanel, merc::kTrophyButton, 0})))
        go(State::WaitWindow);
      // Never leave the tab open behind a visit that came to nothing.
      if (elapsed_ > kGiveUpSeconds || sinceVisit_ > 3 * kGiveUpSeconds) go(State::Closing);
      return;
    case State::WaitWindow:
      // The first opening plays a help page over the window; the story skill reads it.
      if (window(context) && !context.find({tags::kStoryWindow}) && elapsed_ >= kStepSeconds)
        go(State::Collecting);
      // The tap went nowhere (the tab still sliding or locked): press again.
      if (!busy(context) && elapsed_ > 2.0) go(State::OpeningTab);
      if (elapsed_ > kGiveUpSeconds + 30.0 || (!busy(context) && sinceVisit_ > 3 * kGiveUpSeconds))
        go(State::Closing);
      return;
    case State::Collecting:
      if (elapsed_ >= kStepSeconds && context.fingerFree()) collect(context);
      return;
    case State::Closing:
      if (window(context)) {
        auto* close = window(context)->getChildLayer()->getChildByTag(Modal::kCloseButtonTag);
        if (close && !close->getChildren().empty()) context.tapNode(close->getChildren().front());
        return;
      }
      if (busy(context)) return;
      if (!tabShown(context) || elapsed_ > kGiveUpSeconds) {
        go(State::Idle);
        return;
      }
      if (elapsed_ >= kStepSeconds &&
          context.tapNode(context.find({tags::kMercenaryPanel, merc::kCloseButton, 0})))
        go(State::Idle);
      return;
  }
}

void AutoplayAchievementSkill::collect(AutoplayContext& context) {
  elapsed_ = 0.0;
  Achievement* w = window(context);
  if (!w) {
    go(State::Closing);
    return;
  }
  auto* scroll =
      dynamic_cast<engine::ui::ScrollView*>(w->getChildLayer()->getChildByName(tg::kScroll));
  if (!scroll) return;
  for (int i = 0; i < DataManager::kAchievementNum; ++i) {
    auto* row = scroll->getChildByName(Utils::format(tg::kRowFormat, i));
    auto* button =
        row ? dynamic_cast<engine::ui::Button*>(row->getChildByTag(tg::kButton)) : nullptr;
    if (!button || !button->isEnabled()) continue;
    // Scrolled into view first, as a finger would drag the list.
    const float y = row->getPositionY() + scroll->getInnerContainerPosition().y;
    if (y - kRowHalf < 0.0f || y + kRowHalf > scroll->getContentSize().height) {
      upgrade_rows::scrollToNode(scroll, row);
      return;
    }
    if (context.tapNode(button)) ++collected_;
    return;
  }
  go(State::Closing);
}
