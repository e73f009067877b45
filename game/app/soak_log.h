#pragma once
// For long runs: one line per game hour with the running scene's node count and the process's
// resident memory, so a leak shows as a rising column (`./dev soak`).
#include <cstdio>
#include <string>

class SoakLog {
 public:
  // False when `path` can't be written.
  bool open(const std::string& path);
  ~SoakLog();
  // Called every frame with the game time so far; writes a line at each whole game hour.
  void update(double gameSeconds);

  static constexpr double kEverySeconds = 3600.0;

 private:
  FILE* file_ = nullptr;
  long next_ = 1;
};
