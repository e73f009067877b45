#pragma once
// Every text the player reads, looked up by key in the language held in the save.
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/value.h"

namespace engine {
class Label;
}

class TranslateManager {
 public:
  static TranslateManager* getInstance();

  // (Re)loads the string, relic and skill tables for the current language.
  void load();
  // The same for a given locale code ("en", "es", "ko", "ja", "zh-tw", "zh-cn").
  void loadLocale(const std::string& locale);

  // The locale code of the save's language code.
  std::string getLocale() const;
  static std::string localeForLanguage(int languageType);

  // The text of `key` with "\n" pairs made line breaks; the key itself when it is missing.
  std::string getString(const std::string& key) const;
  std::string getFontName() const { return "/system/fonts/Roboto-Bold.ttf"; }
  // A new label (autoreleased) showing `text` as given, in the system font, sized to its text,
  // aligned left and top.
  engine::Label* getLabel(const std::string& text, float size) const;
  engine::Label* getTLabel(const std::string& key, float size) const;

  std::string getMercenaryName(int i) const;
  std::string getPassiveSkillName(int m, int slot) const;
  std::string getPassiveSkillDetail(int m, int slot) const;
  // The armour type's detail text and its base chance in percent.
  std::pair<std::string, int> getMercenaryArmorTypeDetail(int type) const;
  std::string getMercenaryArmorTypeFileName(int type) const;
  std::vector<std::string> getTrophieTitles() const;
  std::string getLvTitle(int level) const;
  std::string getRelicName(int i) const;
  std::string getRelicUnit(int i) const;
  std::string getRelicDetail(int i, int level) const;
  std::string getActiveSkillName(int i) const;
  std::string getActiveSkillUnit(int i) const;
  std::string getActiveSkillDatail(int i, int level) const;
  int getActiveSkillUpPercent(int i, int level) const;

 private:
  TranslateManager();

  static std::string lineBreaks(std::string text);
  static std::string entry(const engine::ValueVector& table, int i, const char* key);

  std::unordered_map<std::string, std::string> strings_;
  engine::ValueVector relics_;
  engine::ValueVector skills_;
};
