// The battle without drawing. Goals: one frame step of a full field (20 monsters, 5 mercenaries,
// the hero and 30 pickups) at most 250 us, and at most 150 us with three notices and an open tab
// besides the header and footer, and at most 250 us in fever under a meteor shower with the five
// mercenary copies out; a headless autoplay run at least 500 game seconds per
// wall second (1000 is the aim), early in a run and in the crowded stages of area 45, so that
// long balance runs take minutes.
#include <benchmark/benchmark.h>

#include "bench/battle_setup.h"
#include "engine/platform/director.h"
#include "engine/testing/harness.h"
#include "game/autoplay/autoplay.h"
#include "game/battle/game.h"
#include "game/state/data_manager.h"

namespace {

using bench::fillField;
using bench::startBattle;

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

// Fever with its stream of monsters, a meteor shower always falling and the five mercenary copies
// on the field.
void BM_BattleFrameStepFeverMeteorsAndCopies(benchmark::State& state) {
  engine::testing::Harness harness;
  Game* game = startBattle(10);
  if (!game) {
    state.SkipWithError("no battle layer");
    return;
  }
  harness.stepSeconds(1.5);
  auto* data = DataManager::getInstance();
  data->setSkillLv(rules::kSkillMeteor, 5);
  data->setSkillLv(rules::kSkillMercenaryCopy, 5);
  data->startFever();
  data->addStockSkill(rules::kSkillMercenaryCopy);
  game->skill(0);
  data->setSkillTime(rules::kSkillMercenaryCopy, 1e9f);
  harness.stepSeconds(1.0);  // fever monsters come in
  auto* director = engine::Director::getInstance();
  int frames = 0;
  int copies = 0;
  for (auto _ : state) {
    director->step();
    if (++frames % 30 == 0) {
      state.PauseTiming();
      // Fever never ends and a new shower starts before the last one is over.
      data->startFever();
      game->skillMeteor();
      copies = 0;
      for (int i = 0; i < 5; ++i)
        copies += game->getMainLayer()->getChildByTag(tags::kMercenaryCopyFirst + i) != nullptr;
      state.ResumeTiming();
    }
  }
  state.counters["copies"] = copies;
  DataManager::waitForPendingSaves();
}
BENCHMARK(BM_BattleFrameStepFeverMeteorsAndCopies)->Unit(benchmark::kMicrosecond);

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
// The rate is per wall second, and the processor time counts the save workers too: a balance
// run pays for both.
BENCHMARK(BM_HeadlessAutoplayGameSecondsPerWallSecond)
    ->ArgNames({"area_index", "mercenary_lv"})
    ->Args({0, 1})
    ->Args({44, 100})
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
