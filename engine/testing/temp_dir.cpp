/*
 * Creates a uniquely named directory and deletes it with its contents.
 */
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "engine/testing/harness.h"

namespace engine::testing {

TempDir::TempDir() {
  std::string templ = (std::filesystem::temp_directory_path() / "korvel-test-XXXXXX").string();
  // mkdtemp rewrites the X's in place, so templ then holds the real name.
  if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
  path_ = templ + "/";
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload reports failure without throwing from a destructor.
  std::filesystem::remove_all(path_, ec);
}

}  // namespace engine::testing
