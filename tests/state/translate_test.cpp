/*
 * Checks how the translation manager turns the saved language into texts, file names and labels.
 * The fixture writes small English, Korean and Japanese tables, saves language 0 and then calls
 * load(), so the tests built on it start with the English texts. A test that wants another
 * language repeats that order: setLanguageType() first, then load(). The last test does without
 * the fixture's tables and looks up composed keys in six languages instead.
 */
#include "game/state/translate_manager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/render/font.h"
#include "engine/scene/label.h"
#include "game/state/data_manager.h"
#include "tests/state/rules_fixture.h"

namespace rules_test {
namespace {

class Translate : public RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    for (const char* locale : {"en", "ko", "ja"}) writeTextTables(locale);
    // The language has to be saved before load(), which picks its tables by it.
    dm_->setLanguageType(0);
    tm_ = TranslateManager::getInstance();
    tm_->load();
  }
  TranslateManager* tm_ = nullptr;
};

TEST_F(Translate, LocaleCodes) {
  struct Case {
    int language;
    const char* locale;
  };
  // Numbers without a locale of their own, here 3 and -1, fall back to "en".
  const Case cases[] = {{0, "en"},     {5, "es"},     {8, "ko"}, {9, "ja"},
                        {19, "zh-tw"}, {20, "zh-cn"}, {3, "en"}, {-1, "en"}};
  for (const auto& c : cases) {
    EXPECT_EQ(TranslateManager::localeForLanguage(c.language), c.locale) << c.language;
    dm_->setLanguageType(c.language);
    // No load() comes between, so getLocale() follows the saved language at once, while the texts
    // change only with the next load().
    EXPECT_EQ(tm_->getLocale(), c.locale) << c.language;
  }
}

TEST_F(Translate, LoadFollowsTheSavedLanguage) {
  struct Case {
    int language;
    const char* hello;
  };
  // Language 3 comes right after Korean, so its "hello en" shows that the fallback replaces the
  // texts loaded before and doesn't keep them.
  const Case cases[] = {{8, "hello ko"}, {3, "hello en"}, {9, "hello ja"}, {0, "hello en"}};
  for (const auto& c : cases) {
    dm_->setLanguageType(c.language);
    tm_->load();
    EXPECT_EQ(tm_->getString("hello"), c.hello) << c.language;
    EXPECT_EQ(engine::fonts::getLocale(), TranslateManager::localeForLanguage(c.language));
  }
}

TEST_F(Translate, PlainLookups) {
  // A key without a text comes back unchanged; the committed-tables test below relies on this to
  // notice missing keys.
  EXPECT_EQ(tm_->getString("no_such_key"), "no_such_key");
  EXPECT_EQ(tm_->getString("two_lines"), "a\nb\nc");
  EXPECT_EQ(tm_->getFontName(), "/system/fonts/Roboto-Bold.ttf");
  EXPECT_EQ(tm_->getMercenaryName(3), "automaton 3");
}

TEST_F(Translate, HeroTitles) {
  struct Case {
    int level;
    const char* title;
  };
  // The upper bound of a title's range belongs to it: 25 still gives title 0 and 26 gives title 1,
  // 5000 gives title 12 and 5001 gives title 13. Title 13 is the last, so 99999 stays there.
  const Case cases[] = {{1, "title 0"},     {25, "title 0"},    {26, "title 1"},
                        {100, "title 2"},   {101, "title 3"},   {700, "title 7"},
                        {1000, "title 8"},  {5000, "title 12"}, {5001, "title 13"},
                        {99999, "title 13"}};
  for (const auto& c : cases) EXPECT_EQ(tm_->getLvTitle(c.level), c.title) << c.level;
}

TEST_F(Translate, ComposedNamesAndDetails) {
  EXPECT_EQ(tm_->getPassiveSkillName(1, 4), "passive 4");
  // The value 50 fills two places in the text, and the type number goes between them.
  EXPECT_EQ(tm_->getPassiveSkillDetail(1, 4), "+50% (type 4, 50)");
  auto armor0 = tm_->getMercenaryArmorTypeDetail(0);
  EXPECT_EQ(armor0.first, "armor 0");
  EXPECT_EQ(armor0.second, 3);
  // Type 0 alone has 3 as its second value; types 1 to 5 have 5.
  for (int type = 1; type < 6; ++type) EXPECT_EQ(tm_->getMercenaryArmorTypeDetail(type).second, 5);

  struct File {
    int type;
    const char* name;
  };
  // Types above 5 reuse the pictures from 1 on: 6 gives 6 - 5 = 1 and 7 gives 2. Picture 0 is not
  // part of that cycle.
  const File files[] = {{0, "heroes_type_0.png"},
                        {5, "heroes_type_5.png"},
                        {6, "heroes_type_1.png"},
                        {7, "heroes_type_2.png"}};
  for (const auto& f : files) EXPECT_EQ(tm_->getMercenaryArmorTypeFileName(f.type), f.name);

  auto titles = tm_->getTrophieTitles();
  // Stops the test here on a wrong size, since the lines below index up to 18.
  ASSERT_EQ(titles.size(), 19u);
  EXPECT_EQ(titles[0], "trophy 0");
  EXPECT_EQ(titles[18], "trophy 18");
}

TEST_F(Translate, RelicTexts) {
  EXPECT_EQ(tm_->getRelicName(5), "relic 5");
  EXPECT_EQ(tm_->getRelicUnit(5), "%");
  // The fixture's relic 5 steps by 6 a level.
  EXPECT_EQ(tm_->getRelicDetail(5, 3), "up 18\nper level, 18 in all");
  // Level 0 is valid input and gives 0 in both places.
  EXPECT_EQ(tm_->getRelicDetail(0, 0), "up 0\nper level, 0 in all");
}

