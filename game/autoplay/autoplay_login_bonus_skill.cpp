#include "game/autoplay/autoplay_login_bonus_skill.h"

#include "engine/scene/menu_item.h"
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/panels/login_bonus/login_bonus.h"

namespace {

namespace tg = tags::login_bonus;

LoginBonus* window(AutoplayContext& context) {
  auto* w = dynamic_cast<LoginBonus*>(context.find({tags::kModalWindow}));
  return w && w->getCloseOkFlg() ? w : nullptr;
}

bool busy(AutoplayContext& context) {
  return context.find({tags::kModalWindow}) || context.find({tags::kStoryWindow}) ||
         context.find({tags::kWarningWindow}) || context.find({tags::kPanelWindow}) ||
         context.find({tags::kTabLock});
}

}  // namespace

void AutoplayLoginBonusSkill::update(AutoplayContext& context, double dt) {
  elapsed_ += dt;
  sinceTry_ += dt;
  Game* game = context.game();
  if (!game) return;
  switch (state_) {
    case State::Idle:
      if (sinceTry_ < kRetrySeconds || busy(context) || game->isAnyTabOpen() ||
          !context.fingerFree())
        return;
      if (context.tapNode(context.find({tags::kLoginBonusButton, 0}))) {
        sinceTry_ = 0.0;
        go(State::WaitWindow);
      }
      return;
    case State::WaitWindow:
      if (window(context)) go(State::WaitAnswer);
      if (elapsed_ > kGiveUpSeconds) go(State::Idle);
      return;
    case State::WaitAnswer: {
      LoginBonus* w = window(context);
      if (!w || elapsed_ > kGiveUpSeconds) {
        go(State::Idle);
        return;
      }
      if (w->getChildLayer()->getChildByName(tg::kLoading) || elapsed_ < kStepSeconds) return;
      auto* menu = w->getChildLayer()->getChildByName(tg::kOkMenu);
      auto* item =
          menu ? dynamic_cast<engine::MenuItem*>(menu->getChildByName(tg::kOkItem)) : nullptr;
      if (item && item->isEnabled() && context.tapNode(item)) {
        // The window closes itself once paid; a refusal brings a warning the window skill closes.
        ++received_;
        go(State::Idle);
      } else if (item && !item->isEnabled()) {
        go(State::Idle);  // taken today already: the window skill closes it
      }
      return;
    }
  }
}
