// The --timeline CSV of a real headless run: a row per game minute, exact numbers, repeatable.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/testing/harness.h"
#include "game/app/timeline.h"
#include "game/state/big_int.h"

namespace {

// Binary mode keeps the bytes as written, so two files can be compared exactly. A file that cannot
// be opened gives an empty string, not an error.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Plain comma splitting without quoting. An empty field in the middle is kept, but one after a
// final comma is dropped, so "a,,b," gives three fields.
std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  std::string field;
  while (std::getline(in, field, ',')) fields.push_back(field);
  return fields;
}

// A seeded headless autoplay run; returns korvel's exit status.
int runKorvel(const std::string& dir, const std::string& args) {
  // The shell splits this line, so dir and args must hold no spaces that need quoting. Callers
  // compare the result only with 0, as the form of other values depends on the platform.
  const std::string cmd = std::string(KORVEL_TEST_BINARY_DIR) +
                          "/korvel --headless --skip-tutorial --autoplay --offline --data-dir " +
                          dir + " " + args + " >/dev/null 2>&1";
  return std::system(cmd.c_str());
}

bool isShare(const std::string& column) {
  return column.rfind("tap_share", 0) == 0;
}

// The field of a row under a column's name.
const std::string& field(const std::vector<std::string>& row, const std::string& column) {
  size_t f = 0;
  while (Timeline::columns()[f] != column) ++f;
  return row.at(f);
}

// The empty check is needed because a search in an empty string also finds no wrong character.
// Signs, decimal points and exponents are refused.
bool isDigits(const std::string& s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

TEST(Timeline, ARunWritesOneExactRowPerGameMinuteAndOneAtTheEnd) {
  const struct {
    const char* seconds;
    std::vector<std::string> times;
  } cases[] = {
      {"200", {"60.000", "120.000", "180.000", "200.000"}},
      // A run that ends on a minute has no second row for that moment.
      {"120", {"60.000", "120.000"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    engine::testing::TempDir dir;
    const std::string csv = dir.path() + "t.csv";
    ASSERT_EQ(runKorvel(dir.path(),
                        "--seed 4 --seconds " + std::string(c.seconds) + " --timeline " + csv),
              0);
    std::stringstream in(readFile(csv));
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    ASSERT_EQ(split(line), Timeline::columns());
    const size_t width = Timeline::columns().size();
    std::vector<std::vector<std::string>> rows;
    while (std::getline(in, line)) rows.push_back(split(line));
    ASSERT_EQ(rows.size(), c.times.size());
    for (size_t r = 0; r < rows.size(); ++r) {
      ASSERT_EQ(rows[r].size(), width) << "row " << r;
      EXPECT_EQ(rows[r][0], c.times[r]);
      for (size_t f = 1; f < width; ++f) {
        if (isShare(Timeline::columns()[f])) continue;
        EXPECT_TRUE(isDigits(rows[r][f])) << Timeline::columns()[f] << " = " << rows[r][f];
      }
    }
    // The tap shares follow from the row's own figures: at 5 taps a second, and at the taps
    // made since the row before.
    for (size_t r = 0; r < rows.size(); ++r) {
      SCOPED_TRACE(r);
      const double tap = std::stod(field(rows[r], "tap_damage"));
      const double mercenary = std::stod(field(rows[r], "mercenary_dps"));
      const double span = std::stod(rows[r][0]) - (r ? std::stod(rows[r - 1][0]) : 0.0);
      const double taps =
          std::stod(field(rows[r], "taps")) - (r ? std::stod(field(rows[r - 1], "taps")) : 0.0);
      EXPECT_NEAR(std::stod(field(rows[r], "tap_share_5")), 5 * tap / (5 * tap + mercenary), 1e-4);
      const double rate = taps / span;
      EXPECT_NEAR(std::stod(field(rows[r], "tap_share")), rate * tap / (rate * tap + mercenary),
                  1e-4);
    }
    EXPECT_GT(std::stod(field(rows.back(), "tap_share")), 0.0) << "the bot tapped";
    // What only ever grows never shrinks; the run plays.
    for (const char* column : {"coins_earned", "kills", "taps", "prestiges", "crystals_earned",
                               "max_area", "offline_coins"}) {
      size_t f = 0;
      while (Timeline::columns()[f] != column) ++f;
      for (size_t r = 1; r < rows.size(); ++r) {
        EXPECT_GE(BigInt(rows[r][f]), BigInt(rows[r - 1][f])) << column << " row " << r;
      }
    }
    EXPECT_GT(BigInt(rows.back()[4]), BigInt(0)) << "coins were earned";
    EXPECT_GT(BigInt(rows.back()[1]), BigInt(1)) << "an area was cleared";
    EXPECT_GT(BigInt(rows.back()[9]), BigInt(0)) << "a monster's hit points";
  }
}

TEST(Timeline, ASeededRunRepeatsItsTimelineAndIsNotChangedByWritingIt) {
  // Run a writes both files, b only the timeline and c only the report. Comparing a with b shows
  // that the run repeats; comparing a with c shows that the timeline does not disturb it.
  engine::testing::TempDir a, b, c;
  const std::string args = "--seed 9 --seconds 200 ";
  ASSERT_EQ(runKorvel(a.path(),
                      args + "--timeline " + a.path() + "t.csv --report " + a.path() + "r.json"),
            0);
  ASSERT_EQ(runKorvel(b.path(), args + "--timeline " + b.path() + "t.csv"), 0);
  ASSERT_EQ(runKorvel(c.path(), args + "--report " + c.path() + "r.json"), 0);
  const std::string first = readFile(a.path() + "t.csv");
  // Without this, two missing files would both read as empty and pass as equal.
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(first, readFile(b.path() + "t.csv"));
  // Wall-clock stamps aside (the device clock starts at the real time), the run with a timeline
  // is the run without.
  rapidjson::Document with, without;
  with.Parse(readFile(a.path() + "r.json").c_str());
  without.Parse(readFile(c.path() + "r.json").c_str());
  ASSERT_TRUE(with.IsObject() && without.IsObject());
  const std::set<std::string> clockKeys = {"_lastSaveTime", "_coin2xTime", "_showStoryFilesDate"};
  // Equal counts, plus each key of one found in the other, mean that neither report has a key of
  // its own.
  EXPECT_EQ(with.MemberCount(), without.MemberCount());
  for (auto it = with.MemberBegin(); it != with.MemberEnd(); ++it) {
    const std::string key = it->name.GetString();
    if (clockKeys.count(key)) continue;
    ASSERT_TRUE(without.HasMember(key.c_str())) << key;
    EXPECT_TRUE(it->value == without[key.c_str()]) << key;
  }
}

TEST(Timeline, AFileThatCannotBeWrittenFailsTheRun) {
  engine::testing::TempDir dir;
  // The folder "missing" is never created, so the file cannot be opened.
  EXPECT_NE(runKorvel(dir.path(), "--seconds 5 --timeline " + dir.path() + "missing/t.csv"), 0);
  // A directory in the way is left alone.
  EXPECT_NE(runKorvel(dir.path(), "--seconds 5 --timeline " + dir.path()), 0);
  EXPECT_TRUE(std::filesystem::is_directory(dir.path()));
}

}  // namespace
