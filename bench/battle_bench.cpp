// The battle without drawing. Goals: one frame step of a full field (20 monsters, 5 mercenaries,
// the hero and 30 pickups) at most 250 us; a headless autoplay run at least 500 game seconds per
// wall second (1000 is the aim), early in a run and in the crowded stages of area 45, so that
// long balance runs take minutes.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/platform/director.h"
#include "engine/scene/sprite_frame_cache.h"
#include "engine/testing/harness.h"
#include "game/app/audio_manager.h"
#include "game/app/loading.h"
#include "game/battle/autoplay.h"
#include "game/battle/battle_tags.h"
#include "game/battle/coin.h"
#include "game/battle/game.h"
#include "game/battle/mob.h"
#include "game/state/data_manager.h"

namespace {

constexpr int kMobs = 20;
constexpr int kPickups = 30;
constexpr int kPickupTag = 4000;

// A battle past the tutorial with all five mercenaries hired (at `mercenaryLv`) in the area with
// that index; returns its layer.
Game* startBattle(int area = 0, int mercenaryLv = 1) {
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
void fillField(Game* game) {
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

void BM_BattleFrameStepFullField(benchmark::State& state) {
  engine::testing::Harness harness;
  Game* game = startBattle();
  if (!game) {
    state.SkipWithError("no battle layer");
    return;
  }
  harness.stepSeconds(1.5);  // hero, mercenaries and the first wave arrive
  fillField(game);
  auto* director = engine::Director::getInstance();
  int frames = 0;
  for (auto _ : state) {
    director->step();
    if (++frames % 30 == 0) {
      state.PauseTiming();
      fillField(game);
      state.ResumeTiming();
    }
  }
  DataManager::waitForPendingSaves();
}
BENCHMARK(BM_BattleFrameStepFullField)->Unit(benchmark::kMicrosecond);

// Each iteration is one second of game time played by the bot, in the area with index range(0)
// with mercenaries at level range(1) (the stages of area 45 hold 15 to 20 monsters).
void BM_HeadlessAutoplayGameSecondsPerWallSecond(benchmark::State& state) {
  engine::testing::Harness harness;
  Game* game = startBattle(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!game) {
    state.SkipWithError("no battle layer");
    return;
  }
  Autoplay bot(1);
  auto* director = engine::Director::getInstance();
  const double dt = director->getAnimationInterval();
  for (auto _ : state) {
    for (int i = 0; i < 60; ++i) {
      bot.update(dt);
      director->step();
    }
  }
  state.counters["game_s_per_wall_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["area"] = DataManager::getInstance()->getArea() + 1;
  DataManager::waitForPendingSaves();
}
BENCHMARK(BM_HeadlessAutoplayGameSecondsPerWallSecond)
    ->ArgNames({"area_index", "mercenary_lv"})
    ->Args({0, 1})
    ->Args({44, 100})
    ->Unit(benchmark::kMillisecond);

}  // namespace
