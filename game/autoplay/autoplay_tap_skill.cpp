#include "game/autoplay/autoplay_tap_skill.h"

#include <cmath>
#include <limits>

#include "engine/platform/director.h"
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/panels/equip/equip_panel.h"
#include "game/panels/gacha/player_gacha.h"
#include "game/services/native_code_launcher.h"

namespace {

// Taps land in the field's middle band, clear of the header buttons, the readouts and the
// footer.
constexpr float kTapHeightAboveCentre = 150.0f;
constexpr float kSideOffset = 120.0f;

}  // namespace

namespace {
bool coversField(Game* game) {
  if (!game) return false;
  auto* owner = game->getChildByTag(tags::kModalWindow);
  return game->getChildByTag(tags::kPanelWindow) || dynamic_cast<EquipPanel*>(owner) ||
         dynamic_cast<PlayerGacha*>(owner);
}
}  // namespace

void AutoplayTapSkill::update(AutoplayContext& context, double dt) {
  // A reward video covers the screen (and its paused battle) until it ends; the taps start
  // afresh after it.
  if (NativeCodeLauncher::hasPendingMovieCallback()) {
    elapsed_ = 0.0;
    return;
  }
  elapsed_ += dt;
  if (elapsed_ + 1e-9 < interval_) return;
  // A taken finger postpones the tap to the next frame.
  if (!context.fingerFree()) return;
  // A tap beside an open window would close it: the window's own skill answers it first.
  if (context.find({tags::kModalWindow}) || context.find({tags::kPanelWindow}) ||
      context.find({tags::kWarningWindow}))
    return;
  elapsed_ -= interval_;
  // Not through the equipment windows: a field tap would land on their grid or close them.
  if (coversField(context.game())) return;
  context.tap(chooseTapPoint(context.game(), random()));
}

engine::Vec2 AutoplayTapSkill::chooseTapPoint(Game* game, engine::Random& random) {
  auto* director = engine::Director::getInstance();
  const engine::Size size = director->getVisibleSize();
  const engine::Vec2 origin = director->getVisibleOrigin();
  const engine::Vec2 centre(origin.x + size.width / 2, origin.y + size.height / 2);
  if (auto* resume = game->getChildByTag(tags::kResumeOverlay)) {
    return resume->getParent()->convertToWorldSpace(resume->getPosition());
  }
  auto* main = game->getMainLayer();
  float heroX = centre.x;
  if (auto* hero = main->getChildByTag(tags::kPlayer)) {
    heroX = main->convertToWorldSpace(hero->getPosition()).x;
  }
  // The nearest monster decides the side; with none in sight the bot wanders.
  float best = std::numeric_limits<float>::max();
  float targetX = 0.0f;
  bool found = false;
  for (int tag = tags::kMobFirst; tag <= tags::kMobLast; ++tag) {
    auto* mob = main->getChildByTag(tag);
    if (!mob) continue;
    const float x = main->convertToWorldSpace(mob->getPosition()).x;
    if (std::fabs(x - heroX) < best) {
      best = std::fabs(x - heroX);
      targetX = x;
      found = true;
    }
  }
  bool right = random.randomInt(0, 1) == 1;
  if (found) right = targetX > heroX;
  const float jitter = static_cast<float>(random.randomInt(-40, 40));
  const float x = centre.x + (right ? kSideOffset : -kSideOffset) + jitter;
  // An open tab raises the field: the band moves up with it, above the tab's header buttons.
  const auto* camera = game->getChildByTag(tags::kCameraLayer);
  const float raised = camera ? camera->getPositionY() : 0.0f;
  return engine::Vec2(x, centre.y + kTapHeightAboveCentre + raised + jitter);
}
