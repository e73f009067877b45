// Half an hour of seeded autoplay of the real program keeps moving on: no window or state holds
// the bot still (a window left open stops the field taps and every purchase).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/testing/harness.h"

namespace {

// Game seconds and the furthest area reached (a prestige starts the area over) of each row.
struct Row {
  double seconds = 0.0;
  int maxArea = 0;
};

std::vector<Row> runAndReadTimeline(const std::string& args) {
  engine::testing::TempDir dir;
  const std::string csv = dir.path() + "t.csv";
  const std::string cmd = std::string(KORVEL_TEST_BINARY_DIR) +
                          "/korvel --headless --skip-tutorial --autoplay --seconds 1800 " + args +
                          " --data-dir " + dir.path() + " --timeline " + csv + " >/dev/null 2>&1";
  std::vector<Row> rows;
  if (std::system(cmd.c_str()) != 0) return rows;
  std::ifstream in(csv);
  std::string line;
  std::getline(in, line);  // the header: game_seconds,...,max_area
  while (std::getline(in, line)) {
    const size_t last = line.rfind(',');
    if (last == std::string::npos) break;
    rows.push_back({std::atof(line.c_str()), std::atoi(line.c_str() + last + 1)});
  }
  return rows;
}

int maxAreaAt(const std::vector<Row>& rows, double seconds) {
  int area = 0;
  for (const Row& row : rows)
    if (row.seconds <= seconds) area = row.maxArea;
  return area;
}

TEST(AutoplayProgress, HalfAnHourOfSeededAutoplayKeepsReachingNewAreas) {
  // Offline, every server check fails and its warning comes up (the bot once stood for good
  // behind the equipment window, retrying a development the warning refused each time).
  const std::vector<Row> rows = runAndReadTimeline("--seed 1 --offline");
  ASSERT_GE(rows.size(), 30u);
  EXPECT_GT(maxAreaAt(rows, 1800), 10);
  // Still climbing in the second quarter of an hour, not stopped early.
  EXPECT_GT(maxAreaAt(rows, 1800), maxAreaAt(rows, 900));
}

}  // namespace
