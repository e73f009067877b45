// The save store with SQLCipher against the same code on an unencrypted file, in one run.
// Goal: a save's write transaction at most 1.5 x the unencrypted one.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/clock.h"
#include "engine/platform/director.h"
#include "engine/platform/file_utils.h"
#include "engine/testing/harness.h"
#include "game/state/data_manager.h"

namespace {

// A finished-tutorial save of the full state in its own directory, encrypted or not.
class SaveDir {
 public:
  explicit SaveDir(bool encrypted) : encrypted_(encrypted) {
    DataManager::destroyInstance();
    use();
    DataManager* d = DataManager::getInstance();
    d->setTutorialState(23);
    d->addCoin(BigInt("98765432109876543210"));
    d->save();
  }
  ~SaveDir() {
    use();
    DataManager::destroyInstance();
    DataManager::setSaveKeyOverride(std::nullopt);
  }
  // Points the writable path and the key at this save.
  void use() {
    DataManager::setSaveKeyOverride(encrypted_ ? std::nullopt : std::optional<std::string>(""));
    auto* d = engine::Director::getInstance();
    d->getFileUtils()->setWritablePath(dir_.path());
    d->getFileUtils()->setSearchPaths({KORVEL_TEST_ASSETS_DIR});
  }
  std::string dbPath() const { return dir_.path() + "data.sqlite"; }

 private:
  engine::testing::TempDir dir_;
  bool encrypted_;
};

SaveDir& saveDir(bool encrypted) {
  static SaveDir plain(false);
  static SaveDir cipher(true);
  SaveDir& s = encrypted ? cipher : plain;
  DataManager::destroyInstance();
  s.use();
  return s;
}

// The write transaction alone, on a database opened (and keyed) once.
void BM_SaveTransaction(benchmark::State& state) {
  SaveDir& dir = saveDir(state.range(0) != 0);
  std::vector<keyValue> pairs = DataManager::getInstance()->getSaveData();
  sqlite3* db = nullptr;
  if (!DataManager::openDatabase(dir.dbPath(), &db, false)) {
    state.SkipWithError("open failed");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(DataManager::writeSaveTransaction(db, pairs));
  sqlite3_close(db);
  state.counters["pairs"] = static_cast<double>(pairs.size());
}
BENCHMARK(BM_SaveTransaction)->ArgName("encrypted")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// save() as the game runs it: collect, open with the key, write, close.
void BM_Save(benchmark::State& state) {
  saveDir(state.range(0) != 0);
  DataManager* d = DataManager::getInstance();
  for (auto _ : state) d->save();
}
BENCHMARK(BM_Save)->ArgName("encrypted")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Construction from an existing save: creation check, parameter tables, load().
void BM_ConstructFromSave(benchmark::State& state) {
  saveDir(state.range(0) != 0);
  for (auto _ : state) {
    DataManager::destroyInstance();
    benchmark::DoNotOptimize(DataManager::getInstance());
  }
}
BENCHMARK(BM_ConstructFromSave)
    ->ArgName("encrypted")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// The key derivation an open pays: open, key, first statement, close.
void BM_OpenWithKey(benchmark::State& state) {
  SaveDir& dir = saveDir(state.range(0) != 0);
  for (auto _ : state) {
    sqlite3* db = nullptr;
    DataManager::openDatabase(dir.dbPath(), &db, false);
    benchmark::DoNotOptimize(
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr));
    sqlite3_close(db);
  }
}
BENCHMARK(BM_OpenWithKey)->ArgName("encrypted")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
