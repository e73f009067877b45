// A save that can't be read, a save cut off by a crash, saves from several threads.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "tests/state/save_fixture.h"

namespace savetest {
namespace {

namespace fs = std::filesystem;

using SaveFault = SaveFixture;

// A played save: the tutorial done and a few values away from their defaults.
void playSome(DataManager* d, int coins) {
  d->setTutorialState(23);
  d->addCoin(BigInt(coins));
  d->setArea(coins % 97);
  d->setRelicLv(1, coins % 13);
}

std::string flipByte(std::string bytes, size_t at) {
  bytes[at] = static_cast<char>(bytes[at] ^ 0x10);
  return bytes;
}

std::vector<fs::path> asideFiles(const std::string& dir) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    if (e.path().filename().string().starts_with("data.sqlite.unreadable-"))
      out.push_back(e.path());
  }
  return out;
}

TEST_F(SaveFault, UnreadableSaveWithoutBackupKeepsDefaultsIsMovedAsideAndAFreshOneSaves) {
  // A real save to damage.
  playSome(dm(), 5000);
  dm()->save();
  DataManager::destroyInstance();
  const std::string good = readFile(dbPath());
  ASSERT_GT(good.size(), 4 * 4096u);

  struct Case {
    const char* name;
    std::function<void(const std::string& path)> damage;
  };
  const Case cases[] = {
      {"garbage", [](const std::string& p) { writeFile(p, std::string(8192, '\x5a')); }},
      {"truncated", [&good](const std::string& p) { writeFile(p, good.substr(0, 1500)); }},
      // The first page reads; only a check of every page finds this one.
      {"one byte flipped deep inside",
       [&good](const std::string& p) { writeFile(p, flipByte(good, good.size() - 3000)); }},
      {"another key",
       [](const std::string& p) {
         fs::remove(p);
         RawDb other(p, "some-other-key");
         other.exec("CREATE TABLE params (key TEXT PRIMARY KEY, value TEXT);");
         other.exec("INSERT INTO params VALUES ('_playerLv','77');");
       }},
      {"not encrypted",
       [](const std::string& p) {
         fs::remove(p);
         RawDb plain(p, "");
         plain.exec("CREATE TABLE params (key TEXT PRIMARY KEY, value TEXT);");
         plain.exec("INSERT INTO params VALUES ('_playerLv','77');");
       }},
  };
  int t = kNow;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& p : asideFiles(dir_.path())) fs::remove(p);
    fs::remove_all(dir_.path() + "backups");
    engine::Director::getInstance()->getClock()->set(++t);
    c.damage(dbPath());
    const std::string damaged = readFile(dbPath());

    DataManager* d = reopen();
    EXPECT_EQ(d->getPlayerLv(), 1);
    EXPECT_EQ(d->getCurrentBgNo(), 13);
    EXPECT_EQ(d->getCatBoss(), -1);
    EXPECT_EQ(d->getCoin(), BigInt(0));
    EXPECT_FALSE(d->getRestoredFromBackupFlg());

    // The damaged bytes are kept, untouched, under the documented name.
    auto aside = asideFiles(dir_.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(aside[0].filename().string(), "data.sqlite.unreadable-" + std::to_string(t));
    EXPECT_EQ(readFile(aside[0].string()), damaged);

    // Play continues to be saved.
    playSome(d, 321);
    d->save();
    d = reopen();
    EXPECT_EQ(d->getCoin(), BigInt(321));
    EXPECT_EQ(asideFiles(dir_.path()).size(), 1u);
  }
}

TEST_F(SaveFault, TwoUnreadableSavesInOneSecondAreBothKept) {
  for (int i = 0; i < 2; ++i) {
    DataManager::destroyInstance();
    writeFile(dbPath(), std::string(4096, static_cast<char>('a' + i)));
    dm();
  }
  auto aside = asideFiles(dir_.path());
  ASSERT_EQ(aside.size(), 2u);
  std::set<std::string> contents;
  for (const auto& p : aside) contents.insert(readFile(p.string()));
  EXPECT_EQ(contents.size(), 2u);
}

