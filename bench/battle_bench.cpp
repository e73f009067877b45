// The battle without drawing. Goals: one frame step of a full field (20 monsters, 5 mercenaries,
// the hero and 30 pickups) at most 250 us, and at most 150 us with three notices and an open tab
// besides the header and footer; a headless autoplay run at least 100 game seconds per wall
// second.
#include <benchmark/benchmark.h>

#include "bench/battle_setup.h"
#include "engine/platform/director.h"
#include "engine/testing/harness.h"
#include "game/battle/autoplay.h"
#include "game/battle/game.h"
#include "game/state/data_manager.h"

namespace {

using bench::fillField;
using bench::startBattle;

// The same with the header, the footer, three notices and the hero tab open.
void BM_BattleFrameStepFullFieldWithHud(benchmark::State& state) {
  engine::testing::Harness harness;
  Game* game = startBattle();
  if (!game) {
    state.SkipWithError("no battle layer");
    return;
  }
  harness.stepSeconds(1.5);
  fillField(game);
  bench::showHud(game);
  harness.stepSeconds(0.5);
  auto* director = engine::Director::getInstance();
  int frames = 0;
  for (auto _ : state) {
    director->step();
    if (++frames % 30 == 0) {
      state.PauseTiming();
      fillField(game);
      bench::keepHud(game);
      state.ResumeTiming();
    }
  }
  DataManager::waitForPendingSaves();
}
BENCHMARK(BM_BattleFrameStepFullFieldWithHud)->Unit(benchmark::kMicrosecond);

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

// Each iteration is one second of game time played by the bot.
void BM_HeadlessAutoplayGameSecondsPerWallSecond(benchmark::State& state) {
  engine::testing::Harness harness;
  Game* game = startBattle();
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
  DataManager::waitForPendingSaves();
}
BENCHMARK(BM_HeadlessAutoplayGameSecondsPerWallSecond)->Unit(benchmark::kMillisecond);

}  // namespace
