// tools/balance/balance.py: the table and plots from timelines, and a short real run of the seeds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/testing/harness.h"

namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The tool runs under Debian's interpreter, which has Debian's matplotlib.
int runTool(const std::string& args, const std::string& log) {
  const std::string python =
      std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
  const std::string cmd = python + " " + KORVEL_TEST_SOURCE_DIR + "/tools/balance/balance.py " +
                          args + " >" + log + " 2>&1";
  return std::system(cmd.c_str());
}

void expectPngs(const std::string& dir) {
  for (const char* name : {"area.png", "coins.png", "damage.png"}) {
    const std::string png = readFile(dir + name);
    ASSERT_GT(png.size(), 1000u) << name;
    EXPECT_EQ(png.substr(1, 3), "PNG") << name;
  }
}

const char* kHeader =
    "game_seconds,area,stage,coins,coins_earned,hero_level,mercenary_levels,tap_damage,"
    "mercenary_dps,monster_hp,diamonds,crystals,crystal_seeds,prestiges,kills,taps,"
    "crystals_earned,max_area\n";

// One row: the time, the area, the prestiges, the crystals ever received, a big number and the
// farthest area ever (the area when not given).
std::string row(int seconds, int area, int prestiges, int crystals, const std::string& big,
                int maxArea = 0) {
  std::ostringstream out;
  out << seconds << ".000," << area << ",1,5," << big << ",10,3," << big << ",0," << big << ",0,"
      << crystals << ",0," << prestiges << ",100,200," << crystals << ","
      << (maxArea ? maxArea : area) << "\n";
  return out.str();
}

TEST(BalanceTool, TableTellsTheFirstArrivalsPrestigesAndSpreadOverTheSeeds) {
  engine::testing::TempDir dir;
  // Seed 1 reaches area 51 in two hours and prestiges twice; seed 3 stops at area 30.
  const std::string huge = "1" + std::string(400, '0');  // past what a float holds
  writeFile(dir.path() + "timeline-seed-1.csv",
            std::string(kHeader) + row(60, 2, 0, 0, "7") + row(1200, 10, 0, 0, "900") +
                row(3600, 26, 0, 0, "90000") + row(6000, 50, 0, 0, huge) +
                // Area 51 reached and left by the first prestige within one minute.
                row(7200, 1, 1, 20, huge, 51) + row(9000, 51, 1, 20, huge) +
                row(9060, 1, 2, 40, huge, 51) + row(10800, 12, 2, 40, huge, 51));
  writeFile(dir.path() + "timeline-seed-3.csv", std::string(kHeader) + row(60, 2, 0, 0, "7") +
                                                    row(1800, 10, 0, 0, "800") +
                                                    row(10800, 30, 0, 0, "8000"));
  const std::string out = dir.path() + "out/";
  ASSERT_EQ(runTool("report --out " + out + " " + dir.path() + "timeline-seed-3.csv " + dir.path() +
                        "timeline-seed-1.csv",
                    dir.path() + "log"),
            0)
      << readFile(dir.path() + "log");
  const std::string table = readFile(out + "balance.md");
  EXPECT_NE(table.find("| 1 | 20 min | 1 h 00 min | 1 h 40 min | 2 h 00 min | 2 h 00 min | "
                       "2 h 31 min | 13.3 | 51 |"),
            std::string::npos)
      << table;
  EXPECT_NE(table.find("| 3 | 30 min | 3 h 00 min | — | — | — | — | 0.0 | 30 |"), std::string::npos)
      << table;
  // Medians and ranges, and how many seeds got there at all.
  EXPECT_NE(table.find("| median (range) | 25 min (20 min – 30 min) | 2 h 00 min (1 h 00 min – "
                       "3 h 00 min) | 1 h 40 min, 1/2 seeds |"),
            std::string::npos)
      << table;
  expectPngs(out);
}

TEST(BalanceTool, ABadTimelineIsRefused) {
  engine::testing::TempDir dir;
  writeFile(dir.path() + "empty.csv", kHeader);
  EXPECT_NE(
      runTool("report --out " + dir.path() + " " + dir.path() + "empty.csv", dir.path() + "log"),
      0);
  writeFile(dir.path() + "broken.csv", std::string(kHeader) + "60.000,two,1\n");
  EXPECT_NE(
      runTool("report --out " + dir.path() + " " + dir.path() + "broken.csv", dir.path() + "log"),
      0);
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "balance.md"));
}

TEST(BalanceTool, AShortRealRunOfTwoSeedsWritesItsTimelinesTableAndPlots) {
  engine::testing::TempDir dir;
  const std::string out = dir.path() + "out/";
  ASSERT_EQ(runTool("run --korvel " + std::string(KORVEL_TEST_BINARY_DIR) +
                        "/korvel --hours 0.2 --seeds 2 --out " + out,
                    dir.path() + "log"),
            0)
      << readFile(dir.path() + "log");
  for (int seed = 1; seed <= 2; ++seed) {
    std::stringstream timeline(readFile(out + "timeline-seed-" + std::to_string(seed) + ".csv"));
    int lines = 0;
    for (std::string line; std::getline(timeline, line);) ++lines;
    EXPECT_EQ(lines, 1 + 12) << "header and twelve minutes, seed " << seed;
  }
  const std::string table = readFile(out + "balance.md");
  EXPECT_NE(table.find("| 1 | "), std::string::npos) << table;
  EXPECT_NE(table.find("| 2 | "), std::string::npos) << table;
  EXPECT_NE(table.find("| median (range) |"), std::string::npos) << table;
  expectPngs(out);
}

}  // namespace
