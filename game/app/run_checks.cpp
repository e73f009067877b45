#include "game/app/run_checks.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "game/app/command_line.h"

namespace fs = std::filesystem;

bool checkAssetsDir(const std::string& dir, std::string& error) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    error = "the asset directory " + dir + " does not exist";
    return false;
  }
  // The save schema is the one asset every start needs.
  if (!fs::is_regular_file(fs::path(dir) / "data" / "data.sql", ec)) {
    error = "the asset directory " + dir + " is empty or holds no game assets (no data/data.sql)";
    return false;
  }
  return true;
}

bool checkDataDir(const std::string& dir, std::string& error) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir, ec)) {
    error = "the data directory " + dir + " is not a directory and cannot be made" +
            (ec ? ": " + ec.message() : "");
    return false;
  }
  // Permission bits don't tell (root, a read-only mount): a file is made and removed.
  std::string probe = (fs::path(dir) / ".korvel-write-test-XXXXXX").string();
  int fd = ::mkstemp(probe.data());
  if (fd < 0) {
    error = "the data directory " + dir + " is not writable: " + std::strerror(errno);
    return false;
  }
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

bool isReplaceableFile(const std::string& path, std::string& error) {
  struct stat st {};
  // lstat() looks at a link itself, not its target, so a link is refused. A path that can't be
  // examined, usually because nothing is there yet, passes.
  if (lstat(path.c_str(), &st) != 0) return true;
  if (S_ISREG(st.st_mode)) return true;
  error = path + " exists and is not a regular file; it is left alone";
  return false;
}

bool checkRunOutputs(const CommandLine& cl, std::string& error) {
  std::error_code ec;
  if (!cl.reportPath.empty()) {
    if (!isReplaceableFile(cl.reportPath, error)) return false;
    // Made absolute first, since a bare "report.json" has an empty parent. The directory must be
    // writable because writeReport() creates a temporary file there and renames it.
    fs::path parent = fs::absolute(cl.reportPath, ec).parent_path();
    if (!fs::is_directory(parent, ec) || ::access(parent.c_str(), W_OK) != 0) {
      error =
          "cannot write the report " + cl.reportPath + ": no writable directory " + parent.string();
      return false;
    }
  }
  if (!cl.screenshotDir.empty()) {
    // The result is not looked at: the test below decides, whether the directory was just made or
    // already there.
    fs::create_directories(cl.screenshotDir, ec);
    if (!fs::is_directory(cl.screenshotDir, ec) || ::access(cl.screenshotDir.c_str(), W_OK) != 0) {
      error = "cannot write screenshots into " + cl.screenshotDir + ": not a writable directory";
      return false;
    }
  }
  return true;
}
