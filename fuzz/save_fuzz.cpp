// The save loader on any database file: the page and table check a start runs, then every value
// read from the file and turned into the state, and the state turned back into the pairs a save
// writes. The key is switched off so the inputs reach SQLite's own format (an encrypted page of
// random bytes would only ever fail its check). The file lies on a RAM disk and is read through
// a read-only connection, so an input costs no disk sync and no rows are written; what a start
// does with a damaged file (moving it aside, restoring a backup) does not depend on its bytes
// and is left to the tests.
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/platform/director.h"
#include "engine/platform/file_utils.h"
#include "fuzz/fuzz_common.h"
#include "game/state/data_manager.h"

namespace {

// A directory on the RAM disk where there is one.
std::string inputDir(engine::testing::Harness& h) {
  std::string dir = "/dev/shm/korvel-fuzz-save-XXXXXX";
  if (!mkdtemp(dir.data())) return h.writablePath();
  static std::string made = dir;
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(made, ec);
  });
  return dir + "/";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto& h = fuzz::harness();
  static const std::string dir = inputDir(h);
  // One instance for the whole run (its parameter tables are read once); each input is a
  // fresh read of whatever file lies there.
  static DataManager* d = [] {
    engine::Director::getInstance()->getFileUtils()->setWritablePath(dir);
    DataManager::setSaveKeyOverride(std::string());
    DataManager::setDeviceLanguage("en");
    return DataManager::getInstance();
  }();
  const std::string path = dir + "candidate.sqlite";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  if (DataManager::checkSaveFile(path) != DataManager::SaveCheck::Good) return 0;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    d->loadFromOpenDatabase(db);
    d->setTutorialState(DataManager::kTutorialLastState + 1);
    d->getSaveData();
  }
  sqlite3_close(db);
  return 0;
}