TEST_F(Translate, ActiveSkillEffectSizes) {
  struct Case {
    int skill, level, percent;
  };
  // For skill 0, level 0 counts like level 1: both give 100, and level 4 gives 4 × 100 = 400.
  // Skills 6, 7 and 9 have no percentage and give 0 whatever the level.
  const Case cases[] = {{0, 0, 100}, {0, 1, 100}, {0, 4, 400}, {1, 0, 100},
                        {3, 5, 180}, {2, 10, 33}, {5, 0, 15},  {4, 3, 90},
                        {4, 0, 50},  {6, 5, 0},   {7, 9, 0},   {9, 1, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(tm_->getActiveSkillUpPercent(c.skill, c.level), c.percent)
        << c.skill << "/" << c.level;
}

TEST_F(Translate, ActiveSkillDescriptions) {
  struct Case {
    int skill, level;
    const char* detail;
  };
  // The number after "by" is the skill's percentage at that level. Skill 7 has none and shows 0,
  // yet its first number still grows with the level: 50 × 3 + 450 = 600.
  const Case cases[] = {
      {0, 2, "for %d\nby 200"},  // timed skills keep their "%d"
      {4, 0, "for 500\nby 50"},  // others: 500 at level 0
      {4, 2, "for 550\nby 70"},  // 50 × level + 450
      {7, 3, "for 600\nby 0"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(tm_->getActiveSkillDatail(c.skill, c.level), c.detail) << c.skill;
  EXPECT_EQ(tm_->getActiveSkillName(2), "skill 2");
  EXPECT_EQ(tm_->getActiveSkillUnit(2), "s");
}

TEST_F(Translate, LabelsShowTheirTextInTheSystemFont) {
  // The tables do hold a text for "hello", so seeing the bare word proves that getLabel() shows
  // its argument as it is. getTLabel() below takes a key.
  engine::Label* plain = tm_->getLabel("hello", 24);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->getString(), "hello");  // not looked up
  EXPECT_FLOAT_EQ(plain->getSystemFontSize(), 24.0f);
  EXPECT_EQ(plain->getHorizontalAlignment(), engine::TextHAlignment::LEFT);
  EXPECT_FLOAT_EQ(plain->getDimensions().width, 0.0f);
  engine::Label* looked = tm_->getTLabel("two_lines", 16);
  ASSERT_NE(looked, nullptr);
  EXPECT_EQ(looked->getString(), "a\nb\nc");
  EXPECT_FLOAT_EQ(looked->getSystemFontSize(), 16.0f);
  // No frame loop here to release them, nor a harness to close the fonts.
  engine::ReleasePool::drain();
  // Comes after the drain, so that the labels are gone before their fonts are closed. Neither
  // label pointer may be used from here on.
  engine::fonts::closeAll();
}

TEST_F(Translate, MissingTablesGiveKeysAndEmptyTexts) {
  // Leaves the fixture's own directory as the single search path, so load() can't pick up zh-cn
  // tables from elsewhere.
  engine::Director::getInstance()->getFileUtils()->setSearchPaths({dir_.path() + "assets/"});
  dm_->setLanguageType(20);  // no zh-cn tables in this fixture
  tm_->load();
  // SetUp() had loaded "hello en", so getting the key back also shows that a failed load drops the
  // old texts.
  EXPECT_EQ(tm_->getString("hello"), "hello");
  EXPECT_EQ(tm_->getRelicName(3), "");
  EXPECT_EQ(tm_->getActiveSkillDatail(4, 1), "");
}

// The committed tables: every key the rules compose exists in each of the six languages.
using CommittedTextTables = RulesTest;

TEST_F(CommittedTextTables, HoldTheComposedKeysInEveryLanguage) {
  auto* tm = TranslateManager::getInstance();
  std::vector<std::string> keys = {"development_success_notice", "push1", "push2", "push3"};
  for (int i = 0; i < 9; ++i) {
    keys.push_back("passive_skill_name_" + std::to_string(i));
    keys.push_back("passive_skill_detail_" + std::to_string(i));
  }
  for (int i = 0; i < 19; ++i) keys.push_back("trophie_title_" + std::to_string(i));
  for (int i = 0; i < 14; ++i) keys.push_back("player_title_" + std::to_string(i));
  for (int i = 0; i < 6; ++i) keys.push_back("armor_type_detail_" + std::to_string(i));
  for (int i = 0; i < 5; ++i) keys.push_back("automata_name_" + std::to_string(i));
  std::set<std::string> pushTexts;
  for (int language : {0, 5, 8, 9, 19, 20}) {
    dm_->setLanguageType(language);
    tm->load();
    // Equality with the key would mean that the text is missing in this language.
    for (const auto& key : keys) EXPECT_NE(tm->getString(key), key) << language << " " << key;
    for (int r = 0; r < 24; ++r) EXPECT_FALSE(tm->getRelicName(r).empty()) << language << " " << r;
    for (int s = 0; s < 10; ++s)
      EXPECT_FALSE(tm->getActiveSkillName(s).empty()) << language << " " << s;
    pushTexts.insert(tm->getString("push2"));
  }
  // Five out of six lets two languages share one wording. If load() kept giving the same language,
  // the set would hold a single text.
  EXPECT_GE(pushTexts.size(), 5u);  // the languages really differ
}

}  // namespace
}  // namespace rules_test
