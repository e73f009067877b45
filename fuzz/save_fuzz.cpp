// The save loader on any database file. The key is switched off so the inputs reach SQLite's
// own format (an encrypted page of random bytes would only ever fail its check): every value a
// file can hold is loaded, and a damaged file is moved aside.
#include <filesystem>

#include "engine/platform/director.h"
#include "engine/platform/file_utils.h"
#include "fuzz/fuzz_common.h"
#include "game/state/data_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto& h = fuzz::harness();
  // One instance for the whole run (its parameter tables are read once); each input is a
  // fresh load of whatever file lies there.
  static DataManager* d = [] {
    DataManager::setSaveKeyOverride(std::string());
    // A failed save is retried at once: the fuzzer has no time to wait for a disk to mend.
    DataManager::setSaveTiming(50, 0, DataManager::kBackupIntervalSeconds);
    DataManager::setDeviceLanguage("en");
    return DataManager::getInstance();
  }();
  namespace fs = std::filesystem;
  const std::string dir = h.writablePath();
  for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
  {
    std::ofstream out(dir + "data.sqlite", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  d->load();
  d->setTutorialState(DataManager::kTutorialLastState + 1);
  d->save();
  DataManager::waitForPendingSaves();
  return 0;
}
