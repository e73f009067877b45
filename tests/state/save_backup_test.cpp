// Backups of good saves, restoring a damaged save from them, export and import, failing saves
// retried and reported, and saves landing in the order their snapshots were taken.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/state/save_fixture.h"

namespace savetest {
namespace {

namespace fs = std::filesystem;

std::string flipByte(std::string bytes, size_t at) {
  bytes[at] = static_cast<char>(bytes[at] ^ 0x10);
  return bytes;
}

class SaveBackup : public SaveFixture {
 protected:
  void SetUp() override {
    SaveFixture::SetUp();
    // A backup at every save, short waits for a held database.
    DataManager::setSaveTiming(50, 1, 0.0);
  }
  std::string backupDir() { return dir_.path() + "backups/"; }
  void saveWithCoins(int coins) {
    DataManager* d = dm();
    d->setTutorialState(23);
    d->subCoin(d->getCoin());
    d->addCoin(BigInt(coins));
    d->save();
  }
  std::vector<fs::path> filesStartingWith(const std::string& prefix) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir_.path())) {
      if (e.path().filename().string().starts_with(prefix)) out.push_back(e.path());
    }
    return out;
  }
};

TEST_F(SaveBackup, GoodSavesRotateThroughFiveCheckedBackups) {
  for (int i = 1; i <= 7; ++i) saveWithCoins(100 * i);
  std::vector<std::string> backups = DataManager::listBackups(backupDir());
  ASSERT_EQ(backups.size(), static_cast<size_t>(DataManager::kBackupNum));
  // Newest first, each one a whole save holding the state of its own save.
  for (size_t i = 0; i < backups.size(); ++i) {
    SCOPED_TRACE(backups[i]);
    EXPECT_EQ(DataManager::checkSaveFile(backups[i]), DataManager::SaveCheck::Good);
    RawDb raw(backups[i], key());
    EXPECT_EQ(raw.value("_coin"), std::to_string(100 * (7 - static_cast<int>(i))));
  }
  // Without the encryption key a backup is unreadable, like the save itself.
  RawDb plain(backups[0], "");
  EXPECT_NE(plain.exec("SELECT count(*) FROM params;"), SQLITE_OK);

  // Within the interval of play a save makes no new backup.
  DataManager::setSaveTiming(50, 1, DataManager::kBackupIntervalSeconds);
  reopen();
  saveWithCoins(800);
  saveWithCoins(900);
  backups = DataManager::listBackups(backupDir());
  RawDb newest(backups[0], key());
  EXPECT_EQ(newest.value("_coin"), "800");
}

TEST_F(SaveBackup, DamagedSaveIsRestoredFromTheNewestGoodBackupAndSaidOnce) {
  saveWithCoins(100);
  saveWithCoins(200);
  saveWithCoins(300);
  DataManager::destroyInstance();
  // The newest backup is damaged too: the one before it is taken.
  std::vector<std::string> backups = DataManager::listBackups(backupDir());
  ASSERT_EQ(backups.size(), 3u);
  writeFile(backups[0], flipByte(readFile(backups[0]), readFile(backups[0]).size() - 2000));
  const std::string good = readFile(dbPath());
  const std::string damaged = flipByte(good, good.size() - 3000);
  writeFile(dbPath(), damaged);

  DataManager* d = dm();
  EXPECT_EQ(d->getCoin(), BigInt(200));
  EXPECT_EQ(d->getTutorialState(), 23);
  EXPECT_TRUE(d->getRestoredFromBackupFlg());
  auto aside = filesStartingWith("data.sqlite.unreadable-");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(readFile(aside[0].string()), damaged);
  EXPECT_EQ(DataManager::checkSaveFile(dbPath()), DataManager::SaveCheck::Good);

  // Play goes on being saved; the next start is an ordinary one.
  d->addCoin(BigInt(50));
  d->save();
  d = reopen();
  EXPECT_EQ(d->getCoin(), BigInt(250));
  EXPECT_FALSE(d->getRestoredFromBackupFlg());
}

