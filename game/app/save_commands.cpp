/*
 * Carries out one save command, an export or an import, by handing the paths to DataManager's
 * static functions and turning the result into a message and an exit status.
 */
#include "game/app/save_commands.h"

#include <cstdio>
#include <string>

#include "game/app/command_line.h"
#include "game/state/data_manager.h"

int runSaveCommand(const CommandLine& cl) {
  const std::string db = DataManager::getDbPath();
  std::string error;
  // The export is tested first: with both paths set only the export runs, and with neither set the
  // import is tried with an empty path.
  if (!cl.exportSavePath.empty()) {
    if (!DataManager::exportSave(db, cl.exportSavePath, error)) {
      std::fprintf(stderr, "korvel: cannot export the save: %s\n", error.c_str());
      return 1;
    }
    std::printf("korvel: the save was written to %s\n", cl.exportSavePath.c_str());
    return 0;
  }
  if (!DataManager::importSave(db, DataManager::getBackupDir(), cl.importSavePath, error)) {
    std::fprintf(stderr, "korvel: the save was not imported: %s; nothing was changed\n",
                 error.c_str());
    return 1;
  }
  std::printf("korvel: %s is now the save; the previous one is kept in %s\n",
              cl.importSavePath.c_str(), DataManager::getBackupDir().c_str());
  return 0;
}
