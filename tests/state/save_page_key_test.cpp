// Remembered page keys: later connections skip stretching the passphrase, and the file stays one
// that the passphrase alone opens.
#include <filesystem>

#include "game/state/save_page_key.h"
#include "tests/state/save_fixture.h"

namespace savetest {
namespace {

class SavePageKey : public SaveFixture {
 protected:
  void SetUp() override {
    SaveFixture::SetUp();
    forgetSavePageKeys();
  }
  void TearDown() override {
    forgetSavePageKeys();
    SaveFixture::TearDown();
  }
  // A connection as the save path makes them; the value of `key` in it, or nullopt.
  static std::optional<std::string> readThroughStore(const std::string& path,
                                                     const std::string& key) {
    sqlite3* db = nullptr;
    if (!DataManager::openDatabase(path, &db, false)) return std::nullopt;
    std::optional<std::string> out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM params WHERE key=?", -1, &st, nullptr) ==
        SQLITE_OK) {
      sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(st) == SQLITE_ROW)
        out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
  }
};

TEST_F(SavePageKey, WritesThroughTheRememberedKeyReadWithThePassphraseAndBack) {
  dm();
  finishTutorial();
  DataManager::destroyInstance();  // load() has opened the file with the passphrase
  ASSERT_TRUE(hasRememberedSavePageKey(dbPath(), key()));

  // A save now goes through the remembered key...
  ASSERT_TRUE(DataManager::writeSaveData(dbPath(), {{"_playerLv", "77"}}));
  // ...and the sqlcipher tool, with the passphrase only, reads it and writes in turn.
  {
    RawDb raw(dbPath(), key());
    EXPECT_EQ(raw.value("_playerLv"), std::string("77"));
    raw.set("_coin", "12345");
  }
  EXPECT_EQ(readThroughStore(dbPath(), "_coin"), std::string("12345"));
  EXPECT_EQ(reopen()->getPlayerLv(), 77);
}

TEST_F(SavePageKey, AKeyIsRememberedPerFileAndPassphraseOnly) {
  dm();
  DataManager::destroyInstance();
  ASSERT_TRUE(hasRememberedSavePageKey(dbPath(), key()));

  // A backup is a copy with the same salt: the remembered key opens it too.
  const std::string copy = dir_.path() + "copy.sqlite";
  std::filesystem::copy_file(dbPath(), copy);
  EXPECT_EQ(DataManager::checkSaveFile(copy), DataManager::SaveCheck::Good);

  // Another passphrase never gets the remembered key: the file stays closed to it.
  DataManager::setSaveKeyOverride(std::string("another-passphrase"));
  EXPECT_FALSE(hasRememberedSavePageKey(dbPath(), "another-passphrase"));
  EXPECT_EQ(readThroughStore(dbPath(), "_currentBgNo"), std::nullopt);
  EXPECT_NE(DataManager::checkSaveFile(dbPath()), DataManager::SaveCheck::Good);

  // A file made with that passphrase has its own salt and key; the first file keeps its own.
  std::filesystem::remove(dbPath());
  dm();
  DataManager::destroyInstance();
  EXPECT_TRUE(hasRememberedSavePageKey(dbPath(), "another-passphrase"));
  EXPECT_EQ(readThroughStore(dbPath(), "_currentBgNo"), std::string("13"));
  DataManager::setSaveKeyOverride(std::nullopt);
  EXPECT_EQ(DataManager::checkSaveFile(copy), DataManager::SaveCheck::Good);
  EXPECT_EQ(readThroughStore(dbPath(), "_currentBgNo"), std::nullopt);
}

TEST_F(SavePageKey, ADamagedFirstPageIsNeverRemembered) {
  dm();
  DataManager::destroyInstance();
  forgetSavePageKeys();
  std::string bytes = readFile(dbPath());
  bytes[100] = static_cast<char>(bytes[100] ^ 0x5a);  // inside the first page, past the salt
  writeFile(dbPath(), bytes);
  EXPECT_EQ(DataManager::checkSaveFile(dbPath()), DataManager::SaveCheck::Damaged);
  EXPECT_FALSE(hasRememberedSavePageKey(dbPath(), key()));
}

// Keys that keep failing their proof (a library that stretches some other way) make the store
// give the shortcut up: each failure cost a second stretching. Good files still open.
TEST_F(SavePageKey, AfterAFewFailedProofsThePassphraseAloneIsUsed) {
  dm();
  DataManager::destroyInstance();
  const std::string good = readFile(dbPath());
  forgetSavePageKeys();
  for (int i = 0; i < 3; ++i) {
    std::string bad = good;
    bad[200 + i] = static_cast<char>(bad[200 + i] ^ 0x5a);
    const std::string path = dir_.path() + "bad" + std::to_string(i) + ".sqlite";
    writeFile(path, bad);
    EXPECT_EQ(DataManager::checkSaveFile(path), DataManager::SaveCheck::Damaged);
  }
  EXPECT_EQ(DataManager::checkSaveFile(dbPath()), DataManager::SaveCheck::Good);
  EXPECT_FALSE(hasRememberedSavePageKey(dbPath(), key()));
  EXPECT_EQ(reopen()->getCurrentBgNo(), 13);
}

}  // namespace
}  // namespace savetest
