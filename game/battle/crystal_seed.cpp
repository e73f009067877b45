#include "game/battle/crystal_seed.h"

#include "engine/base/log.h"
#include "engine/scene/sprite_frame_cache.h"
#include "game/battle/game.h"
#include "game/state/data_manager.h"
#include "game/state/utils.h"

namespace {
constexpr const char* kFrame = "drop_img_k.png";

const FieldPickup::Kind kSeed{
    pickup::kSeedColor, 80.0f, 1.0f, pickup::kSeedPath, false, [](Game* game) {
      if (game) game->animationCrystalSeed();
    }};
}  // namespace

CrystalSeed::CrystalSeed(int value, bool field) : FieldPickup(kSeed, field), amount(value) {}

CrystalSeed* CrystalSeed::create(int amount, bool onField) {
  if (!engine::SpriteFrameCache::getInstance()->hasSpriteFrame(kFrame)) {
    engine::logOnce("pickup-frame:seed", "pickup frame %s is missing", kFrame);
    return nullptr;
  }
  auto* seed = new CrystalSeed(amount, onField);
  seed->setSpriteFrame(kFrame);
  seed->setName("pause_obj");
  seed->autorelease();
  return seed;
}

// It grows to full size as it jumps, then waits ten seconds before collecting itself if the hero
// has not touched it.
void CrystalSeed::move(bool delayed) {
  land(delayed, true, 10.0f);
}

std::string CrystalSeed::amountText() const {
  return Utils::formatNumberShort(BigInt(amount));
}

// This adds on every call; the base class's removed flag is what limits it to one credit.
void CrystalSeed::pay() {
  auto* data = DataManager::getInstance();
  data->setCrystalSeed(data->getCrystalSeed() + amount);
}

FieldPickup* CrystalSeed::createCopy() const {
  return CrystalSeed::create(amount, false);
}
