#include "game/battle/crystal_seed.h"

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/scene/sprite_frame_cache.h"
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/battle/pickup_common.h"
#include "game/state/data_manager.h"
#include "game/state/utils.h"

namespace {
constexpr const char* kFrame = "drop_img_k.png";

void addSeeds(int amount) {
  auto* data = DataManager::getInstance();
  data->setCrystalSeed(data->getCrystalSeed() + amount);
}
}  // namespace

CrystalSeed* CrystalSeed::create(int amount, bool onField) {
  if (!engine::SpriteFrameCache::getInstance()->hasSpriteFrame(kFrame)) {
    engine::logOnce("pickup-frame:seed", "pickup frame %s is missing", kFrame);
    return nullptr;
  }
  auto* seed = new CrystalSeed();
  seed->setSpriteFrame(kFrame);
  seed->amount = amount;
  seed->onField = onField;
  seed->setName("pause_obj");
  seed->autorelease();
  return seed;
}

void CrystalSeed::onEnter() {
  engine::Sprite::onEnter();
  if (!glowAdded) {
    glowAdded = true;
    pickup::addGlow(this, pickup::kSeedColor, 0);
  }
}

void CrystalSeed::onExit() {
  // Whatever was not collected on the field is paid when it goes: the flying copy on arrival,
  // and items still lying when the scene is torn down.
  if (!removed) credit();
  engine::Sprite::onExit();
}

void CrystalSeed::credit() {
  removed = true;
  addSeeds(amount);
}

void CrystalSeed::move(bool delayed) {
  const float lift = 10.0f + static_cast<float>(pickup::random() % 10);
  const engine::Vec2 target = pickup::landingTarget(this, lift);
  const float delay = delayed ? static_cast<float>(pickup::random() & 3) * 0.1f : 0.0f;
  const float wait = 10.0f;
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

void CrystalSeed::update(float) {
  auto* parent = getParent();
  auto* hero = parent ? parent->getChildByTag(tags::kPlayer) : nullptr;
  if (hero && hero->getBoundingBox().intersectsRect(getBoundingBox())) remove();
}

void CrystalSeed::remove() {
  if (removed) return;
  removed = true;
  stopActionByTag(pickup::kActionLanding);
  unscheduleUpdate();
  pickup::showAmount(this, Utils::formatNumberK(BigInt(amount)), pickup::kSeedColor, 80.0f, 1.0f);
  if (pickup::isLowSpec()) {
    addSeeds(amount);
    removeFromParent();
    return;
  }
  deposit();
}

void CrystalSeed::deposit() {
  removed = true;
  CrystalSeed* copy = CrystalSeed::create(amount, false);
  const bool flying = copy && pickup::fly(this, copy, pickup::kSeedPath, [](Game* game) {
                        if (game) game->animationCrystalSeed();
                      });
  // No header to fly to: pay here so the amount is not lost.
  if (!flying) addSeeds(amount);
  removeFromParent();
}
