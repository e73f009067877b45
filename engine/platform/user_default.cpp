/*
 * Keeps settings in memory as a map from key to text, loaded once from a plist dictionary by the
 * constructor. The getters interpret the text at each call and fall back to the caller's default
 * when the key is missing or the text does not fit the type. The setters change only the map, so
 * nothing reaches the disk until flush() writes it all out.
 */
#include "engine/platform/user_default.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/base/log.h"
#include "engine/base/value.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/plist.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The whole text must be a number: "12x" fails because parsing stops at the x. `out` may be
// changed even when the result is false.
bool parseLong(const std::string& s, long long& out) {
  if (s.empty()) return false;
  // strtoll sets errno on overflow but never clears it, so an older error would look like a
  // failure here.
  errno = 0;
  char* end = nullptr;
  out = std::strtoll(s.c_str(), &end, 10);
  return errno == 0 && *end == '\0';
}

bool parseDouble(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return *end == '\0';
}

// Temporary files of a write that never finished (the process died before the rename).
void removeStaleTemporaries(const std::string& filePath) {
  std::error_code ec;
  fs::path target(filePath);
  std::string prefix = target.filename().string() + ".tmp-";
  // A bare file name has no parent path, and an empty path cannot be listed.
  fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    // Has its own error code, so one file that cannot be removed does not end the scan.
    std::error_code removeEc;
    if (name.compare(0, prefix.size(), prefix) == 0) fs::remove(it->path(), removeEc);
  }
}

}  // namespace

UserDefault::UserDefault(std::string filePath) : filePath_(std::move(filePath)) {
  std::error_code ec;
  removeStaleTemporaries(filePath_);
  if (!fs::exists(filePath_, ec)) return;  // first start: nothing stored yet
  std::string text;
  bool readOk = false;
  if (fs::is_regular_file(filePath_, ec)) {
    std::ifstream in(filePath_, std::ios::binary);
    // The iterators read the stream's buffer directly, so a read error can arrive as an exception
    // instead of a stream state.
    try {
      if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      readOk = in && !in.bad();
    } catch (const std::exception&) {
      readOk = false;
    }
  }
  if (!readOk) {
    logWarning("cannot read the settings file %s; using defaults", filePath_.c_str());
    return;
  }
  Value root;
  std::string error;
  // A document that parses but has another root type leaves `error` empty, which selects the "not
  // a dictionary" text below.
  if (!plist::parse(text, root, error) || root.getType() != Value::Type::Map) {
    logWarning("unreadable settings file %s (%s); using defaults", filePath_.c_str(),
               error.empty() ? "not a dictionary" : error.c_str());
    return;
  }
  for (const auto& [key, v] : root.asValueMap()) {
    // Nested containers have no text form here; as they never enter values_, the next flush()
    // writes the file without them.
    if (v.getType() == Value::Type::Map || v.getType() == Value::Type::Vector) continue;
    values_[key] = v.asString();
  }
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // A stored integer 1 or 0 also reads as a bool; other text, such as "2", gives the default.
  if (it->second == "true" || it->second == "1") return true;
  if (it->second == "false" || it->second == "0") return false;
  return defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  long long v = 0;
  if (it == values_.end() || !parseLong(it->second, v)) return defaultValue;
  // "3000000000" fits a long long but not an int, so it gives the default instead of a wrapped
  // number.
  if (v < INT32_MIN || v > INT32_MAX) return defaultValue;
  return static_cast<int>(v);
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const {
  auto it = values_.find(key);
  double v = 0;
  if (it == values_.end() || !parseDouble(it->second, v)) return defaultValue;
  return static_cast<float>(v);
}

std::string UserDefault::getStringForKey(const std::string& key,
                                         const std::string& defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
  values_[key] = value ? "true" : "false";
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
  values_[key] = std::to_string(value);
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
  char buf[32];
  // For example, 0.1f is stored as "0.100000001".
  std::snprintf(buf, sizeof buf, "%.9g",
                static_cast<double>(value));  // enough to read back exactly
  values_[key] = buf;
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
  values_[key] = value;
}

// Writes every stored value as text, changed or not. A failed write leaves values_ as it was, so
// the call can be repeated.
bool UserDefault::flush() {
  ValueMap map;
  for (const auto& [k, v] : values_) map[k] = Value(v);
  return FileUtils::writeFileAtomically(filePath_, plist::write(Value(std::move(map))));
}

}  // namespace engine
