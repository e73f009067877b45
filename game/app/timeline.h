#pragma once
// The run's progress as CSV: a header, one row per minute of game time and one at the end. Every
// field is an exact number (big numbers as decimal text; the tap shares are fractions to four
// places), so long runs can be measured and plotted.
#include <cstdio>
#include <string>
#include <vector>

#include "game/state/big_int.h"

class Timeline {
 public:
  Timeline() = default;
  Timeline(const Timeline&) = delete;
  Timeline& operator=(const Timeline&) = delete;
  ~Timeline();

  static const std::vector<std::string>& columns();
  // The fields of a row for the running game at that game time.
  std::vector<std::string> sample(double gameSeconds);

  // Creates the file and writes the header; false when it can't be written.
  bool open(const std::string& path);
  // Before every frame: the rows of the minutes that have passed.
  void update(double gameSeconds);
  // After the run: the remaining minute rows and the last row; false when a write failed.
  bool finish(double gameSeconds);

 private:
  void writeRow(double gameSeconds);
  void markTaps(double gameSeconds);

  std::FILE* file_ = nullptr;
  bool failed_ = false;
  int nextMinute_ = 1;
  double lastRowAt_ = -1.0;
  // The all-time taps at the last row, or at the start, and when.
  bool tapsMarked_ = false;
  BigInt tapsMark_;
  double tapsMarkedAt_ = 0.0;
};