TEST_F(SaveBackup, ExportThenImportReplacesTheSaveAndKeepsTheOldOneAsABackup) {
  saveWithCoins(111);
  const std::string exported = dir_.path() + "exported.save";
  std::string error;
  ASSERT_TRUE(DataManager::exportSave(dbPath(), exported, error)) << error;
  EXPECT_EQ(DataManager::checkSaveFile(exported), DataManager::SaveCheck::Good);

  saveWithCoins(222);
  DataManager::destroyInstance();
  const size_t backupsBefore = DataManager::listBackups(backupDir()).size();
  ASSERT_TRUE(DataManager::importSave(dbPath(), backupDir(), exported, error)) << error;
  std::vector<std::string> backups = DataManager::listBackups(backupDir());
  ASSERT_EQ(backups.size(), backupsBefore + 1);
  RawDb old(backups[0], key());
  EXPECT_EQ(old.value("_coin"), "222");
  EXPECT_EQ(dm()->getCoin(), BigInt(111));
}

TEST_F(SaveBackup, BadImportsAndExportsAreRefusedAndChangeNothing) {
  saveWithCoins(333);
  DataManager::destroyInstance();
  const std::string before = readFile(dbPath());
  const size_t backupsBefore = DataManager::listBackups(backupDir()).size();
  const std::string bad = dir_.path() + "bad.save";

  struct Case {
    const char* name;
    std::function<void()> make;
  };
  const Case cases[] = {
      {"missing", [&] { fs::remove(bad); }},
      {"empty", [&] { writeFile(bad, ""); }},
      {"garbage", [&] { writeFile(bad, std::string(8192, 'x')); }},
      {"damaged copy", [&] { writeFile(bad, flipByte(before, before.size() - 3000)); }},
      {"a directory",
       [&] {
         fs::remove(bad);
         fs::create_directory(bad);
       }},
      {"no params table",
       [&] {
         fs::remove_all(bad);
         RawDb other(bad, key());
         other.exec("CREATE TABLE t (x);");
       }},
      // Right key, right table, but no game in it: the next start would be a new game.
      {"empty params table",
       [&] {
         writeFile(bad, before);
         RawDb(bad, key()).exec("DELETE FROM params;");
       }},
      {"a single junk row",
       [&] {
         writeFile(bad, before);
         RawDb other(bad, key());
         other.exec("DELETE FROM params;");
         other.set("junk", "junk");
       }},
      {"every value junk",
       [&] {
         writeFile(bad, before);
         RawDb(bad, key()).exec("UPDATE params SET value = 'junk';");
       }},
      {"a number key without its row",
       [&] {
         writeFile(bad, before);
         RawDb(bad, key()).exec("DELETE FROM params WHERE key = '_tutorialState';");
       }},
      {"junk in a big number",
       [&] {
         writeFile(bad, before);
         RawDb(bad, key()).set("_coin", "12junk");
       }},
      {"junk in a family row",
       [&] {
         writeFile(bad, before);
         RawDb(bad, key()).set("_relicLv_3", "");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.make();
    std::string error;
    EXPECT_FALSE(DataManager::importSave(dbPath(), backupDir(), bad, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(readFile(dbPath()), before);
    EXPECT_EQ(DataManager::listBackups(backupDir()).size(), backupsBefore);
  }

  // An export never writes through a link or onto something that is not a plain file.
  const std::string target = dir_.path() + "target";
  writeFile(target, "keep");
  const std::string link = dir_.path() + "link.save";
  fs::create_symlink(target, link);
  std::string error;
  EXPECT_FALSE(DataManager::exportSave(dbPath(), link, error));
  EXPECT_EQ(readFile(target), "keep");
  EXPECT_FALSE(DataManager::exportSave(dbPath(), "/dev/null", error));
  // Nor exports a damaged save.
  writeFile(dbPath(), flipByte(before, before.size() - 3000));
  EXPECT_FALSE(DataManager::exportSave(dbPath(), dir_.path() + "out.save", error));
  EXPECT_FALSE(fs::exists(dir_.path() + "out.save"));
}

using SaveBackupThreaded = SaveBackup;

TEST_F(SaveBackupThreaded, FailedSaveIsRetriedThenReportedAndTheLastGoodFileStaysWhole) {
  saveWithCoins(10);
  ASSERT_FALSE(DataManager::isSaveFailing());
  {
    // A reader holds the database the whole time: every try of three saves fails.
    RawDb reader(dbPath(), key());
    ASSERT_EQ(reader.exec("BEGIN EXCLUSIVE;"), SQLITE_OK);
    for (int i = 1; i <= DataManager::kSaveFailuresBeforeWarning; ++i) {
      EXPECT_FALSE(DataManager::isSaveFailing());
      saveWithCoins(10 + i);
      DataManager::waitForPendingSaves();
    }
    EXPECT_TRUE(DataManager::isSaveFailing());
    EXPECT_TRUE(DataManager::takeSaveFailingNotice());
    EXPECT_FALSE(DataManager::takeSaveFailingNotice()) << "the warning is given once";
    reader.exec("ROLLBACK;");
  }
  RawDb raw(dbPath(), key());
  EXPECT_EQ(raw.value("_coin"), "10");

  // A save whose first try fails is retried later and lands.
  DataManager::setSaveTiming(50, 300, 0.0);
  {
    RawDb reader(dbPath(), key());
    ASSERT_EQ(reader.exec("BEGIN EXCLUSIVE;"), SQLITE_OK);
    saveWithCoins(77);
    reader.exec("ROLLBACK;");
  }
  DataManager::waitForPendingSaves();
  EXPECT_EQ(raw.value("_coin"), "77");
  EXPECT_FALSE(DataManager::isSaveFailing());
  EXPECT_EQ(DataManager::getFailedSaveStreak(), 0);
}

TEST_F(SaveBackupThreaded, AnOlderSnapshotNeverOverwritesANewerOne) {
  DataManager::setSaveTiming(50, 1, DataManager::kBackupIntervalSeconds);
  DataManager* d = dm();
  d->setTutorialState(23);
  int older = 0;
  for (int round = 1; round <= 40; ++round) {
    d->addCoin(BigInt(1));
    d->saveAsync();
    d->addCoin(BigInt(1));
    d->save();
    DataManager::waitForPendingSaves();
    RawDb raw(dbPath(), key());
    if (raw.value("_coin") != std::to_string(2 * round)) ++older;
  }
  EXPECT_EQ(older, 0);
}

int threadCount() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("Threads:", 0) == 0) return std::stoi(line.substr(8));
  }
  return -1;
}

TEST_F(SaveBackupThreaded, SavesFasterThanTheDiskQueueOnlyTheNewest) {
  DataManager* d = dm();
  d->setTutorialState(23);
  const int before = threadCount();
  {
    // While the disk is held, a save is asked for again and again (a fast headless run).
    RawDb reader(dbPath(), key());
    ASSERT_EQ(reader.exec("BEGIN EXCLUSIVE;"), SQLITE_OK);
    DataManager::setSaveTiming(200, 1, DataManager::kBackupIntervalSeconds);
    for (int i = 0; i < 50; ++i) {
      d->addCoin(BigInt(1));
      d->saveAsync();
    }
    // One writer, whatever the number of saves (a sanitizer may add a thread of its own).
    EXPECT_LE(threadCount(), before + 3) << "saves must not pile up threads";
    reader.exec("ROLLBACK;");
  }
  DataManager::waitForPendingSaves();
  RawDb raw(dbPath(), key());
  EXPECT_EQ(raw.value("_coin"), "50");
}

}  // namespace
}  // namespace savetest
