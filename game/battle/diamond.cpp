#include "game/battle/diamond.h"

#include "engine/base/log.h"
#include "engine/scene/sprite_frame_cache.h"
#include "game/battle/game.h"
#include "game/state/data_manager.h"
#include "game/state/utils.h"

namespace {
constexpr const char* kFrame = "drop_img_d.png";

const FieldPickup::Kind kDiamond{
    pickup::kDiamondColor, 40.0f, 1.5f, pickup::kDiamondPath, true, [](Game* game) {
      if (game) game->animationDiamond();
    }};
}  // namespace

Diamond::Diamond(int value, bool field) : FieldPickup(kDiamond, field), amount(value) {}

Diamond* Diamond::create(int amount, bool onField) {
  if (!engine::SpriteFrameCache::getInstance()->hasSpriteFrame(kFrame)) {
    engine::logOnce("pickup-frame:diamond", "pickup frame %s is missing", kFrame);
    return nullptr;
  }
  auto* diamond = new Diamond(amount, onField);
  diamond->setSpriteFrame(kFrame);
  diamond->autorelease();
  return diamond;
}

Diamond* Diamond::createForShow(int amount) {
  auto* diamond = create(amount, true);
  if (diamond) diamond->pays = false;
  return diamond;
}

// No growth is requested, so the landing leaves the diamond's scale as it was.
void Diamond::move() {
  land(true, false, 10.0f);
}

std::string Diamond::amountText() const {
  return Utils::formatNumberShort(BigInt(amount));
}

void Diamond::pay() {
  // The base class calls this for display-only diamonds as well, so the check belongs here.
  if (!pays) return;
  auto* data = DataManager::getInstance();
  data->setDiamond(data->getDiamond() + amount);
}

FieldPickup* Diamond::createCopy() const {
  auto* copy = Diamond::create(amount, false);
  // A new diamond pays by default; without this line a display-only one would be credited when its
  // copy arrives.
  if (copy) copy->pays = pays;
  return copy;
}
