#include "game/battle/diamond.h"

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/scene/sprite_frame_cache.h"
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/battle/pickup_common.h"
#include "game/state/data_manager.h"
#include "game/state/utils.h"

namespace {
constexpr const char* kFrame = "drop_img_d.png";

void addDiamonds(int amount) {
  auto* data = DataManager::getInstance();
  data->setDiamond(data->getDiamond() + amount);
}
}  // namespace

Diamond* Diamond::create(int amount, bool onField) {
  if (!engine::SpriteFrameCache::getInstance()->hasSpriteFrame(kFrame)) {
    engine::logOnce("pickup-frame:diamond", "pickup frame %s is missing", kFrame);
    return nullptr;
  }
  auto* diamond = new Diamond();
  diamond->setSpriteFrame(kFrame);
  diamond->amount = amount;
  diamond->onField = onField;
  diamond->autorelease();
  return diamond;
}

void Diamond::onEnter() {
  engine::Sprite::onEnter();
  if (!glowAdded) {
    glowAdded = true;
    pickup::addGlow(this, pickup::kDiamondColor, getLocalZOrder() - 1);
  }
}

void Diamond::onExit() {
  // Whatever was not collected on the field is paid when it goes: the flying copy on arrival,
  // and items still lying when the scene is torn down.
  if (!removed) credit();
  engine::Sprite::onExit();
}

void Diamond::credit() {
  removed = true;
  addDiamonds(amount);
}

void Diamond::move() {
  const bool delayed = true;
  const float lift = 10.0f + static_cast<float>(pickup::random() % 10);
  const engine::Vec2 target = pickup::landingTarget(this, lift);
  const float delay = delayed ? static_cast<float>(pickup::random() & 3) * 0.1f : 0.0f;
  const float wait = 10.0f;
  auto* landing = engine::Sequence::create(
      engine::DelayTime::create(delay), engine::JumpTo::create(1.3f, target, 130.0f, 2),
      engine::CallFunc::create([this] {
        if (onField) scheduleUpdate();
      }),
      engine::DelayTime::create(wait), engine::CallFunc::create([this] { remove(); }));
  landing->setTag(pickup::kActionLanding);
  runAction(landing);
}

void Diamond::update(float) {
  auto* parent = getParent();
  auto* hero = parent ? parent->getChildByTag(tags::kPlayer) : nullptr;
  if (hero && hero->getBoundingBox().intersectsRect(getBoundingBox())) remove();
}

void Diamond::remove() {
  if (removed) return;
  removed = true;
  stopActionByTag(pickup::kActionLanding);
  unscheduleUpdate();
  pickup::showAmount(this, Utils::formatNumberK(BigInt(amount)), pickup::kDiamondColor, 40.0f,
                     1.5f);
  if (pickup::isLowSpec()) {
    addDiamonds(amount);
    removeFromParent();
    return;
  }
  Diamond* copy = Diamond::create(amount, false);
  const bool flying = copy && pickup::fly(this, copy, pickup::kDiamondPath, [](Game* game) {
                        if (game) game->animationDiamond();
                      });
  // No header to fly to: pay here so the amount is not lost.
  if (!flying) addDiamonds(amount);
  removeFromParent();
}
