/*
 * Gives tests of the game rules a DataManager whose inputs are all known. SetUp writes the
 * parameter plists, installs the Director's services and the event sink, and only then creates the
 * instance, so whatever it reads or reports while starting already goes through the fixture. Tests
 * act through dm_ and look in events_ for the names sent to the sink. restartWith replaces the
 * instance, so a DataManager pointer copied before it must not be used afterwards. The text tables
 * are not part of SetUp: a test that needs them calls writeTextTables for its locale.
 */
#pragma once
// A DataManager on a fresh save in a temporary directory, with small parameter tables of known
// values, a set clock and a seeded random generator.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/base/value.h"
#include "engine/platform/director.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/plist.h"
#include "engine/platform/user_default.h"
#include "engine/testing/harness.h"
#include "game/state/data_manager.h"
#include "game/state/key_value.h"

namespace rules_test {

// 2024-03-01 12:00:00 UTC.
constexpr int kNow = 1709294400;

// Passive slots of every mercenary in the fixture: type and percent by slot.
constexpr int kPassiveTypes[7] = {0, 1, 2, 3, 4, 5, 6};
// Slot j holds 10 * (j + 1) percent, so slot 3 gives 40; as no two slots agree, a result shows
// which slot it came from.
constexpr int kPassivePercents[7] = {10, 20, 30, 40, 50, 60, 70};
// Relic r in the fixture: cost 10, upnum r + 1.
inline int relicUpnum(int r) {
  // Relic 0 gives 1 and relic 23, the last one written, gives 24, so no relic has an upnum of
  // zero.
  return r + 1;
}

// An output stream does not create directories, so the parents are made first; existing ones are
// accepted. The temporary stream closes at the end of its statement, so the file is complete on
// return.
inline void writeFile(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

inline void writePlist(const std::string& path, const engine::Value& root) {
  writeFile(path, engine::plist::write(root));
}

class RulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    writeParamTables();
    auto* director = engine::Director::getInstance();
    auto files = std::make_unique<engine::FileUtils>();
    files->setWritablePath(dir_.path() + "data/");
    // The fixture's tables are listed ahead of the committed assets, which stay reachable for
    // files the fixture does not write.
    files->setSearchPaths({dir_.path() + "assets/", KORVEL_TEST_SOURCE_DIR "/assets/"});
    director->setFileUtils(std::move(files));
    director->setUserDefault(std::make_unique<engine::UserDefault>(dir_.path() + "settings.xml"));
    director->setClock(std::make_unique<engine::Clock>());
    // Goes through the Director's clock, so it has to follow setClock.
    setNow(kNow);
    director->setRandom(std::make_unique<engine::Random>(12345));
    DataManager::setEventSink([this](const std::string& name) { events_.push_back(name); });
    DataManager::destroyInstance();
    dm_ = DataManager::getInstance();
    // The same state restartWith stores, so a restart does not change it.
    dm_->setTutorialState(23);
  }

  // The sink captures this fixture, so it is removed before the fixture goes away, but after the
  // instance that may still report to it. The gacha seed source is cleared for tests that set one,
  // or it would carry over into the next test.
  void TearDown() override {
    DataManager::destroyInstance();
    DataManager::setEventSink(nullptr);
    DataManager::setGachaSeedSource(nullptr);
  }

  // Takes seconds on the scale of kNow: setNow(kNow + 60) is one minute later.
  void setNow(double t) { engine::Director::getInstance()->getClock()->set(t); }

  // Writes persisted values into the save and starts the application again on it.
  void restartWith(const std::vector<keyValue>& pairs) {
    std::vector<keyValue> all = pairs;
    all.push_back({"_tutorialState", "23"});
    // The path comes from the running instance, so the write precedes its destruction. A failed
    // assertion leaves only this function: the old instance stays and the test body goes on.
    ASSERT_TRUE(DataManager::writeSaveData(dm_->getDbPath(), all));
    DataManager::destroyInstance();
    dm_ = DataManager::getInstance();
  }

