#include "game/app/app_info.h"

#include <filesystem>
#include <string>

#include "korvel/build_config.h"
#include "korvel/commit.h"

namespace korvel {
const char* versionText() {
  static const std::string text = std::string(build::kVersion) + " (commit " + build::kCommit + ")";
  return text.c_str();
}

std::string defaultAssetsDir() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const std::filesystem::path installed =
        exe.parent_path().parent_path() / "share" / "games" / "korvel";
    if (std::filesystem::exists(installed / "data" / "data.sql", ec)) return installed.string();
  }
  return build::kDefaultAssetsDir;
}
}  // namespace korvel
