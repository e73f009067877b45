#pragma once
// What the fuzz targets share: a headless engine with the generated assets, set up once, and a
// scratch directory for inputs that must be files.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/testing/harness.h"

namespace fuzz {

// The engine, once per process; logging quiet so the fuzzer's own output stays readable.
inline engine::testing::Harness& harness() {
  static auto* h = [] {
    engine::setLogSink([](engine::LogLevel, const std::string&) {});
    return new engine::testing::Harness();
  }();
  return *h;
}

inline const std::string& scratchDir() {
  static engine::testing::TempDir* dir = new engine::testing::TempDir();
  return dir->path();
}

inline std::string writeInput(const std::string& name, const uint8_t* data, size_t size) {
  std::string path = scratchDir() + name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path;
}

inline std::string text(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz
