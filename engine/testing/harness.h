#pragma once
// Headless test harness (filled in with the Director and scene support).
#include <string>

namespace engine::testing {

// A fresh temporary directory, removed when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  // Ends with '/'.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace engine::testing
