// A save that is empty, lost its table or its rows, or is gone altogether comes back from the
// newest good backup; without one the player is told where the old file was kept; a blocked
// backup directory and the temporaries of killed writers don't stop the backups.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "tests/state/save_fixture.h"

namespace savetest {
namespace {

namespace fs = std::filesystem;

class SaveRecovery : public SaveFixture {
 protected:
  void SetUp() override {
    SaveFixture::SetUp();
    DataManager::setSaveTiming(50, 1, 0.0);  // a backup at every save
  }
  std::string backupDir() { return dir_.path() + "backups/"; }
  // Three good saves of 100, 200 and 300 coins, each backed up; then the game is closed.
  void playThreeSaves() {
    DataManager* d = dm();
    d->setTutorialState(23);
    for (int coins : {100, 200, 300}) {
      d->subCoin(d->getCoin());
      d->addCoin(BigInt(coins));
      d->save();
    }
    DataManager::destroyInstance();
  }
  void clearDir() {
    DataManager::destroyInstance();
    for (const auto& e : fs::directory_iterator(dir_.path())) fs::remove_all(e.path());
  }
  std::vector<std::string> filesStartingWith(const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir_.path()))
      if (e.path().filename().string().starts_with(prefix)) out.push_back(e.path().string());
    return out;
  }
};

TEST_F(SaveRecovery, ASaveWithNothingInItIsDamagedAndComesBackFromTheNewestBackup) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> damage;
  };
  const Case cases[] = {
      {"empty file", [](const std::string& p) { writeFile(p, ""); }},
      {"one byte", [](const std::string& p) { writeFile(p, "S"); }},
      {"no params table", [](const std::string& p) { RawDb(p, key()).exec("DROP TABLE params;"); }},
      {"empty params table",
       [](const std::string& p) { RawDb(p, key()).exec("DELETE FROM params;"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearDir();
    playThreeSaves();
    c.damage(dbPath());
    const std::string damaged = readFile(dbPath());

    DataManager* d = dm();
    EXPECT_EQ(d->getCoin(), BigInt(300));
    EXPECT_EQ(d->getTutorialState(), 23);
    EXPECT_TRUE(d->getRestoredFromBackupFlg());
    EXPECT_EQ(d->getLostSaveKeptAs(), "");
    auto aside = filesStartingWith("data.sqlite.unreadable-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readFile(aside[0]), damaged);
    // The backups are all still there: nothing started over to rotate them away.
    EXPECT_EQ(DataManager::listBackups(backupDir()).size(), 3u);
    d = reopen();
    EXPECT_EQ(d->getCoin(), BigInt(300));
    EXPECT_FALSE(d->getRestoredFromBackupFlg()) << "told once";
  }
}

TEST_F(SaveRecovery, AMissingSaveComesBackFromTheBackupsButAFirstStartStaysOne) {
  playThreeSaves();
  fs::remove(dbPath());
  DataManager* d = dm();
  EXPECT_EQ(d->getCoin(), BigInt(300));
  EXPECT_TRUE(d->getRestoredFromBackupFlg());
  EXPECT_EQ(DataManager::checkSaveFile(dbPath()), DataManager::SaveCheck::Good);

  clearDir();
  d = dm();
  EXPECT_EQ(d->getTutorialState(), 0);
  EXPECT_FALSE(d->getRestoredFromBackupFlg());
  EXPECT_EQ(d->getLostSaveKeptAs(), "");
  EXPECT_TRUE(filesStartingWith("data.sqlite.unreadable-").empty());
  // A first start whose creation was cut short (an empty table, nothing backed up) is still one.
  DataManager::destroyInstance();
  RawDb(dbPath(), key()).exec("DELETE FROM params;");
  d = dm();
  EXPECT_EQ(d->getLostSaveKeptAs(), "");
  EXPECT_FALSE(d->getRestoredFromBackupFlg());
}

TEST_F(SaveRecovery, WithNoGoodBackupThePlayerIsToldWhereTheOldSaveWasKept) {
  playThreeSaves();
  for (const std::string& b : DataManager::listBackups(backupDir())) writeFile(b, "junk");
  writeFile(dbPath(), "");

  DataManager* d = dm();
  EXPECT_EQ(d->getTutorialState(), 0) << "a new game";
  EXPECT_FALSE(d->getRestoredFromBackupFlg());
  auto aside = filesStartingWith("data.sqlite.unreadable-");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(d->getLostSaveKeptAs(), fs::path(aside[0]).filename().string());
  d->clearLostSave();
  EXPECT_EQ(reopen()->getLostSaveKeptAs(), "") << "told once";
}

TEST_F(SaveRecovery, BackupsGoOnBesideAFileInTheWayOfTheirDirectory) {
  writeFile(dir_.path() + "backups", "not a directory");
  playThreeSaves();
  EXPECT_TRUE(DataManager::isBackupDirBlocked());
  const std::string fallback = dir_.path() + DataManager::kFallbackBackupDirName + "/";
  EXPECT_EQ(DataManager::getBackupDir(), fallback);
  EXPECT_EQ(DataManager::listBackups(fallback).size(), 3u);
  EXPECT_EQ(readFile(dir_.path() + "backups"), "not a directory");

  writeFile(dbPath(), "");
  DataManager* d = dm();
  EXPECT_EQ(d->getCoin(), BigInt(300));
  EXPECT_TRUE(d->getRestoredFromBackupFlg());
}

TEST_F(SaveRecovery, TemporariesOfKilledWritersAreRemovedAtStartAndLiveOnesKept) {
  playThreeSaves();
  const std::string own = std::to_string(::getpid());
  const std::string dead = "999999999";  // above any pid the kernel hands out
  struct File {
    std::string path;
    bool age;  // written two hours ago
    bool kept;
  };
  const File files[] = {
      {backupDir() + "data-000004.sqlite.part.tmp-" + dead, false, false},
      {backupDir() + "data-000004.sqlite.part.tmp-" + own, false, true},
      {backupDir() + "data-000005.sqlite.part.tmp-" + own, true, false},
      {backupDir() + "data-000006.sqlite.part", false, true},
      {backupDir() + "data-000007.sqlite.part", true, false},
      {dir_.path() + "data.sqlite.tmp-" + dead, false, false},
      {backupDir() + "notes.txt.tmp-" + dead, false, true},
  };
  for (const File& f : files) {
    writeFile(f.path, "partial");
    if (f.age)
      fs::last_write_time(f.path, fs::file_time_type::clock::now() - std::chrono::hours(2));
  }
  DataManager* d = dm();
  EXPECT_EQ(d->getCoin(), BigInt(300));
  for (const File& f : files) EXPECT_EQ(fs::exists(f.path), f.kept) << f.path;
  EXPECT_EQ(DataManager::listBackups(backupDir()).size(), 3u);
}

}  // namespace
}  // namespace savetest
