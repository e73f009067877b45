// The rule book's hot paths. Goals: a warm getEnemyHp at most 200 ns; formatNumberK of a
// 170-digit number at most 2 us; a cold walk to area 5,000 at most 50 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/platform/director.h"
#include "engine/platform/file_utils.h"
#include "engine/testing/harness.h"
#include "game/state/data_manager.h"
#include "game/state/utils.h"

namespace {

// One DataManager on a fresh save in a temporary directory for the whole run.
DataManager* rules() {
  static engine::testing::TempDir dir;
  static DataManager* dm = [] {
    auto* files = engine::Director::getInstance()->getFileUtils();
    files->setWritablePath(dir.path());
    files->setSearchPaths({KORVEL_TEST_ASSETS_DIR});
    DataManager::destroyInstance();
    DataManager* d = DataManager::getInstance();
    d->setTutorialState(23);
    return d;
  }();
  return dm;
}

void BM_FormatNumberK(benchmark::State& state) {
  BigInt n = BigInt::pow(BigInt(10), static_cast<unsigned>(state.range(0))) * 7 + 123;
  for (auto _ : state) benchmark::DoNotOptimize(Utils::formatNumberK(n));
}
BENCHMARK(BM_FormatNumberK)->Arg(2)->Arg(4)->Arg(15)->Arg(60)->Arg(120)->Arg(170)->Arg(200);

void BM_EnemyHpCold5000(benchmark::State& state) {
  DataManager* dm = rules();
  for (auto _ : state) {
    dm->clearEnemyHpCaches();
    benchmark::DoNotOptimize(dm->getEnemyHp(5000, true));
  }
}
BENCHMARK(BM_EnemyHpCold5000)->Unit(benchmark::kMillisecond);

void BM_EnemyHpWarm5000(benchmark::State& state) {
  DataManager* dm = rules();
  dm->getEnemyHp(5000, false);
  for (auto _ : state) benchmark::DoNotOptimize(dm->getEnemyHp(5000, false));
}
BENCHMARK(BM_EnemyHpWarm5000);

void BM_PlayerMaxUpLv100Cold(benchmark::State& state) {
  DataManager* dm = rules();
  dm->addCoin(BigInt::pow(BigInt(10), 200));
  int level = 1000;
  for (auto _ : state) {
    // Hero costs are cached by their starting level for good: a new level is a cold cache.
    state.PauseTiming();
    dm->setPlayerLv(level += 101);
    state.ResumeTiming();
    benchmark::DoNotOptimize(dm->getPlayerMaxUpLv(100));
  }
}
BENCHMARK(BM_PlayerMaxUpLv100Cold);

void BM_PlayerMaxUpLv100Cached(benchmark::State& state) {
  DataManager* dm = rules();
  dm->setPlayerLv(500);
  dm->getPlayerMaxUpLv(100);
  for (auto _ : state) benchmark::DoNotOptimize(dm->getPlayerMaxUpLv(100));
}
BENCHMARK(BM_PlayerMaxUpLv100Cached);

void BM_MercenaryMaxUpLv100Cold(benchmark::State& state) {
  DataManager* dm = rules();
  dm->setMercenaryLv(2, 1001);
  dm->addCoin(BigInt::pow(BigInt(10), 200));
  for (auto _ : state) {
    dm->clearMercenaryCostCaches();
    benchmark::DoNotOptimize(dm->getMercenaryMaxUpLv(2, 100));
  }
}
BENCHMARK(BM_MercenaryMaxUpLv100Cold);

void BM_MercenaryMaxUpLv100Cached(benchmark::State& state) {
  DataManager* dm = rules();
  dm->setMercenaryLv(2, 1001);
  dm->getMercenaryMaxUpLv(2, 100);
  for (auto _ : state) benchmark::DoNotOptimize(dm->getMercenaryMaxUpLv(2, 100));
}
BENCHMARK(BM_MercenaryMaxUpLv100Cached);

}  // namespace
