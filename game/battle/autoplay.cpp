#include "game/battle/autoplay.h"

#include <cmath>
#include <limits>

#include "engine/platform/director.h"
#include "engine/scene/scene.h"
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/state/data_manager.h"
#include "game/state/event_names.h"

namespace {

// The bot's finger; a real finger uses 0.
constexpr int kBotTouchId = 7;
// Taps land in the field's middle band, clear of the header buttons and the readouts.
constexpr float kTapHeightAboveCentre = 150.0f;
constexpr float kSideOffset = 120.0f;

}  // namespace

Autoplay::Autoplay(uint32_t seed) : random_(seed) {}

Game* Autoplay::findGame() {
  auto* scene = engine::Director::getInstance()->getRunningScene();
  if (!scene) return nullptr;
  for (auto* child : scene->getChildren()) {
    if (auto* game = dynamic_cast<Game*>(child)) return game->isRunning() ? game : nullptr;
  }
  return nullptr;
}

engine::Vec2 Autoplay::chooseTapPoint(Game* game) {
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
  bool right = random_.randomInt(0, 1) == 1;
  if (found) right = targetX > heroX;
  const float jitter = static_cast<float>(random_.randomInt(-40, 40));
  const float x = centre.x + (right ? kSideOffset : -kSideOffset) + jitter;
  return engine::Vec2(x, centre.y + kTapHeightAboveCentre + jitter);
}

bool Autoplay::buyPlayerLevel(Game* game) {
  auto* data = DataManager::getInstance();
  const int level = data->getPlayerLv();
  if (level >= kMaxPlayerLv) return false;
  const BigInt price = data->getPlayerLvUpCost(1, level);
  if (price > data->getCoin()) return false;
  data->setPlayerLv(level + 1);
  data->subCoin(price);
  DataManager::postEvent(events::kReloadAchivement);
  if (game) game->showTapDamage();
  return true;
}

void Autoplay::update(double dt) {
  auto* director = engine::Director::getInstance();
  if (fingerDown_) {
    director->dispatchTouchEnded(kBotTouchId, fingerAt_);
    fingerDown_ = false;
  }
  Game* game = findGame();
  if (!game || !DataManager::getInstance()->getTutorialEndFlg()) return;
  tapElapsed_ += dt;
  if (tapElapsed_ + 1e-9 >= tapInterval_) {
    tapElapsed_ -= tapInterval_;
    fingerAt_ = chooseTapPoint(game);
    director->dispatchTouchBegan(kBotTouchId, fingerAt_);
    fingerDown_ = true;
    ++tapsSent_;
  }
  shopElapsed_ += dt;
  if (shopElapsed_ + 1e-9 >= kShopInterval) {
    shopElapsed_ -= kShopInterval;
    while (buyPlayerLevel(game)) ++levelsBought_;
  }
}
