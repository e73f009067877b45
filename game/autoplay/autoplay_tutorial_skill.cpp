#include "game/autoplay/autoplay_tutorial_skill.h"

#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "game/autoplay/autoplay_tap_skill.h"
#include "game/battle/battle_tags.h"
#include "game/battle/footer_tabs.h"
#include "game/battle/game.h"
#include "game/panels/common/modal.h"
#include "game/panels/common/upgrade_panel.h"
#include "game/panels/story/story.h"
#include "game/state/data_manager.h"
#include "game/state/rule_book.h"

void AutoplayTutorialSkill::update(AutoplayContext& context, double dt) {
  Game* game = context.game();
  if (!game || !context.fingerFree()) return;
  // A story first: nothing else takes taps while it is up.
  if (auto* story = dynamic_cast<Story*>(game->getChildByTag(tags::kStoryWindow))) {
    if (story->isEnding()) return;
    readFor_ += dt;
    if (readFor_ >= kReadSeconds && context.tapNode(story->getNextButton())) readFor_ = 0.0;
    return;
  }
  // The gift windows close with their close button.
  if (auto* window = dynamic_cast<Modal*>(game->getChildByTag(tags::kModalWindow))) {
    if (!window->getCloseOkFlg()) return;
    readFor_ += dt;
    auto* close = window->getChildLayer()->getChildByTag(Modal::kCloseButtonTag);
    if (readFor_ >= kReadSeconds && close && !close->getChildren().empty() &&
        context.tapNode(close->getChildren().front()))
      readFor_ = 0.0;
    return;
  }
  readFor_ = 0.0;
  pressFor_ += dt;
  switch (DataManager::getInstance()->getTutorialState()) {
    case rules::kTutorialHeroTabState:
    case rules::kTutorialMercenaryTabState:
      if (pressFor_ >= kPressInterval) {
        pressFor_ = 0.0;
        const int tab =
            DataManager::getInstance()->getTutorialState() == rules::kTutorialHeroTabState
                ? kTabHero
                : kTabMercenary;
        if (!game->isTabOpen(tab)) {
          auto* menu = game->getChildByTag(kFooterTabs[tab].buttonTag);
          if (menu) context.tapNode(menu->getChildByTag(0));
        }
      }
      return;
    case rules::kTutorialHeroLevelUpState:
      pressPanelButton(context, kTabHero, tags::hero_panel::kLevelUpButton);
      return;
    case rules::kTutorialHireState:
      pressPanelButton(context, kTabMercenary, tags::mercenary_panel::kButtonFirst);
      return;
    default:
      break;
  }
  // Otherwise the field: towards the nearest monster, as the lesson shows.
  tapFor_ += dt;
  if (tapFor_ + 1e-9 < AutoplayTapSkill::kTapInterval) return;
  tapFor_ = 0.0;
  if (game->isAnyTabOpen()) return;
  context.tap(AutoplayTapSkill::chooseTapPoint(game, random()));
}

void AutoplayTutorialSkill::pressPanelButton(AutoplayContext& context, int tab, int tag) {
  if (pressFor_ < kPressInterval) return;
  pressFor_ = 0.0;
  Game* game = context.game();
  auto* panel = dynamic_cast<UpgradePanel*>(game->getChildByTag(kFooterTabs[tab].panelTag));
  if (!panel || !game->isTabOpen(tab) || !panel->getScrollView()) return;
  auto* button = dynamic_cast<engine::ui::Button*>(panel->getScrollView()->getChildByTag(tag));
  engine::Vec2 at;
  // Waits for the slide to end and the button to be affordable, as a player would.
  if (!button || !button->isEnabled() || panel->getNumberOfRunningActions() > 0) return;
  if (panel->revealForTap(button, &at)) context.tap(at);
}
