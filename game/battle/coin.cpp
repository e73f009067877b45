#include "game/battle/coin.h"

#include "engine/base/log.h"
#include "engine/scene/sprite_frame_cache.h"
#include "game/battle/game.h"
#include "game/state/data_manager.h"
#include "game/state/utils.h"

namespace {
constexpr const char* kFrame = "drop_img_s.png";

const FieldPickup::Kind kCoin{
    pickup::kCoinColor, 80.0f, 1.0f, pickup::kCoinPath, false, [](Game* game) {
      if (game) game->animationCoin();
    }};
}  // namespace

Coin::Coin(BigInt value, bool field) : FieldPickup(kCoin, field), amount(std::move(value)) {}

Coin* Coin::create(BigInt amount, bool onField) {
  if (!engine::SpriteFrameCache::getInstance()->hasSpriteFrame(kFrame)) {
    engine::logOnce("pickup-frame:coin", "pickup frame %s is missing", kFrame);
    return nullptr;
  }
  auto* coin = new Coin(std::move(amount), onField);
  coin->setSpriteFrame(kFrame);
  coin->setName("pause_obj");
  coin->autorelease();
  return coin;
}

void Coin::move(bool delayed) {
  // During the tutorial a coin is collected as soon as it lands.
  land(delayed, true, DataManager::getInstance()->getTutorialEndFlg() ? 10.0f : 0.0f);
}

std::string Coin::amountText() const {
  return Utils::formatNumberShort(amount);
}

void Coin::pay() {
  DataManager::getInstance()->addCoin(amount);
}

// The copy takes the whole amount and is not a field item. The original is already marked removed,
// so its own exit does not pay a second time.
FieldPickup* Coin::createCopy() const {
  return Coin::create(amount, false);
}
