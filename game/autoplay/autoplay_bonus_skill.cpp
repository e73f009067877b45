#include "game/autoplay/autoplay_bonus_skill.h"

#include "engine/platform/director.h"
#include "game/battle/battle_tags.h"
#include "game/battle/bonus_pig.h"
#include "game/battle/game.h"
#include "game/battle/goddess.h"
#include "game/battle/skill.h"
#include "game/panels/windows/coin2x_window.h"
#include "game/panels/windows/goddess_window.h"
#include "game/services/native_code_launcher.h"
#include "game/state/data_manager.h"

namespace {

// Field taps towards a skill item land where the tap skill's do.
constexpr float kTapHeightAboveCentre = 150.0f;
constexpr float kSideOffset = 120.0f;

engine::Node* namedButton(engine::Node* window, const char* name) {
  if (!window) return nullptr;
  for (auto* menu : dynamic_cast<Modal*>(window)->getChildLayer()->getChildren()) {
    for (auto* child : menu->getChildren())
      if (child->getName() == name) return child;
  }
  return nullptr;
}

engine::Node* closeButton(Modal* window) {
  auto* menu = window->getChildLayer()->getChildByTag(Modal::kCloseButtonTag);
  return menu && !menu->getChildren().empty() ? menu->getChildren()[0] : nullptr;
}

}  // namespace

void AutoplayBonusSkill::update(AutoplayContext& context, double dt) {
  skillElapsed_ += dt;
  // A reward video covers the screen until it ends.
  if (!context.fingerFree() || NativeCodeLauncher::hasPendingMovieCallback()) return;
  if (answerWindow(context)) return;
  // Anything else waits while a window is up or the battle is paused.
  if (context.game()->getChildByTag(tags::kModalWindow) || context.game()->isPaused()) return;
  if (tapBonus(context)) return;
  if (fireSkill(context)) return;
  // The bonus pig pays for every tap it gets; skill items wait for it.
  if (context.tapNode(context.game()->getMainLayer()->getChildByTag(tags::kBonusPig))) return;
  chaseSkillItem(context);
}

bool AutoplayBonusSkill::answerWindow(AutoplayContext& context) {
  auto* window = context.game()->getChildByTag(tags::kModalWindow);
  if (dynamic_cast<GoddessWindow*>(window) || dynamic_cast<Coin2xWindow*>(window)) {
    // The video choice.
    return context.tapNode(namedButton(window, "btn2"));
  }
  if (auto* result = dynamic_cast<GoddessRewardWindow*>(window)) {
    return context.tapNode(closeButton(result));
  }
  return false;
}

bool AutoplayBonusSkill::tapBonus(AutoplayContext& context) {
  Game* game = context.game();
  auto* main = game->getMainLayer();
  auto* goddess = dynamic_cast<Goddess*>(main->getChildByTag(tags::kGoddess));
  // A tap lands when the finger lifts: one tap per goddess.
  if (goddess && goddess->getSerial() != lastGoddess_ && !goddess->isTapped() &&
      context.tap(AutoplayContext::worldCentre(goddess))) {
    lastGoddess_ = goddess->getSerial();
    ++goddessTaps_;
    return true;
  }
  if (auto* ground = main->getChildByTag(tags::kGround)) {
    if (auto* spot = ground->getChildByTag(tags::kHiddenCharaButton)) {
      if (context.tapNode(spot->getChildByTag(0))) return true;
    }
  }
  // The sleeping pig shares its place with the warning buttons; only it glows gold.
  if (auto* sleeping = game->getChildByTag(tags::kSleepPigButton)) {
    if (sleeping->getChildByName(Game::kSleepPigGlowName) &&
        context.tapNode(sleeping->getChildByTag(0)))
      return true;
  }
  if (auto* offer = game->getChildByTag(tags::kCoin2xButton)) {
    if (context.tapNode(offer->getChildByTag(0))) return true;
  }
  return false;
}

bool AutoplayBonusSkill::fireSkill(AutoplayContext& context) {
  // An open tab covers the stock slots: a tap there would press the tab's row beneath (the hero
  // tab's equipment button). Its lock lasts while it slides.
  Game* game = context.game();
  if (skillElapsed_ < kSkillInterval || game->isAnyTabOpen() || game->getChildByTag(tags::kTabLock))
    return false;
  for (int k = 0; k < DataManager::kStockSkillNum; ++k) {
    auto* slot = context.game()->getChildByTag(tags::kSkillSlotButtonFirst + k);
    if (slot && context.tapNode(slot->getChildByTag(0))) {
      skillElapsed_ = 0.0;
      ++skillsFired_;
      return true;
    }
  }
  return false;
}

bool AutoplayBonusSkill::chaseSkillItem(AutoplayContext& context) {
  if (skillElapsed_ < kSkillInterval) return false;
  // A skill item lying on the field: a tap on its side sends the hero over it.
  Game* game = context.game();
  auto* main = game->getMainLayer();
  auto* item = dynamic_cast<Skill*>(main->getChildByTag(tags::kSkillItem));
  auto* hero = main->getChildByTag(tags::kPlayer);
  if (!item || !hero || item->getState() == Skill::kTaken) return false;
  auto* director = engine::Director::getInstance();
  const engine::Size size = director->getVisibleSize();
  const engine::Vec2 origin = director->getVisibleOrigin();
  const engine::Vec2 centre(origin.x + size.width / 2, origin.y + size.height / 2);
  const bool right = main->convertToWorldSpace(item->getPosition()).x >
                     main->convertToWorldSpace(hero->getPosition()).x;
  const float jitter = static_cast<float>(random().randomInt(-40, 40));
  // An open tab raises the field: the tap goes up with it, clear of the tab's header buttons
  // (one of them hides the mercenaries, and their damage with them).
  const auto* camera = game->getChildByTag(tags::kCameraLayer);
  const float raised = camera ? camera->getPositionY() : 0.0f;
  if (!context.tap(engine::Vec2(centre.x + (right ? kSideOffset : -kSideOffset) + jitter,
                                centre.y + kTapHeightAboveCentre + raised + jitter)))
    return false;
  skillElapsed_ = 0.0;
  return true;
}
