/*
 * Resolves asset names against an ordered list of directories, reads whole files, and replaces
 * files through a temporary copy. Reads first turn a name into a path with fullPathForFilename and
 * then load it with readWhole; the property-list getters do the same through loadPlist and check
 * the type of the root afterwards. Non-empty directories are stored with a trailing '/', so paths
 * are built by plain concatenation.
 */
#include "engine/platform/file_utils.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/base/log.h"
#include "engine/platform/plist.h"
#include "korvel/build_config.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// An empty path stays empty: adding the slash would turn it into the filesystem root.
std::string withSlash(std::string path) {
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

// A variable that is set but empty counts as unset and gives the fallback.
std::string envOr(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return (v && *v) ? std::string(v) : fallback;
}

// The first usable variable wins. KORVEL_DATA_DIR is taken as the directory itself, while the
// others get a subdirectory: HOME=/home/u gives /home/u/.local/share/korvel/. A relative
// XDG_DATA_HOME is passed over.
std::string defaultWritablePath() {
  std::string dir = envOr("KORVEL_DATA_DIR", "");
  if (!dir.empty()) return withSlash(dir);
  std::string xdg = envOr("XDG_DATA_HOME", "");
  if (!xdg.empty() && xdg.front() == '/') return withSlash(xdg) + "korvel/";
  std::string home = envOr("HOME", "");
  if (!home.empty()) return withSlash(home) + ".local/share/korvel/";
  return "./korvel-data/";
}

bool isRegularFile(const std::string& path) {
  // With an error code the check answers false for a missing or unreachable path instead of
  // throwing.
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool readWhole(const std::string& path, std::string& out) {
  if (!isRegularFile(path)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // Growing the string can throw on a huge file; that becomes the same false as a failed open.
  // `out` may then hold part of the file.
  try {
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::exception&) {
    return false;
  }
  return !in.bad();
}

}  // namespace

FileUtils::FileUtils() {
  // Test programs and packagers point the asset directory through the environment.
  addSearchPath(envOr("KORVEL_ASSETS", korvel::build::kDefaultAssetsDir));
  writablePath_ = defaultWritablePath();
}

// Going through addSearchPath drops empty entries and keeps a repeated directory at its first
// position only.
void FileUtils::setSearchPaths(std::vector<std::string> paths) {
  searchPaths_.clear();
  for (auto& p : paths) addSearchPath(p);
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
  if (path.empty()) return;
  // The slash goes on before the search, so "assets" and "assets/" count as the same directory.
  // With a/ and b/ listed, adding "b" to the front gives b/, a/; adding it without `front` changes
  // nothing.
  std::string p = withSlash(path);
  auto it = std::find(searchPaths_.begin(), searchPaths_.end(), p);
  if (it != searchPaths_.end()) {
    if (!front) return;
    searchPaths_.erase(it);  // listed once: moving it to the front is the request
  }
  if (front) {
    searchPaths_.insert(searchPaths_.begin(), p);
  } else {
    searchPaths_.push_back(p);
  }
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
  if (name.empty()) return "";
  // Absolute names come back without a look at the disk, which is why isFileExist checks the
  // result again.
  if (name.front() == '/') return name;
  for (const auto& dir : searchPaths_) {
    std::string candidate = dir + name;
    if (isRegularFile(candidate)) return candidate;
  }
  return "";
}

bool FileUtils::isFileExist(const std::string& name) const {
  std::string full = fullPathForFilename(name);
  return !full.empty() && isRegularFile(full);
}

// An empty result can also mean an empty file; only the log tells the two apart.
std::string FileUtils::getStringFromFile(const std::string& name) const {
  std::string full = fullPathForFilename(name);
  std::string out;
  if (full.empty()) {
    logWarning("file not found in the search paths: %s", name.c_str());
    return out;
  }
  if (!readWhole(full, out)) {
    logWarning("cannot read file: %s", full.c_str());
    out.clear();
  }
  return out;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
  std::string text = getStringFromFile(name);
  return std::vector<uint8_t>(text.begin(), text.end());
}

// The directory is created on each call, so one deleted meanwhile comes back. The path is returned
// even when that fails, and the later write then reports its own error.
std::string FileUtils::getWritablePath() const {
  std::error_code ec;
  fs::create_directories(writablePath_, ec);
  if (ec)
    logWarning("cannot create the writable directory %s: %s", writablePath_.c_str(),
               ec.message().c_str());
  return writablePath_;
}

void FileUtils::setWritablePath(const std::string& path) {
  // An empty path returns to the default, reading the environment again.
  writablePath_ = path.empty() ? defaultWritablePath() : withSlash(path);
}

namespace {

// One write may take fewer bytes than asked: of 10 bytes it may take 4, and the next round offers
// the remaining 6.
bool writeAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      // A signal came before any byte was written, so the same range is tried again.
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool FileUtils::writeFileAtomically(const std::string& path, const std::string& data) {
  fs::path parent = fs::path(path).parent_path();
  // A bare file name has no parent, but the directory calls below need a real one.
  std::string dir = parent.empty() ? std::string(".") : parent.string();
  std::error_code ec;
  fs::create_directories(dir, ec);

  // The old file stays whole until the new one is complete on disk and renamed over it.
  std::string tmp = path + ".tmp-XXXXXX";
  // mkstemp fills in the X's inside `tmp` itself, so the rename and the unlink below use the
  // actual name.
  int fd = ::mkstemp(tmp.data());
  if (fd < 0) {
    logWarning("cannot write %s: %s", path.c_str(), std::strerror(errno));
    return false;
  }
  // The data must reach the disk before the rename, or a crash could leave the new name on an
  // incomplete file.
  bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
  // Saved before close can overwrite it. A later step replaces it only if all went well so far, so
  // the log names the first failure.
  int err = errno;
  if (::close(fd) != 0 && ok) {
    err = errno;
    ok = false;
  }
  if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
    err = errno;
    ok = false;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    logWarning("cannot write %s: %s", path.c_str(), std::strerror(err));
    return false;
  }
  // Make the rename itself durable.
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  // By now the new contents are in place, so failing to open the directory does not turn the
  // result into a failure.
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

namespace {

bool loadPlist(const FileUtils& files, const std::string& name, Value& out) {
  std::string full = files.fullPathForFilename(name);
  if (full.empty()) {
    logWarning("property list not found: %s", name.c_str());
    return false;
  }
  std::string text;
  if (!readWhole(full, text)) {
    logWarning("cannot read property list: %s", full.c_str());
    return false;
  }
  std::string error;
  if (!plist::parse(text, out, error)) {
    logWarning("malformed property list %s: %s", full.c_str(), error.c_str());
    return false;
  }
  return true;
}

}  // namespace

ValueMap FileUtils::getValueMapFromFile(const std::string& name) const {
  Value v;
  if (!loadPlist(*this, name, v)) return {};
  // A valid list with the wrong kind of root gives the same empty result as a missing file.
  if (v.getType() != Value::Type::Map) {
    logWarning("property list %s does not hold a dictionary", name.c_str());
    return {};
  }
  return std::move(v.asValueMap());
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& name) const {
  Value v;
  if (!loadPlist(*this, name, v)) return {};
  if (v.getType() != Value::Type::Vector) {
    logWarning("property list %s does not hold an array", name.c_str());
    return {};
  }
  return std::move(v.asValueVector());
}

}  // namespace engine