// Two full snapshots that differ in every value, so a torn write shows.
std::pair<std::vector<keyValue>, std::vector<keyValue>> twoSnapshots(DataManager* d) {
  std::vector<keyValue> a = d->getSaveData();
  std::vector<keyValue> b = a;
  // Keys that occur twice (the skill levels) carry the same value both times, as in a real save.
  std::map<std::string, size_t> first;
  for (size_t i = 0; i < a.size(); ++i) {
    size_t n = first.emplace(a[i].key, i).first->second;
    a[i].value = "A" + std::to_string(n);
    b[i].value = "B" + std::to_string(n);
  }
  return {a, b};
}

TEST_F(SaveFault, KilledInTheMiddleOfSavesLeavesOneWholeSnapshot) {
  auto [a, b] = twoSnapshots(dm());
  ASSERT_TRUE(DataManager::writeSaveData(dbPath(), a));
  DataManager::destroyInstance();

  std::mt19937 rng(1234);
  std::uniform_int_distribution<int> wait(0, 60000);
  const int kKills = 40;
  int killedMidWrite = 0;
  for (int k = 0; k < kKills; ++k) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int i = 0;; ++i) DataManager::writeSaveData(dbPath(), i % 2 ? a : b);
      _exit(0);
    }
    if (k % 2) {
      usleep(static_cast<useconds_t>(40000 + wait(rng)));
    } else {
      // Aim at an open transaction: its journal exists, then a random moment inside it.
      for (int spin = 0; spin < 200000 && !fs::exists(dbPath() + "-journal"); ++spin) usleep(20);
      usleep(static_cast<useconds_t>(wait(rng) % 3000));
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    if (fs::exists(dbPath() + "-journal")) ++killedMidWrite;

    RawDb raw(dbPath(), key());
    ASSERT_EQ(raw.rowCount(), static_cast<int>(a.size()) - 10) << "the skill levels appear twice";
    std::optional<std::string> first = raw.value(a[0].key);
    ASSERT_TRUE(first.has_value());
    const std::vector<keyValue>& which = first->front() == 'A' ? a : b;
    for (const keyValue& kv : which) ASSERT_EQ(raw.value(kv.key), kv.value) << "kill " << k;
  }
  // The kills must have hit open transactions, or the test proved nothing.
  EXPECT_GT(killedMidWrite, 0);
}

TEST_F(SaveFault, SaveToAMissingFileCreatesNothing) {
  DataManager* d = dm();
  d->setTutorialState(23);
  fs::remove(dbPath());
  EXPECT_FALSE(DataManager::writeSaveData(dbPath(), d->getSaveData()));
  EXPECT_FALSE(fs::exists(dbPath()));
}

using SaveThreaded = SaveFixture;

TEST_F(SaveThreaded, ConcurrentSavesAreSerialisedAndEachIsWhole) {
  auto [a, b] = twoSnapshots(dm());
  ASSERT_TRUE(DataManager::writeSaveData(dbPath(), a));
  DataManager* d = dm();
  d->setTutorialState(23);
  d->addCoin(BigInt(777));
  std::vector<keyValue> c = d->getSaveData();

  std::vector<std::thread> threads;
  std::atomic<int> failures{0};
  for (int t = 0; t < 3; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 2; ++i) {
        if (!DataManager::writeSaveData(dbPath(), (t + i) % 2 ? a : b)) ++failures;
      }
    });
  }
  // Detached workers started from the main thread, alongside.
  d->saveAsync();
  d->saveAsync();
  for (auto& th : threads) th.join();
  DataManager::waitForPendingSaves();
  EXPECT_EQ(failures.load(), 0);

  RawDb raw(dbPath(), key());
  std::optional<std::string> coin = raw.value("_coin");
  ASSERT_TRUE(coin.has_value());
  const std::vector<keyValue>& which = *coin == "777" ? c : coin->front() == 'A' ? a : b;
  for (const keyValue& kv : which) ASSERT_EQ(raw.value(kv.key), kv.value);
}

TEST_F(SaveThreaded, AsyncSaveWritesTheSnapshotTakenWhenItWasAsked) {
  DataManager* d = dm();
  d->setTutorialState(23);
  d->addCoin(BigInt(777));
  d->saveAsync();
  d->addCoin(BigInt(1));  // after the snapshot: not part of that save
  DataManager::waitForPendingSaves();
  RawDb raw(dbPath(), key());
  EXPECT_EQ(raw.value("_coin"), std::string("777"));
}

}  // namespace
}  // namespace savetest
