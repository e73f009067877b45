// The tutorial, help and story scripts: every catalogue entry in every locale, in the form the
// story player reads, the same scene in every language, and figures the art holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/assets/text_assets.h"

namespace {

using engine::Value;
using textassets::kLocales;

// The fixed catalogue of the story book, in order.
std::vector<std::string> catalogue() {
  std::vector<std::string> names;
  char buf[64];
  for (int i = 0; i < 8; ++i) {
    // "%%s" comes out as "%s", so only the number is filled in here: i = 3 gives
    // "_tutorial_03_%s.plist", and withLocale() fills in the rest.
    snprintf(buf, sizeof buf, "_tutorial_%02d_%%s.plist", i);
    names.push_back(buf);
  }
  for (int i = 0; i < 13; ++i) {
    snprintf(buf, sizeof buf, "_help_%02d_%%s.plist", i);
    names.push_back(buf);
  }
  names.push_back("_risutora_%s.plist");
  for (int a : {11, 21, 26, 31, 41, 51})
    names.push_back("_story_bg_0_" + std::to_string(a) + "_%s.plist");
  for (int bg = 1; bg <= 13; ++bg)
    names.push_back("_story_bg_" + std::to_string(bg) + "_11_%s.plist");
  names.push_back("_story_bg_13_51_%s.plist");
  for (int a : {101, 201, 301, 401, 501, 601})
    names.push_back("_story_" + std::to_string(a) + "_%s.plist");
  return names;
}

std::string withLocale(const std::string& pattern, const std::string& locale) {
  std::string name = pattern;
  // The pattern must contain "%s": without it find() returns npos and replace() throws
  // std::out_of_range.
  name.replace(name.find("%s"), 2, locale);
  return name;
}

bool loadScene(const std::string& pattern, const std::string& locale, Value& out,
               std::string& error) {
  return textassets::readPlist(textassets::sourceAsset("story/" + withLocale(pattern, locale)), out,
                               error);
}

enum class Kind { Int, String };
// The complete list of keys a step may hold, with the type each needs. A key added to the scripts
// has to be added here too, or the step test rejects it as unknown.
const std::map<std::string, Kind>& stepKeys() {
  static const std::map<std::string, Kind> keys = {
      {"color_r", Kind::Int},    {"color_g", Kind::Int},      {"color_b", Kind::Int},
      {"text", Kind::String},    {"name", Kind::String},      {"r_chara", Kind::String},
      {"r_look", Kind::String},  {"r_emotion", Kind::String}, {"r_shade", Kind::Int},
      {"l_chara", Kind::String}, {"l_look", Kind::String},    {"l_emotion", Kind::String},
      {"l_shade", Kind::Int},    {"balloon", Kind::Int},      {"line", Kind::Int}};
  return keys;
}
// The keys whose values name pictures; the last test looks these up in the manifest.
const char* const kFrameKeys[] = {"r_chara", "r_look", "r_emotion",
                                  "l_chara", "l_look", "l_emotion"};

TEST(StoryScripts, EveryCatalogueEntryReadsInEveryLocale) {
  const auto names = catalogue();
  // 8 tutorials, 13 help pages, "_risutora", 6 scenes of background 0, 13 of backgrounds 1 to 13,
  // one more of background 13 and 6 numbered stories make 48.
  ASSERT_EQ(names.size(), 48u);
  for (const std::string& pattern : names) {
    for (const char* locale : kLocales) {
      const std::string where = withLocale(pattern, locale);
      Value root;
      std::string error;
      // The checks that later lines depend on are ASSERTs, which end the test at once: at() would
      // throw on a missing key. The others are EXPECTs, so one run can report several bad scripts.
      ASSERT_TRUE(loadScene(pattern, locale, root, error)) << error;
      ASSERT_EQ(root.getType(), Value::Type::Map) << where;
      const auto& map = root.asValueMap();
      ASSERT_TRUE(map.count("title")) << where;
      EXPECT_EQ(map.at("title").getType(), Value::Type::String) << where;
      EXPECT_FALSE(map.at("title").asString().empty()) << where;
      ASSERT_TRUE(map.count("scenario")) << where;
      ASSERT_EQ(map.at("scenario").getType(), Value::Type::Vector) << where;
      EXPECT_FALSE(map.at("scenario").asValueVector().empty()) << where;
    }
  }
}

TEST(StoryScripts, StepsUseOnlyTheKeysAndTypesThePlayerReads) {
  for (const std::string& pattern : catalogue()) {
    for (const char* locale : kLocales) {
      const std::string where = withLocale(pattern, locale);
      Value root;
      std::string error;
      ASSERT_TRUE(loadScene(pattern, locale, root, error)) << error;
      // Relies on the layout that the previous test checks; at() throws if "scenario" is absent,
      // which fails this test as well.
      const auto& steps = root.asValueMap().at("scenario").asValueVector();
      for (size_t i = 0; i < steps.size(); ++i) {
        const std::string at = where + " step " + std::to_string(i);
        ASSERT_EQ(steps[i].getType(), Value::Type::Map) << at;
        const auto& step = steps[i].asValueMap();
        for (const auto& [key, value] : step) {
          auto known = stepKeys().find(key);
          // Fatal because the next check dereferences known, which must not be the end iterator.
          ASSERT_NE(known, stepKeys().end()) << at << " has unknown key " << key;
          EXPECT_EQ(value.getType(),
                    known->second == Kind::Int ? Value::Type::Int : Value::Type::String)
              << at << " " << key;
        }
        // A tint needs all three channels, each a byte.
        const int channels =
            static_cast<int>(step.count("color_r") + step.count("color_g") + step.count("color_b"));
        // Each count is 0 or 1, so a sum of 1 or 2 means that some channels are given and others
        // are left out.
        EXPECT_TRUE(channels == 0 || channels == 3) << at << " has a partial tint";
        for (const char* c : {"color_r", "color_g", "color_b"})
          if (step.count(c)) {
            EXPECT_GE(step.at(c).asInt(), 0) << at;
            EXPECT_LE(step.at(c).asInt(), 255) << at;
          }
        for (const char* flag : {"r_shade", "l_shade", "balloon", "line"})
          if (step.count(flag)) {
            EXPECT_TRUE(step.at(flag).asInt() == 0 || step.at(flag).asInt() == 1)
                << at << " " << flag;
          }
        // A spoken line has a speaker.
        if (step.count("text")) {
          // Only the presence of the key is required, not a non-empty name, and a name without
          // text is allowed.
          EXPECT_TRUE(step.count("name")) << at;
        }
      }
    }
  }
}

// The same scene in every language: same steps, same figures; only the words change.
TEST(StoryScripts, EveryLocalePlaysTheSameScene) {
  for (const std::string& pattern : catalogue()) {
    // The English script is the reference that each locale is compared with.
    Value english;
    std::string error;
    ASSERT_TRUE(loadScene(pattern, "en", english, error)) << error;
    const auto& enSteps = english.asValueMap().at("scenario").asValueVector();
    for (const char* locale : kLocales) {
      Value other;
      ASSERT_TRUE(loadScene(pattern, locale, other, error)) << error;
      const auto& steps = other.asValueMap().at("scenario").asValueVector();
      // Fatal because the loop below indexes enSteps with positions taken from steps.
      ASSERT_EQ(steps.size(), enSteps.size()) << withLocale(pattern, locale);
      for (size_t i = 0; i < steps.size(); ++i) {
        // Reduces a step to what must not vary by language. Comparing whole maps catches a key
        // present in only one locale as well as a differing value, such as another "r_look" or
        // "balloon".
        auto shape = [](const Value& step) {
          std::map<std::string, std::string> out;
          for (const auto& [k, v] : step.asValueMap())
            if (k != "text" && k != "name") out[k] = v.asString();
          return out;
        };
        EXPECT_EQ(shape(steps[i]), shape(enSteps[i]))
            << withLocale(pattern, locale) << " step " << i;
      }
    }
  }
}

// Nothing else lies in the story folder: a stray or misnamed file would never be played.
TEST(StoryScripts, TheStoryFolderHoldsOnlyCatalogueEntries) {
  // Both sets hold bare file names and are compared in both directions, so a misnamed script is
  // reported twice: once as stray under its wrong name and once as missing under the right one.
  std::set<std::string> expected;
  for (const std::string& pattern : catalogue())
    for (const char* locale : kLocales) expected.insert(withLocale(pattern, locale));
  std::set<std::string> present;
  // directory_iterator doesn't descend, so a subfolder counts as one stray entry under its own
  // name.
  for (const auto& entry : std::filesystem::directory_iterator(textassets::sourceAsset("story")))
    present.insert(entry.path().filename().string());
  for (const std::string& name : present)
    EXPECT_TRUE(expected.count(name)) << "stray story file " << name;
  for (const std::string& name : expected)
    EXPECT_TRUE(present.count(name)) << "missing story file " << name;
}

// Figures named by the scripts must be frames of the generated art (its manifest lists
// "atlas<TAB>frame" per line).
TEST(StoryScripts, FiguresAreFramesOfTheArt) {
  std::ifstream manifest(std::string(KORVEL_TEST_ASSETS_DIR) + "/manifest.txt");
  // Without generated art there is nothing to compare with, so the test is skipped, not failed.
  if (!manifest) GTEST_SKIP() << "no manifest.txt in " << KORVEL_TEST_ASSETS_DIR;
  std::set<std::string> frames;
  for (std::string line; std::getline(manifest, line);) {
    auto tab = line.find('\t');
    // Keeps the part after the tab, whichever atlas it belongs to, so a figure may come from any
    // of them. A line without a tab is taken whole.
    frames.insert(tab == std::string::npos ? line : line.substr(tab + 1));
  }
  std::set<std::string> named;
  for (const std::string& pattern : catalogue()) {
    Value root;
    std::string error;
    // English alone is enough here, since EveryLocalePlaysTheSameScene holds the figure keys of
    // the other locales equal to it.
    ASSERT_TRUE(loadScene(pattern, "en", root, error)) << error;
    for (const Value& step : root.asValueMap().at("scenario").asValueVector())
      for (const char* key : kFrameKeys) {
        auto it = step.asValueMap().find(key);
        // A figure key may be present with an empty value; it names no picture and isn't looked
        // up.
        if (it != step.asValueMap().end() && !it->second.asString().empty())
          named.insert(it->second.asString());
      }
  }
  // Keeps the test from passing without checking anything, as it would if no script named a
  // figure.
  ASSERT_FALSE(named.empty());
  for (const std::string& frame : named) EXPECT_TRUE(frames.count(frame)) << "no frame " << frame;
}

}  // namespace
