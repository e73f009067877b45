#include "game/app/report.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "engine/platform/director.h"
#include "engine/testing/harness.h"
#include "game/app/command_line.h"
#include "game/state/data_manager.h"

namespace {

TEST(Report, GroupsFamiliesAndKeepsNumbersExact) {
  // The number in a key decides the place in its array, not the order of arrival: _relicLv_1 comes
  // first here, yet 2 must land at index 0 and 4 at index 1. Two numbers make nested arrays, so
  // _hiddenChara_1_0 is read back as [1][0].
  const std::vector<keyValue> pairs = {
      {"_testGDensity", "0.3"},  {"_coin", "123456789012345678901234567890"},
      {"_relicLv_1", "4"},       {"_relicLv_0", "2"},
      {"_skillLvs_0", "1"},      {"_zakoHps500_500", "77"},
      {"_zakoHps500_1000", "0"}, {"_hiddenChara_0_0", "1"},
      {"_hiddenChara_0_1", "0"}, {"_hiddenChara_1_0", "1"},
      {"_skillLvs_0", "1"},  // the same pair a second time: one entry
      {"_note", "not a number"},
  };
  // Filled by position, so the order must follow the fields of RunFigures. The last five values
  // all differ, which makes two swapped counts show up below.
  RunFigures figures{120, 2.0, 1, 3, 2, 7, 4, 5, 6};
  const std::string text = buildReportJson(pairs, figures);
  rapidjson::Document doc;
  ASSERT_FALSE(doc.Parse(text.c_str()).HasParseError()) << text;

  EXPECT_DOUBLE_EQ(doc["_testGDensity"].GetDouble(), 0.3);
  // A number too large for any machine type stays exact in the text.
  EXPECT_NE(text.find("\"_coin\": 123456789012345678901234567890"), std::string::npos) << text;
  ASSERT_TRUE(doc["_relicLv"].IsArray());
  EXPECT_EQ(doc["_relicLv"][0].GetInt(), 2);
  EXPECT_EQ(doc["_relicLv"][1].GetInt(), 4);
  EXPECT_EQ(doc["_skillLvs"].Size(), 1u);
  // The suffixes 500 and 1000 are not used as indexes: they become elements 0 and 1, with no
  // padding between.
  EXPECT_EQ(doc["_zakoHps500"].Size(), 2u);
  EXPECT_EQ(doc["_zakoHps500"][0].GetInt(), 77);
  ASSERT_TRUE(doc["_hiddenChara"][0].IsArray());
  EXPECT_EQ(doc["_hiddenChara"][0].Size(), 2u);
  EXPECT_EQ(doc["_hiddenChara"][1][0].GetInt(), 1);
  EXPECT_STREQ(doc["_note"].GetString(), "not a number");
  EXPECT_EQ(doc["frames"].GetInt64(), 120);
  EXPECT_DOUBLE_EQ(doc["gameSeconds"].GetDouble(), 2.0);
  EXPECT_EQ(doc["lastServerTimeResult"].GetInt(), 1);
  EXPECT_EQ(doc["feversEntered"].GetInt(), 3);
  const std::pair<const char*, int> collected[] = {{"relicsOwned", 2},
                                                   {"achievementsCollected", 7},
                                                   {"loginBonusesReceived", 4},
                                                   {"developmentsCompleted", 5},
                                                   {"gachaDraws", 6}};
  for (const auto& [key, value] : collected) EXPECT_EQ(doc[key].GetInt(), value) << key;
}

// The counts are read from the game state as a player collected them: relics owned (not their
// levels), goals collected over all achievements, and only the avatars the gacha gave.
TEST(Report, RunFiguresCountWhatThePlayerCollected) {
  engine::testing::Harness harness;
  DataManager::destroyInstance();
  auto* data = DataManager::getInstance();
  data->setRelicLv(3, 5);
  // The levels add up to 6, but the expected count is 2, one for each relic.
  data->setRelicLv(20, 1);
  data->setAchievementLv(0, 2);
  data->setAchievementLv(7, 1);
  // Goals are summed over the achievements: 2 + 1 + 5 = 8.
  data->setAchievementLv(18, 5);
  data->setDailyLoginNum(3);
  data->setAvatar(4, 0, true);  // found, not drawn
  data->getAvatarGacha();
  data->getAvatarGacha();
  // Each success needs a started development in its slot. Two player upgrades and one mercenary
  // upgrade give the expected 3.
  for (int i = 0; i < 2; ++i) {
    data->startDevelopmentPlayer(0);
    data->successPlayerUpgrade();
  }
  data->startDevelopmentMercenary(1);
  data->successMercenaryUpgrade();
  data->successMercenaryUpgrade();  // an empty slot completes nothing

  const RunFigures figures = gatherRunFigures();
  EXPECT_EQ(figures.relicsOwned, 2);
  EXPECT_EQ(figures.achievementsCollected, 8);
  EXPECT_EQ(figures.loginBonusesReceived, 3);
  EXPECT_EQ(figures.developmentsCompleted, 3);
  EXPECT_EQ(figures.gachaDraws, 2);
  DataManager::destroyInstance();
}

TEST(CommandLine, ParsesOptionsAndRejectsBadOnes) {
  CommandLine cl;
  std::string error;
  ASSERT_TRUE(cl.parse(
      {"--headless", "--seconds", "70", "--data-dir=/tmp/x", "--seed", "1", "--clock-offset",
       "-400", "--lang", "zh_TW", "--skip-tutorial", "--timeline", "t.csv", "--autoplay-rate=2.5"},
      error))
      << error;
  EXPECT_TRUE(cl.headless);
  EXPECT_DOUBLE_EQ(cl.seconds, 70.0);
  EXPECT_EQ(cl.dataDir, "/tmp/x");
  EXPECT_EQ(cl.seed.value(), 1u);
  EXPECT_DOUBLE_EQ(cl.clockOffset, -400.0);
  EXPECT_EQ(cl.lang, "zh_TW");
  EXPECT_TRUE(cl.skipTutorial);
  EXPECT_EQ(cl.timelinePath, "t.csv");
  EXPECT_DOUBLE_EQ(cl.autoplayRate, 2.5);
  EXPECT_DOUBLE_EQ(CommandLine().autoplayRate, 5.0);

  const std::vector<std::vector<std::string>> bad = {{"--seconds"},
                                                     {"--seconds", "abc"},
                                                     {"--frames", "-1"},
                                                     {"--nope"},
                                                     {"--seed", "-3"},
                                                     {"--headless=1"},
                                                     {"--autoplay-rate", "0"},
                                                     {"--autoplay-rate", "fast"},
                                                     {"--timeline", ""}};
  for (const auto& args : bad) {
    CommandLine c;
    EXPECT_FALSE(c.parse(args, error)) << args[0];
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