  void writeParamTables() {
    using engine::Value;
    using engine::ValueMap;
    using engine::ValueVector;
    const std::string plist = dir_.path() + "assets/plist/";

    ValueVector players;
    // Types cycle through 0 to 4, so player 7 has type 2.
    for (int i = 0; i < 63; ++i) players.push_back(Value(ValueMap{{"type", Value(i % 5)}}));
    writePlist(plist + "player_params.plist", Value(players));

    ValueVector mercenaries;
    for (int m = 0; m < 5; ++m) {
      ValueVector armor;
      // Fifteen pieces over six types: types 0 to 2 occur three times, 3 to 5 twice.
      for (int a = 0; a < 15; ++a) armor.push_back(Value(ValueMap{{"type", Value(a % 6)}}));
      ValueVector passive;
      for (int j = 0; j < 7; ++j)
        passive.push_back(Value(
            ValueMap{{"type", Value(kPassiveTypes[j])}, {"percent", Value(kPassivePercents[j])}}));
      mercenaries.push_back(Value(ValueMap{{"armor", Value(armor)}, {"passive", Value(passive)}}));
    }
    writePlist(plist + "mercenary_params.plist", Value(mercenaries));

    ValueVector relics;
    // The level cap runs from 50 to 73, one value per relic, while the cost is the same for all.
    for (int r = 0; r < 24; ++r)
      relics.push_back(Value(ValueMap{
          {"cost", Value(10)}, {"upnum", Value(relicUpnum(r))}, {"maxlv", Value(50 + r)}}));
    writePlist(plist + "relic_params.plist", Value(relics));

    writePlist(plist + "mob_physics_type.plist",
               Value(ValueMap{{"mob_0_0", Value(1)}, {"boss_3", Value(4)}}));
  }

  // Text tables for one locale: strings tagged with the locale so a test sees which file was read.
  void writeTextTables(const std::string& locale) {
    using engine::Value;
    using engine::ValueMap;
    using engine::ValueVector;
    const std::string plist = dir_.path() + "assets/plist/";
    // The doubled backslash puts a backslash and an n into the table, not a line break, so
    // two_lines is one line until its reader converts it.
    ValueMap strings{
        {"hello", Value("hello " + locale)},
        {"two_lines", Value("a\\nb\\nc")},
        {"development_success_notice", Value("done " + locale)},
        {"push1", Value("come back for %s coins")},
        {"push2", Value("two days")},
        {"push3", Value("three days")},
    };
    // Names go up to type 8, beyond the types 0 to 6 that the fixture's mercenaries use.
    for (int i = 0; i < 9; ++i) {
      strings["passive_skill_name_" + std::to_string(i)] = Value("passive " + std::to_string(i));
      strings["passive_skill_detail_" + std::to_string(i)] =
          Value("+%d% (type " + std::to_string(i) + ", %d)");
    }
    for (int i = 0; i < 19; ++i)
      strings["trophie_title_" + std::to_string(i)] = Value("trophy " + std::to_string(i));
    for (int i = 0; i < 14; ++i)
      strings["player_title_" + std::to_string(i)] = Value("title " + std::to_string(i));
    for (int i = 0; i < 6; ++i)
      strings["armor_type_detail_" + std::to_string(i)] = Value("armor " + std::to_string(i));
    for (int i = 0; i < 5; ++i)
      strings["automata_name_" + std::to_string(i)] = Value("automaton " + std::to_string(i));
    writePlist(plist + "strings_" + locale + ".plist", Value(strings));

    ValueVector relics;
    // Same count and order as relic_params.plist, so index r is the same relic in both.
    for (int r = 0; r < 24; ++r)
      relics.push_back(Value(ValueMap{{"name", Value("relic " + std::to_string(r))},
                                      {"unit", Value("%")},
                                      {"detail", Value("up %d\\nper level, %d in all")}}));
    writePlist(plist + "relic_" + locale + ".plist", Value(relics));

    ValueVector skills;
    for (int s = 0; s < 10; ++s)
      skills.push_back(Value(ValueMap{{"name", Value("skill " + std::to_string(s))},
                                      {"unit", Value("s")},
                                      {"detail", Value("for %d\\nby %s")}}));
    writePlist(plist + "skill_" + locale + ".plist", Value(skills));
  }

  // Paths are joined to it without a separator, so path() must end in a slash.
  engine::testing::TempDir dir_;
  DataManager* dm_ = nullptr;
  // Nothing here empties it, so events from before a restart stay ahead of those after it.
  std::vector<std::string> events_;
};

}  // namespace rules_test
