// tools/balance/balance.py: the table and plots from timelines, and a short real run of the seeds.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/testing/harness.h"
#include "game/state/big_int.h"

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

// The tool's exit status (the shell's for a signal: 128 + its number).
int exitStatus(int systemResult) {
  return WIFEXITED(systemResult) ? WEXITSTATUS(systemResult) : -1;
}

// The port of the time server the tool reported in its log, or 0.
int serverPort(const std::string& log) {
  const std::string mark = "time server on http://127.0.0.1:";
  const size_t at = log.find(mark);
  return at == std::string::npos ? 0 : std::atoi(log.c_str() + at + mark.size());
}

// Whether something still listens on the loopback port.
bool listening(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool connected = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  close(fd);
  return connected;
}

// A stand-in for korvel: a shell script that notes its arguments, then runs `body`.
std::string fakeKorvel(const std::string& dir, const std::string& body) {
  const std::string path = dir + "fake-korvel";
  writeFile(path, "#!/bin/sh\necho \"$@\" >>" + dir + "args\n" + body + "\n");
  chmod(path.c_str(), 0755);
  return path;
}

std::string timeServer() {
  return std::string(KORVEL_TEST_BINARY_DIR) + "/korvel-timeserver";
}

void expectPngs(const std::string& dir) {
  for (const char* name : {"area.png", "coins.png", "damage.png", "tap_share.png"}) {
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

// The lines of a file.
int lineCount(const std::string& path) {
  std::stringstream text(readFile(path));
  int lines = 0;
  for (std::string line; std::getline(text, line);) ++lines;
  return lines;
}

// A short real run in both modes (the default): each mode's timelines, reports, table and plots
// in its own folder, told apart by what only the time server makes possible, and both tables in
// one balance.md.
TEST(BalanceTool, AShortRealRunPlaysBothModesSideBySide) {
  engine::testing::TempDir dir;
  const std::string out = dir.path() + "out/";
  ASSERT_EQ(runTool("run --korvel " + std::string(KORVEL_TEST_BINARY_DIR) +
                        "/korvel --profile steady --hours 0.2 --seeds 2 --out " + out,
                    dir.path() + "log"),
            0)
      << readFile(dir.path() + "log");
  for (const std::string mode : {"online", "offline"}) {
    SCOPED_TRACE(mode);
    const bool online = mode == "online";
    const std::string sub = out + mode + "/";
    for (int seed = 1; seed <= 2; ++seed) {
      EXPECT_EQ(lineCount(sub + "timeline-seed-" + std::to_string(seed) + ".csv"), 1 + 12)
          << "header and twelve minutes, seed " << seed;
      // The login bonus needs the server's word on the clock; every run starts on one day.
      const std::string report = readFile(sub + "seed-" + std::to_string(seed) + "/report.json");
      EXPECT_NE(report.find(online ? "\"_dailyLoginNum\": 1" : "\"_dailyLoginNum\": 0"),
                std::string::npos)
          << report;
      EXPECT_NE(report.find(online ? "\"_loginBonusDate\": 20260601" : "\"_loginBonusDate\": 0"),
                std::string::npos)
          << report;
    }
    EXPECT_NE(readFile(sub + "balance.md").find("Mode: " + mode + " ("), std::string::npos);
    expectPngs(sub);
  }
  const std::string table = readFile(out + "balance.md");
  const size_t online = table.find("## Steady, online\n\nProfile: steady (");
  const size_t offline = table.find("## Steady, offline\n\nProfile: steady (");
  ASSERT_NE(online, std::string::npos) << table;
  ASSERT_NE(offline, std::string::npos) << table;
  for (const size_t from : {online, offline}) {
    const size_t row = table.find("| 2 | ", from);
    EXPECT_NE(row, std::string::npos) << table;
    EXPECT_NE(table.find("| median (range) |", row), std::string::npos) << table;
  }
  EXPECT_NE(table.find("`offline/area.png`"), std::string::npos) << table;
  const std::string log = readFile(dir.path() + "log");
  ASSERT_NE(serverPort(log), 0) << log;
  EXPECT_FALSE(listening(serverPort(log))) << "the time server outlived the run";
}

// One mode writes straight into the output folder; offline starts no time server.
TEST(BalanceTool, OneModeWritesIntoTheOutputFolder) {
  engine::testing::TempDir dir;
  const std::string out = dir.path() + "out/";
  ASSERT_EQ(
      runTool("run --korvel " + std::string(KORVEL_TEST_BINARY_DIR) +
                  "/korvel --profile steady --hours 0.1 --seeds 1 --mode offline --out " + out,
              dir.path() + "log"),
      0)
      << readFile(dir.path() + "log");
  EXPECT_EQ(lineCount(out + "timeline-seed-1.csv"), 1 + 6);
  const std::string table = readFile(out + "balance.md");
  EXPECT_NE(table.find("Mode: offline ("), std::string::npos) << table;
  EXPECT_EQ(table.find("## "), std::string::npos) << table;
  expectPngs(out);
  EXPECT_EQ(serverPort(readFile(dir.path() + "log")), 0);
  EXPECT_FALSE(std::filesystem::exists(out + "offline"));
}

// Whichever way a run ends, the time server goes with it: runs that fail, and a SIGTERM while
// the runs play (which also ends the runs).
TEST(BalanceTool, TheTimeServerStopsWhenTheRunsFailOrTheToolIsStopped) {
  engine::testing::TempDir dir;
  const std::string korvel = fakeKorvel(dir.path(), "exit 3");
  EXPECT_EQ(exitStatus(runTool("run --korvel " + korvel + " --timeserver " + timeServer() +
                                   " --profile steady --hours 0.1 --seeds 2 --mode online --out " +
                                   dir.path() + "out",
                               dir.path() + "log")),
            1);
  std::string log = readFile(dir.path() + "log");
  const int port = serverPort(log);
  ASSERT_NE(port, 0) << log;
  EXPECT_NE(log.find("run s1 failed"), std::string::npos) << log;
  EXPECT_FALSE(listening(port));
  // Every run was pointed at that server.
  const std::string args = readFile(dir.path() + "args");
  EXPECT_NE(args.find("--server http://127.0.0.1:" + std::to_string(port) + " "), std::string::npos)
      << args;
  EXPECT_EQ(args.find("--offline"), std::string::npos) << args;

  engine::testing::TempDir dir2;
  const std::string sleeper =
      fakeKorvel(dir2.path(), "echo $$ >>" + dir2.path() + "pids; exec sleep 60");
  const std::string python =
      std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
  // Started in the background, stopped once all eight runs (both profiles, both modes, two seeds)
  // are under way.
  const std::string script =
      python + " " + KORVEL_TEST_SOURCE_DIR + "/tools/balance/balance.py run --korvel " + sleeper +
      " --timeserver " + timeServer() + " --hours 1 --seeds 2 --out " + dir2.path() + "out >" +
      dir2.path() + "log 2>&1 & tool=$!; for i in $(seq 200); do [ \"$(wc -l <" + dir2.path() +
      "pids 2>/dev/null)\" = 8 ] && break; sleep 0.05; done; kill -TERM $tool; wait $tool";
  EXPECT_EQ(exitStatus(std::system(script.c_str())), 130) << readFile(dir2.path() + "log");
  log = readFile(dir2.path() + "log");
  ASSERT_NE(serverPort(log), 0) << log;
  EXPECT_FALSE(listening(serverPort(log)));
  std::stringstream pids(readFile(dir2.path() + "pids"));
  int runs = 0;
  for (int pid; pids >> pid; ++runs) EXPECT_NE(kill(pid, 0), 0) << "run " << pid << " still plays";
  EXPECT_EQ(runs, 8) << "two seeds in each profile and mode";
  // The sessions' own time servers went too.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir2.path() + "out")) {
    if (entry.path().extension() != ".timeserver") continue;
    const std::string said = readFile(entry.path().string());
    const std::string mark = "listening on ";
    const size_t at = said.find(mark);
    if (at != std::string::npos)
      EXPECT_FALSE(listening(std::atoi(said.c_str() + at + mark.size()))) << entry.path();
  }
}

TEST(BalanceTool, ATimeServerThatDoesNotStartStopsTheToolBeforeAnyRun) {
  engine::testing::TempDir dir;
  const std::string korvel = fakeKorvel(dir.path(), "exit 0");
  EXPECT_NE(runTool("run --korvel " + korvel + " --timeserver /bin/false --seeds 1 --out " +
                        dir.path() + "out",
                    dir.path() + "log"),
            0);
  EXPECT_NE(readFile(dir.path() + "log").find("the time server did not start"), std::string::npos)
      << readFile(dir.path() + "log");
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "args")) << "a run started";
}

