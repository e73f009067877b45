/*
 * Taps the retry button once it has stayed tappable for 30 seconds; hiding or disabling it, or
 * pausing the game, starts the count again.
 */
#include "game/battle/autoplay_retry_skill.h"

#include "game/battle/battle_tags.h"
#include "game/battle/game.h"

void AutoplayRetrySkill::update(AutoplayContext& context, double dt) {
  auto* menu = context.find({tags::kAreaPanel, tags::kChallengeMenu});
  auto* button = menu ? menu->getChildByTag(0) : nullptr;
  if (!AutoplayContext::isTappable(button) || context.game()->isPaused()) {
    shownFor_ = 0.0;
    return;
  }
  shownFor_ += dt;
  if (shownFor_ >= kFarmSeconds && context.tapNode(button)) shownFor_ = 0.0;
}
