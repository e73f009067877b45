// A seeded autoplay run of the real program repeats itself exactly and plays the game.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdlib>
#include <fstream>
#include <set>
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

// Runs `korvel` headless with a fresh data directory; the parsed report.
bool runAutoplay(const std::string& extra, rapidjson::Document& report, int seconds = 60) {
  engine::testing::TempDir dir;
  const std::string path = dir.path() + "R.json";
  const std::string cmd = std::string(KORVEL_TEST_BINARY_DIR) +
                          "/korvel --headless --skip-tutorial --autoplay --seed 1 --seconds " +
                          std::to_string(seconds) + " --offline --data-dir " + dir.path() +
                          " --report " + path + " " + extra + " >/dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) return false;
  report.Parse(readFile(path).c_str());
  return report.IsObject();
}

// Report values are numbers, or decimal texts when they outgrow 64 bits.
long long asNumber(const rapidjson::Value& v) {
  if (v.IsInt64()) return v.GetInt64();
  if (v.IsString()) return std::atoll(v.GetString());
  return -1;
}

// Wall-clock stamps: the device clock starts at the real time (the 2x-coin end is one once the bot
// has watched its video; a story's date once a help page has played).
const std::set<std::string> kClockKeys = {"_lastSaveTime", "_coin2xTime", "_showStoryFilesDate"};

void expectSameReports(const rapidjson::Document& first, const rapidjson::Document& second) {
  for (auto it = first.MemberBegin(); it != first.MemberEnd(); ++it) {
    const std::string key = it->name.GetString();
    if (kClockKeys.count(key)) continue;
    ASSERT_TRUE(second.HasMember(key.c_str())) << key;
    EXPECT_TRUE(it->value == second[key.c_str()]) << key;
  }
  EXPECT_EQ(first.MemberCount(), second.MemberCount());
}

TEST(AutoplayGolden, SixtySecondsOfSeededAutoplayGiveTheSameReportEveryTime) {
  rapidjson::Document first, second;
  ASSERT_TRUE(runAutoplay("", first));
  ASSERT_TRUE(runAutoplay("", second));
  expectSameReports(first, second);
  // The bot tapped about five times a second once the battle began.
  const long long taps = asNumber(first["_totalTapNum"]);
  EXPECT_GT(taps, 5 * 45);
  EXPECT_LT(taps, 5 * 60 + 2);
  // Taps reached monsters: kills, and coins picked up and credited.
  EXPECT_GT(asNumber(first["_zakoKillNum"]), 0);
  EXPECT_GT(asNumber(first["_totalCoin"]), 0);
}

// The seed reaches the avatar draw too: a drawn avatar brings its own hero body, so a draw
// left to chance sent two runs of one seed apart from the first draw on.
TEST(AutoplayGolden, SeededRunsThroughAnAvatarDrawRepeatThemselves) {
  rapidjson::Document first, second;
  ASSERT_TRUE(runAutoplay("", first, 900));
  ASSERT_TRUE(runAutoplay("", second, 900));
  int drawn = 0;
  for (const auto& owned : first["_hasPlayerAvatar"].GetArray()) drawn += owned.GetInt();
  ASSERT_GT(drawn, 0) << "the bot drew no avatar, so this run shows nothing";
  expectSameReports(first, second);
}

}  // namespace
