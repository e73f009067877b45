// The korvel program end to end: a headless run leaves an encrypted save and a report.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/testing/harness.h"
#include "korvel/build_config.h"
#include "tests/state/save_fixture.h"

namespace {

int runKorvel(const std::string& args) {
  std::string cmd = std::string(KORVEL_TEST_BINARY_DIR) + "/korvel " + args + " >/dev/null 2>&1";
  return std::system(cmd.c_str());
}

std::string saveKey() {
  const char* env = std::getenv("KORVEL_SAVE_KEY");
  return env && *env ? env : korvel::build::kSaveKey;
}

TEST(KorvelRun, HeadlessRunEndsThroughTheHostAndSavesOnlyPastTheTutorial) {
  struct Case {
    const char* name;
    const char* flags;
    const char* tutorialState;  // in the file afterwards
    bool saved;
  };
  const Case cases[] = {
      {"skip tutorial", "--skip-tutorial", "23", true},
      {"in the tutorial", "", "0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::TempDir dir;
    std::string report = dir.path() + "R.json";
    ASSERT_EQ(runKorvel("--headless --seconds 70 --lang ja_JP " + std::string(c.flags) +
                        " --data-dir " + dir.path() + " --report " + report),
              0);

    std::string db = dir.path() + "data.sqlite";
    std::string head = savetest::readFile(db).substr(0, 16);
    EXPECT_NE(head, std::string("SQLite format 3\0", 16));
    savetest::RawDb raw(db, saveKey());
    EXPECT_EQ(raw.value("_tutorialState"), std::string(c.tutorialState));
    EXPECT_EQ(raw.value("_languageType"), std::string("9"));
    EXPECT_EQ(raw.value("_lastSaveTime") != std::string("0"), c.saved);

    rapidjson::Document doc;
    doc.Parse(savetest::readFile(report).c_str());
    ASSERT_TRUE(doc.IsObject());
    EXPECT_EQ(doc["frames"].GetInt64(), 4200);
    EXPECT_NEAR(doc["gameSeconds"].GetDouble(), 70.0, 1e-6);
    EXPECT_TRUE(doc.HasMember("lastServerTimeResult"));
    // Every single key of the report has its row in the save.
    for (auto it = doc.MemberBegin(); it != doc.MemberEnd(); ++it) {
      std::string key = it->name.GetString();
      if (key.front() == '_' && !it->value.IsArray()) {
        EXPECT_TRUE(raw.value(key).has_value()) << key;
      }
    }
    EXPECT_TRUE(doc["_relicLv"].IsArray());
    EXPECT_EQ(doc["_relicLv"].Size(), 24u);
  }
}

TEST(KorvelRun, BadOptionIsRefusedBeforeAnythingIsWritten) {
  engine::testing::TempDir dir;
  int rc = runKorvel("--headless --frames nope --data-dir " + dir.path());
  EXPECT_NE(rc, 0);
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "data.sqlite"));
}

}  // namespace
