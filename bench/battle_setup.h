#pragma once
// The battles the benchmarks measure: a full field, and the same with the screen around it.
#include <string>

#include "engine/platform/director.h"
#include "engine/scene/sprite_frame_cache.h"
#include "game/app/audio_manager.h"
#include "game/app/loading.h"
#include "game/battle/battle_tags.h"
#include "game/battle/coin.h"
#include "game/battle/footer_tabs.h"
#include "game/battle/game.h"
#include "game/battle/mob.h"
#include "game/state/data_manager.h"
#include "game/state/rule_book.h"

namespace bench {

constexpr int kMobs = 20;
constexpr int kPickups = 30;
constexpr int kPickupTag = 4000;

// A battle past the tutorial with all five mercenaries hired (at `mercenaryLv`) in the area with
// that index; returns its layer.
inline Game* startBattle(int area = 0, int mercenaryLv = 1) {
  DataManager::destroyInstance();
  AudioManager::destroyInstance();
  auto* data = DataManager::getInstance();
  data->setTutorialState(DataManager::kTutorialLastState + 1);
  data->setForgroundFlg(false);
  // Help pages and stories already seen: nothing covers the field.
  for (int i = 0; i < DataManager::kHelpNum; ++i) data->setShowHelp(i);
  for (const auto& name : DataManager::getStoryFileNames()) data->setShowStoryFile(name);
  data->setArea(area);
  for (int i = 0; i < 5; ++i) data->setMercenaryLv(i, mercenaryLv);
  for (const char* atlas : Loading::LOAD_IMAGE) {
    std::string base = atlas;
    if (base == "images/image_") base += "en";
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(base + ".plist",
                                                                     base + ".png");
  }
  engine::Scene* scene = Game::scene();
  engine::Director::getInstance()->runWithScene(scene);
  for (auto* child : scene->getChildren()) {
    if (auto* game = dynamic_cast<Game*>(child)) return game;
  }
  return nullptr;
}

// Tops the field up to 20 monsters and 30 pickups (hits and pick-ups thin them out).
inline void fillField(Game* game) {
  auto* main = game->getMainLayer();
  const engine::Size size = engine::Director::getInstance()->getVisibleSize();
  for (int i = 0; i < kMobs; ++i) {
    if (main->getChildByTag(tags::kMobFirst + i)) continue;
    Mob* mob = Mob::create(i % 8, Mob::MobType::Zako);
    if (!mob) continue;
    mob->initHp();
    mob->setName("pause_obj");
    mob->setPosition(60.0f + static_cast<float>(i) * (size.width - 120) / kMobs, 650.0f);
    main->addChild(mob, tags::kMobFirst + i, tags::kMobFirst + i);
  }
  int pickups = 0;
  for (auto* child : main->getChildren()) pickups += child->getTag() == kPickupTag;
  for (int i = pickups; i < kPickups; ++i) {
    Coin* coin = Coin::create(BigInt(1), true);
    if (!coin) continue;
    coin->setPosition(40.0f + static_cast<float>(i) * (size.width - 80) / kPickups, 700.0f);
    main->addChild(coin, kPickupTag, kPickupTag);
    coin->move(false);
  }
}

// Three notice plates that stay up and the hero tab open, as a player often has them.
inline void showHud(Game* game) {
  auto* data = DataManager::getInstance();
  data->setShowHelp(rules::kHelpHeroBalloon);
  data->setAutoTapTime(1e9f);
  data->setAutoFingerTime(1e9f);
  game->showNotice(rules::kNoticeAutoTap);
  game->showNotice(rules::kNoticeAutoFinger);
  game->showNotice(rules::kNoticeCoinGet, "1.23K");
  game->togglePlayerUpgrade();
}

// Puts the coin plate back when its three seconds are over.
inline void keepHud(Game* game) {
  if (game->getNotices().size() < 3) game->showNotice(rules::kNoticeCoinGet, "1.23K");
}

}  // namespace bench
