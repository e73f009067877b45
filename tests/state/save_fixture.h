/*
 * Lets a test look at one save file from two sides: through the DataManager, and through plain SQL
 * with RawDb and the same key. SetUp clears state that lives longer than a test, then points the
 * services at the test's own directory. No instance exists until dm() first asks for one, so a
 * test can place or damage the file beforehand. reopen() makes earlier DataManager pointers stale.
 */
#pragma once
// A DataManager against a fresh writable directory, the committed assets and a set clock, plus
// raw access to the save file as the sqlcipher tool would have it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/clock.h"
#include "engine/platform/director.h"
#include "engine/platform/file_utils.h"
#include "engine/testing/harness.h"
#include "game/state/data_manager.h"
#include "korvel/build_config.h"

namespace savetest {

inline constexpr int kNow = 1800000000;  // a fixed device time for every case

// Opens `path` with `key` ("" = no key) and runs statements on it.
class RawDb {
 public:
  RawDb(const std::string& path, const std::string& key) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
      ADD_FAILURE() << "open " << path;
    // The key has to be set before the first statement. Setting it does not check it: a wrong key
    // shows only when a statement fails.
    if (!key.empty()) sqlite3_key(db_, key.data(), static_cast<int>(key.size()));
  }
  // Closing rolls back an open transaction and frees its lock. SQLite refuses to close while
  // statements are unfinalized, so each method finalizes its own.
  ~RawDb() { sqlite3_close(db_); }
  // A copy would close the same handle twice.
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;

  // Returns the result code without failing the test, so a test can also expect an error.
  int exec(const std::string& sql) {
    return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
  }
  // The value of a key, nullopt when there is no row.
  std::optional<std::string> value(const std::string& key) {
    sqlite3_stmt* st = nullptr;
    std::optional<std::string> out;
    // A failed prepare, as with a wrong key or no params table, also ends in nullopt; st is then
    // null, which finalize accepts.
    if (sqlite3_prepare_v2(db_, "SELECT value FROM params WHERE key=?", -1, &st, nullptr) ==
        SQLITE_OK) {
      sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(st) == SQLITE_ROW) {
        auto* t = sqlite3_column_text(st, 0);
        // The text belongs to the statement, so it is copied before finalize. A NULL value becomes
        // "", distinct from a missing row.
        out = t ? reinterpret_cast<const char*>(t) : "";
      }
    }
    sqlite3_finalize(st);
    return out;
  }
  void set(const std::string& key, const std::string& value) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO params (key,value) VALUES (?,?)", -1, &st,
                       nullptr);
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, value.c_str(), -1, SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE) << sqlite3_errmsg(db_);
    sqlite3_finalize(st);
  }
  int rowCount() {
    sqlite3_stmt* st = nullptr;
    // Stays -1 when the query fails, so an empty table, 0, can be told apart.
    int n = -1;
    if (sqlite3_prepare_v2(db_, "SELECT count(*) FROM params", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      n = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    return n;
  }

 private:
  sqlite3* db_ = nullptr;
};

// A file that cannot be opened reads as an empty string, without a test failure.
inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// The first match wins when a key occurs twice. A missing key fails the test but lets it run on
// with "".
inline std::string valueOf(const std::vector<keyValue>& pairs, const std::string& key) {
  for (const auto& kv : pairs) {
    if (kv.key == key) return kv.value;
  }
  ADD_FAILURE() << "no pair for " << key;
  return "";
}

class SaveFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    DataManager::destroyInstance();
    DataManager::setSaveKeyOverride(std::nullopt);
    DataManager::setDeviceLanguage("en_US.UTF-8");
    auto* d = engine::Director::getInstance();
    d->resetServices();
    d->getFileUtils()->setWritablePath(dir_.path());
    d->getFileUtils()->setSearchPaths({std::string(KORVEL_TEST_SOURCE_DIR) + "/assets"});
    d->getClock()->set(kNow);
  }
  void TearDown() override {
    // A pending save could still write into dir_ or use the timing restored next, so it is waited
    // for first.
    DataManager::waitForPendingSaves();
    DataManager::setSaveTiming(DataManager::kBusyTimeoutMs, DataManager::kRetryDelayMs,
                               DataManager::kBackupIntervalSeconds);
    DataManager::destroyInstance();
    DataManager::setDeviceLanguage("");
    DataManager::setSaveKeyOverride(std::nullopt);
  }

  DataManager* dm() { return DataManager::getInstance(); }
  // A new instance reading what is on disk now.
  DataManager* reopen() {
    DataManager::destroyInstance();
    return DataManager::getInstance();
  }
  std::string dbPath() const { return dir_.path() + "data.sqlite"; }
  static std::string key() {
    const char* env = std::getenv("KORVEL_SAVE_KEY");
    // An empty variable counts as unset. A key given to setSaveKeyOverride is not seen here, so
    // such a test passes its own key to RawDb.
    return env && *env ? env : korvel::build::kSaveKey;
  }
  void finishTutorial() {
    while (!dm()->getTutorialEndFlg()) dm()->incTutorialState();
  }

  engine::testing::TempDir dir_;
};

}  // namespace savetest
