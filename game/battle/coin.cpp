#include "game/battle/coin.h"

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/scene/sprite_frame_cache.h"
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/battle/pickup_common.h"
#include "game/state/data_manager.h"
#include "game/state/utils.h"

namespace {
constexpr const char* kFrame = "drop_img_s.png";
}

Coin* Coin::create(BigInt amount, bool onField) {
  if (!engine::SpriteFrameCache::getInstance()->hasSpriteFrame(kFrame)) {
    engine::logOnce("pickup-frame:coin", "pickup frame %s is missing", kFrame);
    return nullptr;
  }
  auto* coin = new Coin();
  coin->setSpriteFrame(kFrame);
  coin->amount = std::move(amount);
  coin->onField = onField;
  coin->setName("pause_obj");
  coin->autorelease();
  return coin;
}

void Coin::onEnter() {
  engine::Sprite::onEnter();
  if (!glowAdded) {
    glowAdded = true;
    pickup::addGlow(this, pickup::kCoinColor, 0);
  }
}

void Coin::onExit() {
  // Whatever was not collected on the field is paid when it goes: the flying copy on arrival,
  // and items still lying when the scene is torn down.
  if (!removed) credit();
  engine::Sprite::onExit();
}

void Coin::credit() {
  removed = true;
  DataManager::getInstance()->addCoin(amount);
}

void Coin::move(bool delayed) {
  const float lift = 10.0f + static_cast<float>(pickup::random() % 10);
  const engine::Vec2 target = pickup::landingTarget(this, lift);
  const float delay = delayed ? static_cast<float>(pickup::random() & 3) * 0.1f : 0.0f;
  const float wait = DataManager::getInstance()->getTutorialEndFlg() ? 10.0f : 0.0f;
  auto* landing = engine::Sequence::create(
      engine::DelayTime::create(delay),
      engine::Spawn::create(engine::JumpTo::create(1.3f, target, 130.0f, 2),
                            engine::ScaleTo::create(1.3f, 1.0f)),
      engine::CallFunc::create([this] {
        if (onField) scheduleUpdate();
      }),
      engine::DelayTime::create(wait), engine::CallFunc::create([this] { remove(); }));
  landing->setTag(pickup::kActionLanding);
  runAction(landing);
}

void Coin::update(float) {
  auto* parent = getParent();
  auto* hero = parent ? parent->getChildByTag(tags::kPlayer) : nullptr;
  if (hero && hero->getBoundingBox().intersectsRect(getBoundingBox())) remove();
}

void Coin::remove() {
  if (removed) return;
  removed = true;
  stopActionByTag(pickup::kActionLanding);
  unscheduleUpdate();
  pickup::showAmount(this, Utils::formatNumberK(amount), pickup::kCoinColor, 80.0f, 1.0f);
  if (pickup::isLowSpec()) {
    DataManager::getInstance()->addCoin(amount);
    removeFromParent();
    return;
  }
  deposit();
}

void Coin::deposit() {
  removed = true;
  Coin* copy = Coin::create(amount, false);
  const bool flying = copy && pickup::fly(this, copy, pickup::kCoinPath, [](Game* game) {
                        if (game) game->animationCoin();
                      });
  // No header to fly to: pay here so the amount is not lost.
  if (!flying) DataManager::getInstance()->addCoin(amount);
  removeFromParent();
}
