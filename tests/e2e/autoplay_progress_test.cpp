// Half an hour of seeded autoplay of the real program keeps moving on, offline and against the
// real time server: no window or state holds the bot still (a window left open stops the field
// taps and every purchase).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/testing/harness.h"
#include "tests/timeserver/timeserver_process.h"

namespace {

// Game seconds, the field taps so far and the furthest area reached (a prestige starts the area
// over) of each row.
struct Row {
  double seconds = 0.0;
  long taps = 0;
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
  auto fieldsOf = [](const std::string& text) {
    std::vector<std::string> fields;
    std::stringstream split(text);
    for (std::string field; std::getline(split, field, ',');) fields.push_back(field);
    return fields;
  };
  std::getline(in, line);
  const std::vector<std::string> header = fieldsOf(line);
  auto column = [&header](const char* name) {
    return static_cast<size_t>(std::find(header.begin(), header.end(), name) - header.begin());
  };
  const size_t taps = column("taps");
  const size_t maxArea = column("max_area");
  while (std::getline(in, line)) {
    const std::vector<std::string> fields = fieldsOf(line);
    if (fields.size() != header.size() || taps >= fields.size() || maxArea >= fields.size()) break;
    rows.push_back({std::atof(fields[0].c_str()), std::atol(fields[taps].c_str()),
                    std::atoi(fields[maxArea].c_str())});
  }
  return rows;
}

const Row* rowAt(const std::vector<Row>& rows, double seconds) {
  const Row* found = nullptr;
  for (const Row& row : rows)
    if (row.seconds <= seconds) found = &row;
  return found;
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

TEST(AutoplayProgress, HalfAnHourAgainstTheTimeServerKeepsReachingNewAreas) {
  // With a server the video offers and free rewards are on: the bot once stood at the first area
  // for good behind a shop offer left on the hidden shop, which took every touch.
  korvel::testing::TimeServerProcess server;
  ASSERT_GT(server.port(), 0) << server.output();
  const std::vector<Row> rows = runAndReadTimeline("--seed 1 --server " + server.baseUrl());
  ASSERT_GE(rows.size(), 30u);
  EXPECT_GT(maxAreaAt(rows, 1800), 10);
  EXPECT_GT(maxAreaAt(rows, 1800), maxAreaAt(rows, 900));
  // The field taps still land in the second quarter hour (five a second are sent).
  const Row* half = rowAt(rows, 900);
  const Row* end = rowAt(rows, 1800);
  ASSERT_TRUE(half && end);
  EXPECT_GT(end->taps - half->taps, 900 * 5 / 2);
}

}  // namespace
