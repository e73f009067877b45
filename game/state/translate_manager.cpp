/*
 * Turns text keys and table indexes into text in the player's language. Loading fills a string map
 * and two row tables from files named after the locale, and the getters read those, adding levels
 * and percentages taken from DataManager or computed here. The first getInstance call already
 * loads, so the save's language and the file utilities must be usable by then. After a language
 * change the tables stay as they were until load runs again, and labels already made keep their
 * old text.
 */
#include "game/state/translate_manager.h"

#include <algorithm>
#include <cstdio>

#include "engine/platform/director.h"
#include "engine/platform/file_utils.h"
#include "engine/render/font.h"
#include "engine/scene/label.h"
#include "game/state/data_manager.h"
#include "game/state/rule_book.h"
#include "game/state/utils.h"

// Created on first use and never deleted, so the pointer stays valid until the process ends.
TranslateManager* TranslateManager::getInstance() {
  static TranslateManager* instance = new TranslateManager();
  return instance;
}

TranslateManager::TranslateManager() {
  load();
}

// Language codes without a case of their own fall back to English, so a locale with files always
// needs its case here.
std::string TranslateManager::localeForLanguage(int languageType) {
  switch (languageType) {
    case rules::kLanguageChineseTraditional:
      return "zh-tw";
    case rules::kLanguageChineseSimplified:
      return "zh-cn";
    case rules::kLanguageJapanese:
      return "ja";
    case rules::kLanguageSpanish:
      return "es";
    case rules::kLanguageKorean:
      return "ko";
    default:
      return "en";
  }
}

std::string TranslateManager::getLocale() const {
  return localeForLanguage(DataManager::getInstance()->getLanguageType());
}

void TranslateManager::load() {
  loadLocale(getLocale());
}

void TranslateManager::loadLocale(const std::string& locale) {
  auto* files = engine::Director::getInstance()->getFileUtils();
  auto name = [&](const char* pattern) { return Utils::format(pattern, locale); };

  // Cleared first because the loop only adds or overwrites: a key absent from the new language
  // would otherwise keep the previous language's text.
  strings_.clear();
  for (const auto& [key, value] : files->getValueMapFromFile(name("plist/strings_%s.plist")))
    strings_[key] = value.asString();
  relics_ = files->getValueVectorFromFile(name("plist/relic_%s.plist"));
  skills_ = files->getValueVectorFromFile(name("plist/skill_%s.plist"));
  // Shared CJK characters take the forms of the language the texts are in.
  engine::fonts::setLocale(locale);
}

// The tables hold a line break as a backslash followed by an n. The text is taken by value, so the
// stored string keeps its original form.
std::string TranslateManager::lineBreaks(std::string text) {
  Utils::strReplace(text, "\\n", "\n");
  return text;
}

std::string TranslateManager::getString(const std::string& key) const {
  auto it = strings_.find(key);
  if (it == strings_.end()) return key;
  return lineBreaks(it->second);
}

// Tables are authored with the build; a short one gives an empty text rather than a crash.
std::string TranslateManager::entry(const engine::ValueVector& table, int i, const char* key) {
  // The negative test comes first because the cast would turn -1 into a huge index.
  if (i < 0 || static_cast<size_t>(i) >= table.size()) return "";
  const auto& map = table[i].asValueMap();
  auto it = map.find(key);
  return it == map.end() ? std::string() : it->second.asString();
}

engine::Label* TranslateManager::getLabel(const std::string& text, float size) const {
  return engine::Label::createWithSystemFont(text, getFontName(), size, engine::Size::ZERO,
                                             engine::TextHAlignment::LEFT,
                                             engine::TextVAlignment::TOP);
}

engine::Label* TranslateManager::getTLabel(const std::string& key, float size) const {
  return getLabel(getString(key), size);
}

std::string TranslateManager::getMercenaryName(int i) const {
  return getString(Utils::format("automata_name_%d", i));
}

std::string TranslateManager::getPassiveSkillName(int m, int slot) const {
  int type = DataManager::getInstance()->getMercenaryPassiveSkillType(m, slot);
  return getString(Utils::format("passive_skill_name_%d", type));
}