// The rows of a CSV file under its header's names.
std::vector<std::map<std::string, std::string>> readCsv(const std::string& path) {
  std::stringstream text(readFile(path));
  std::vector<std::map<std::string, std::string>> rows;
  std::vector<std::string> names;
  for (std::string line; std::getline(text, line);) {
    std::vector<std::string> fields;
    std::stringstream split(line);
    for (std::string f; std::getline(split, f, ',');) fields.push_back(f);
    if (names.empty()) {
      names = fields;
      continue;
    }
    std::map<std::string, std::string> row;
    for (size_t i = 0; i < names.size() && i < fields.size(); ++i) row[names[i]] = fields[i];
    rows.push_back(row);
  }
  return rows;
}

// Two short sessions on one save, an hour apart: the second start finds the game closed for 54
// minutes, and online the sleeping pig pays the offline earnings of the game's rules (offline
// the pig waits for a server's word on the clock, so nothing is paid). The joined timeline tells
// time played from calendar time.
TEST(BalanceTool, SessionsOnOneSavePayOfflineEarningsOnTheNextStart) {
  engine::testing::TempDir dir;
  const std::string out = dir.path() + "out/";
  ASSERT_EQ(runTool("run --korvel " + std::string(KORVEL_TEST_BINARY_DIR) +
                        "/korvel --profile sessions --hours 0.2 --session-minutes 6 "
                        "--every-hours 1 --seeds 1 --out " +
                        out,
                    dir.path() + "log"),
            0)
      << readFile(dir.path() + "log");
  for (const std::string mode : {"online", "offline"}) {
    SCOPED_TRACE(mode);
    const std::string sub = out + mode + "/";
    EXPECT_TRUE(std::filesystem::exists(sub + "seed-1/session-001.csv"));
    EXPECT_TRUE(std::filesystem::exists(sub + "seed-1/session-002.csv"));
    EXPECT_FALSE(std::filesystem::exists(sub + "seed-1/session-003.csv"));
    const auto rows = readCsv(sub + "timeline-seed-1.csv");
    ASSERT_EQ(rows.size(), 12u) << "six minutes of each session";
    const auto& lastOfFirst = rows[5];
    const auto& firstOfSecond = rows[6];
    EXPECT_EQ(lastOfFirst.at("game_seconds"), "360.000");
    EXPECT_EQ(lastOfFirst.at("calendar_seconds"), "360.000");
    EXPECT_EQ(firstOfSecond.at("game_seconds"), "420.000");
    EXPECT_EQ(firstOfSecond.at("calendar_seconds"), "3660.000");
    EXPECT_EQ(lastOfFirst.at("offline_coins"), "0") << "nothing to pay on the first start";
    const BigInt paid(rows.back().at("offline_coins"));
    if (mode == "online") {
      EXPECT_GT(paid, BigInt(0)) << "the second start paid the time away";
      // Paid at the start, and counted among the coins earned.
      EXPECT_EQ(BigInt(firstOfSecond.at("offline_coins")), paid);
      EXPECT_GE(BigInt(firstOfSecond.at("coins_earned")) - BigInt(lastOfFirst.at("coins_earned")),
                paid);
    } else {
      EXPECT_EQ(paid, BigInt(0));
    }
    // The one save went on: its play went on from where the first session left it.
    EXPECT_GE(std::stoi(firstOfSecond.at("max_area")), std::stoi(lastOfFirst.at("max_area")));
    const std::string table = readFile(sub + "balance.md");
    EXPECT_NE(table.find("Profile: sessions (a session of 6 game minutes every 1 hours"),
              std::string::npos)
        << table;
    EXPECT_NE(table.find("| seed | area 51 | played |"), std::string::npos) << table;
    expectPngs(sub);
  }
}

}  // namespace
