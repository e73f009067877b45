#pragma once
// Files: asset search paths, the writable directory, whole-file reads, property lists.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/value.h"

namespace engine {

class FileUtils {
 public:
  FileUtils();

  // Relative names are looked up in these directories, first match wins.
  void setSearchPaths(std::vector<std::string> paths);
  void addSearchPath(const std::string& path, bool front = false);
  const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

  // The full path of an asset name ("" when no search path holds it). Absolute names pass through.
  std::string fullPathForFilename(const std::string& name) const;
  bool isFileExist(const std::string& name) const;

  // Whole file contents; "" / empty on failure (which is logged with the path).
  std::string getStringFromFile(const std::string& name) const;
  std::vector<uint8_t> getDataFromFile(const std::string& name) const;

  // The per-user writable directory, always ending with '/', created on first use.
  std::string getWritablePath() const;
  void setWritablePath(const std::string& path);

  // Replaces `path` with `data` so that a crash at any moment leaves either the old or the new
  // contents: a temporary file in the same directory, fsync, rename over, fsync the directory.
  // Creates missing parent directories. False (logged with the path) on failure.
  static bool writeFileAtomically(const std::string& path, const std::string& data);

  // Property lists (XML plists). On a malformed or missing file: empty result, error logged.
  ValueMap getValueMapFromFile(const std::string& name) const;
  ValueVector getValueVectorFromFile(const std::string& name) const;

 private:
  std::vector<std::string> searchPaths_;
  mutable std::string writablePath_;
};

}  // namespace engine