// Formats twice: the inner call builds the key from the skill type, the outer one puts the slot's
// percent into the translated text.
std::string TranslateManager::getPassiveSkillDetail(int m, int slot) const {
  auto* dm = DataManager::getInstance();
  int type = dm->getMercenaryPassiveSkillType(m, slot);
  return Utils::format(getString(Utils::format("passive_skill_detail_%d", type)),
                       dm->getMercenaryPassiveSkillPercent(m, slot));
}

std::pair<std::string, int> TranslateManager::getMercenaryArmorTypeDetail(int type) const {
  return {getString(Utils::format("armor_type_detail_%d", type)), type == 0 ? 3 : 5};
}

// Types 0 to 5 use their own picture, and higher ones share those from 1 upwards: 6 shows picture
// 1, 10 shows picture 5.
std::string TranslateManager::getMercenaryArmorTypeFileName(int type) const {
  return Utils::format("heroes_type_%d.png", type < 6 ? type : type - 5);
}

std::vector<std::string> TranslateManager::getTrophieTitles() const {
  std::vector<std::string> titles;
  // One title per achievement, in index order, so the count must match rules::kTrophyNum.
  titles.reserve(19);
  for (int i = 0; i < 19; ++i) titles.push_back(getString(Utils::format("trophie_title_%d", i)));
  return titles;
}

std::string TranslateManager::getLvTitle(int level) const {
  // Thirteen upper bounds separate fourteen titles, 0 to 13. A bound belongs to the lower title:
  // level 25 is still title 0, level 26 is title 1, and anything above 5000 is title 13. A new
  // bound needs the 13 in the loop raised and one more title text.
  static const int kBounds[] = {25, 50, 100, 200, 300, 400, 500, 700, 1000, 2000, 3000, 4000, 5000};
  int n = 0;
  while (n < 13 && level > kBounds[n]) ++n;
  return getString(Utils::format("player_title_%d", n));
}

std::string TranslateManager::getRelicName(int i) const {
  return entry(relics_, i, "name");
}
std::string TranslateManager::getRelicUnit(int i) const {
  return entry(relics_, i, "unit");
}

// The figure shown is the relic's gain per level times the level, so level 0 shows zero.
std::string TranslateManager::getRelicDetail(int i, int level) const {
  return Utils::format(lineBreaks(entry(relics_, i, "detail")),
                       DataManager::getInstance()->getRelicUpnum(i) * level);
}

std::string TranslateManager::getActiveSkillName(int i) const {
  return entry(skills_, i, "name");
}
std::string TranslateManager::getActiveSkillUnit(int i) const {
  return entry(skills_, i, "unit");
}

int TranslateManager::getActiveSkillUpPercent(int i, int level) const {
  // A skill not yet learned shows its first-level figure rather than one below it.
  if (level == 0) level = 1;
  switch (i) {
    case 0:
      return 100 * level;
    case 1:
    case 3:
      // Level 1 gives 100 and level 3 gives 140.
      return 20 * level + 80;
    case 2:
    case rules::kLanguageSpanish:
      // Level 1 gives 15 and level 3 gives 19.
      return 2 * level + 13;
    case 4:
      return 20 * level + 30;
    default:
      return 0;
  }
}

std::string TranslateManager::getActiveSkillDatail(int i, int level) const {
  std::string text = lineBreaks(entry(skills_, i, "detail"));
  const auto& timed = DataManager::SHOW_TIME_LABEL_SKILL;
  // Skills outside the timed list get an extra number filled in before the percent: 500 at level
  // 1, 600 at level 3. Level 0 and below also use 500, matching the first level. The order of the
  // two format calls decides which number lands in which place of the text.
  if (std::find(std::begin(timed), std::end(timed), i) == std::end(timed))
    text = Utils::format(text, level <= 0 ? 500 : 50 * level + 450);
  return Utils::format(text, std::to_string(getActiveSkillUpPercent(i, level)));
}
