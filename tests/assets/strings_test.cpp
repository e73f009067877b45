// The text tables of the six locales: the same keys and placeholders everywhere, every key the
// rules and the game code look up, complete relic and skill tables, each language in its script.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/assets/text_assets.h"

namespace {

using engine::Value;
using textassets::kLocales;
using textassets::placeholders;

// Reads one locale's table into a sorted map. The checks are EXPECT because gtest's ASSERT macros
// only work in functions returning void, so a failed read is recorded as a failure and the code
// still goes on to walk whatever root holds.
std::map<std::string, std::string> loadStrings(const std::string& locale) {
  Value root;
  std::string error;
  std::map<std::string, std::string> out;
  const std::string path = textassets::sourceAsset("plist/strings_" + locale + ".plist");
  EXPECT_TRUE(textassets::readPlist(path, root, error)) << error;
  EXPECT_EQ(root.getType(), Value::Type::Map) << path;
  for (const auto& [key, value] : root.asValueMap()) {
    EXPECT_EQ(value.getType(), Value::Type::String) << locale << " " << key;
    out[key] = value.asString();
  }
  return out;
}

// Tables of all locales, keyed by locale name. They are read on the first call and shared by the
// tests, so a failed EXPECT inside loadStrings is charged to whichever test happens to ask first.
// Callers may keep references into the result, since it is never changed or freed afterwards.
const std::map<std::string, std::map<std::string, std::string>>& allStrings() {
  // A local static is initialized once, even with several threads. The map is left on the heap on
  // purpose of lifetime: no destructor runs at exit, so the references stay valid to the end of
  // the process.
  static const auto* tables = [] {
    auto* t = new std::map<std::string, std::map<std::string, std::string>>;
    for (const char* l : kLocales) (*t)[l] = loadStrings(l);
    return t;
  }();
  return *tables;
}

// Keys the rules look up by name, families expanded.
std::vector<std::string> requiredKeys() {
  // These names are matched letter for letter against the tables, so an entry here must be spelled
  // exactly as the key in the plist files.
  std::vector<std::string> keys = {"network_warning",
                                   "device_time_warning",
                                   "development_success_notice",
                                   "push1",
                                   "push2",
                                   "push3",
                                   "trophies_detail",
                                   "complete",
                                   "receive",
                                   "achievievement",
                                   "hero_damage",
                                   "hero_critical",
                                   "mercenary_dps",
                                   "mercenary_critical",
                                   "auto_finger",
                                   "goddess_title",
                                   "goddess_balloon",
                                   "goddess_detail",
                                   "goddess_detail2",
                                   "goddess_balloon2",
                                   "2x_title",
                                   "2x_str",
                                   "next_time",
                                   "watch",
                                   "increase",
                                   "receive_coin_format",
                                   "receive_diamond_format",
                                   "receive_present",
                                   "lvup",
                                   "active_skill",
                                   "learn",
                                   "skill_timelimit",
                                   "skill_timelimit2",
                                   "lock_skill",
                                   "hero_damage_bonus",
                                   "fairy_coin_bonus",
                                   "success_upgrade",
                                   "movie_fever",
                                   "auto_finger_time",
                                   "auto_finger_detail",
                                   "auto_finger_detail2",
                                   "using",
                                   "hire",
                                   "evolution",
                                   "skill_unlock",
                                   "lock_automata",
                                   "automata_battle_onoff",
                                   "lv1000dps",
                                   "passive_skill",
                                   "prestige",
                                   "prestige2",
                                   "prestige_btn",
                                   "prestige_detail",
                                   "prestige_lock",
                                   "prestige_reward_list",
                                   "prestige_takeover",
                                   "what_is_prestige",
                                   "prestige_description",
                                   "none",
                                   "model_type",
                                   "new_model_get",
                                   "yes",
                                   "no",
                                   "royal_gift",
                                   "relic_gacha_description",
                                   "open_box",
                                   "open_box2",
                                   "get_new_relic",
                                   "complete_detail",
                                   "sell_relic",
                                   "sell_detail",
                                   "sell",
                                   "equip_info",
                                   "equip_info_friend",
                                   "equip_details",
                                   "mercenary_equip_details",
                                   "status",
                                   "customize_bonus",
                                   "automata_bonus",
                                   "hero",
                                   "fairy",
                                   "hero_bonus",
                                   "fairy_bonus",
                                   "hero_bonus2",
                                   "fairy_bonus2",
                                   "friend_bonus",
                                   "probability",
                                   "upgrade",
                                   "hero_upgrade_btn",
                                   "fairy_upgrade_btn",
                                   "friend_upgrade_btn",
                                   "development_time",
                                   "quick_development",
                                   "offline_quick_development",
                                   "cancel",
                                   "strength",
                                   "success",
                                   "dmg",
                                   "receive_new_armor",
                                   "premium_gift",
                                   "armor_gacha_description",
                                   "new_hero_get",
                                   "new_fairy_get",
                                   "new_hero_get2",
                                   "free_coin_and_diamond",
                                   "free_coin_title",
                                   "free_diamond_title",
                                   "free_coin_balloon",
                                   "free_diamond_balloon3",
                                   "free_coin_detail",
                                   "free_diamond_detail",
                                   "login_bonus",
                                   "loginbonus_title",
                                   "loginbonus_warning",
                                   "next_bonus_time_format",
                                   "planet_book",
                                   "planet_book_detail",
                                   "moving",
                                   "push",
                                   "now",
                                   "total"};
  // A run of numbered keys: pattern holds exactly one "%d", which takes the values 0 to count - 1.
  struct Family {
    const char* pattern;
    int count;
  };
  // The count is the number of keys, not the last index: {"bg_name_%d", 14} stands for bg_name_0
  // to bg_name_13. Together the families add 106 keys to the list above.
  const Family families[] = {{"automata_name_%d", 5},
                             {"passive_skill_name_%d", 9},
                             {"passive_skill_detail_%d", 9},
                             {"armor_type_detail_%d", 6},
                             {"trophie_title_%d", 19},
                             {"player_title_%d", 14},
                             {"bg_name_%d", 14},
                             {"status_now_%d", 8},
                             {"status_total_%d", 12},
                             {"shop_item_%d", 3},
                             {"shop_item_description_%d", 3},
                             {"prestige_reward_%d", 4}};
  // Room for the expanded name and its final zero. The longest at present,
  // "shop_item_description_2", has 23 characters; snprintf would cut a name over 63 characters and
  // the test would then look for the wrong key.
  char key[64];
  for (const Family& f : families)
    for (int i = 0; i < f.count; ++i) {
      snprintf(key, sizeof key, f.pattern, i);
      keys.push_back(key);
    }
  return keys;
}

// Compares the key sets in both directions, so a key that is missing and a key that English does
// not have are both reported by name. English is also compared with itself, which passes
// trivially.
TEST(StringTables, EveryLocaleHoldsTheKeysOfEnglish) {
  const auto& en = allStrings().at("en");
  // If every table came back empty, both loops below would have nothing to compare and the test
  // would pass.
  ASSERT_FALSE(en.empty());
  for (const char* locale : kLocales) {
    const auto& table = allStrings().at(locale);
    for (const auto& [key, text] : en) EXPECT_TRUE(table.count(key)) << locale << " lacks " << key;
    for (const auto& [key, text] : table)
      EXPECT_TRUE(en.count(key)) << locale << " has extra " << key;
  }
}

// A translation that drops or alters a placeholder would break the text once the game fills it in,
// so each text is held to the placeholders of the English text under the same key.
TEST(StringTables, TextsAreNonEmptyWithTheSamePlaceholdersEverywhere) {
  const auto& en = allStrings().at("en");
  for (const char* locale : kLocales) {
    for (const auto& [key, text] : allStrings().at(locale)) {
      EXPECT_FALSE(text.empty()) << locale << " " << key;
      auto it = en.find(key);
      // A key unknown to English has nothing to be compared with. It is skipped here because
      // EveryLocaleHoldsTheKeysOfEnglish already reports it.
      if (it != en.end()) {
        EXPECT_EQ(placeholders(text), placeholders(it->second)) << locale << " " << key;
      }
    }
  }
}

// Complements the comparison with English: a key absent from all the locales alike would pass
// there, but fails here against the fixed list.
TEST(StringTables, EveryKeyTheRulesLookUpIsPresent) {
  for (const char* locale : kLocales) {
    const auto& table = allStrings().at(locale);
    for (const std::string& key : requiredKeys())
      EXPECT_TRUE(table.count(key)) << locale << " lacks " << key;
  }
}

// Texts that the game fills in must carry the placeholder it replaces.
TEST(StringTables, FilledTextsCarryTheirPlaceholders) {
  struct Case {
    const char* key;
    const char* placeholder;
  };
  // A key is listed once per placeholder it needs, so skill_timelimit has two rows and must carry
  // both "%sa" and "%sb".
  const Case cases[] = {{"push1", "%s"},
                        {"receive_coin_format", "%s"},
                        {"receive_diamond_format", "%s"},
                        {"next_bonus_time_format", "%s"},
                        {"quick_development", "%d"},
                        {"shop_item_description_0", "%s"},
                        {"shop_item_description_2", "%s"},
                        {"skill_timelimit", "%sa"},
                        {"skill_timelimit", "%sb"}};
  for (const char* locale : kLocales) {
    const auto& table = allStrings().at(locale);
    for (const Case& c : cases) {
      auto it = table.find(c.key);
      // This has to be ASSERT, as the next check dereferences the iterator. It ends the whole
      // test, so later locales are not looked at after a missing key.
      ASSERT_NE(it, table.end()) << locale << " " << c.key;
      EXPECT_TRUE(placeholders(it->second).count(c.placeholder))
          << locale << " " << c.key << " lacks " << c.placeholder << ": " << it->second;
    }
    // Nine is the count of the passive_skill_detail_%d family in requiredKeys; the two must change
    // together. A missing key makes at() throw, which gtest by default reports as a failure of
    // this test.
    for (int i = 0; i < 9; ++i) {
      const std::string key = "passive_skill_detail_" + std::to_string(i);
      EXPECT_TRUE(placeholders(table.at(key)).count("%d")) << locale << " " << key;
    }
    // "%s" in the skill-time text would be half-replaced: only "%sa" and "%sb" are filled.
    EXPECT_FALSE(placeholders(table.at("skill_timelimit")).count("%s")) << locale;
  }
}

// --- Relic and skill texts -------------------------------------------------------------------

std::vector<std::map<std::string, std::string>> loadEntries(const std::string& file) {
  Value root;
  std::string error;
  // Entries keep the order of the plist array. The tests rely on that: index i must mean the same
  // relic or skill in every locale, as the entries are compared by position and not by a key.
  std::vector<std::map<std::string, std::string>> out;
  EXPECT_TRUE(textassets::readPlist(textassets::sourceAsset("plist/" + file), root, error))
      << error;
  EXPECT_EQ(root.getType(), Value::Type::Vector) << file;
  for (const Value& item : root.asValueVector()) {
    std::map<std::string, std::string> entry;
    EXPECT_EQ(item.getType(), Value::Type::Map) << file;
    for (const auto& [key, value] : item.asValueMap()) {
      EXPECT_EQ(value.getType(), Value::Type::String) << file << " " << key;
      entry[key] = value.asString();
    }
    out.push_back(entry);
  }
  return out;
}

TEST(TextTables, RelicAndSkillTablesAreCompleteInEveryLocale) {
  struct Case {
    const char* prefix;
    size_t count;
  };
  // The expected sizes are fixed here, so adding a relic or a skill means raising the count as
  // well as extending the table of every locale.
  for (const Case& c : {Case{"relic_", 24}, Case{"skill_", 10}}) {
    const auto english = loadEntries(std::string(c.prefix) + "en.plist");
    // The English table is the reference for the rest of the loop. Its size must be settled first,
    // because english[i] is later indexed up to count without a check of its own.
    ASSERT_EQ(english.size(), c.count) << c.prefix << "en";
    for (const char* locale : kLocales) {
      const std::string file = std::string(c.prefix) + locale + ".plist";
      const auto entries = loadEntries(file);
      ASSERT_EQ(entries.size(), c.count) << file;
      for (size_t i = 0; i < c.count; ++i) {
        // Exactly three keys, together with the three successful lookups below, proves that an
        // entry holds name, unit and detail and nothing more.
        EXPECT_EQ(entries[i].size(), 3u)
            << file << " entry " << i << " has keys besides name/unit/detail";
        for (const char* field : {"name", "unit", "detail"}) {
          auto it = entries[i].find(field);
          // Stops before the iterator is dereferenced in the two checks that follow.
          ASSERT_NE(it, entries[i].end()) << file << " entry " << i << " lacks " << field;
          EXPECT_FALSE(it->second.empty()) << file << " entry " << i << " " << field;
          EXPECT_EQ(placeholders(it->second), placeholders(english[i].at(field)))
              << file << " entry " << i << " " << field;
        }
      }
    }
  }
}

TEST(TextTables, RelicTextsShowTheirStepAndSkillTextsOnlyWhatIsFilled) {
  for (const char* locale : kLocales) {
    const auto relics = loadEntries(std::string("relic_") + locale + ".plist");
    ASSERT_EQ(relics.size(), 24u);
    for (size_t r = 0; r < relics.size(); ++r) {
      // The detail gets step × level, the unit the step of one purchase.
      EXPECT_TRUE(placeholders(relics[r].at("detail")).count("%d")) << locale << " relic " << r;
      EXPECT_TRUE(placeholders(relics[r].at("unit")).count("%d")) << locale << " relic " << r;
    }
    const auto skills = loadEntries(std::string("skill_") + locale + ".plist");
    ASSERT_EQ(skills.size(), 10u);
    // Positions in the skill table of the skills that run for a time. The two left out, 4 and 7,
    // are the instant ones, the only skills whose detail may contain "%d".
    const std::set<int> timed = {0, 1, 2, 3, 5, 6, 8, 9};
    for (int s = 0; s < 10; ++s) {
      // Each placeholder found is judged by itself: "%s" passes for any skill, "%d" passes for
      // skill 4 but fails for skill 0, and anything else fails. A detail without placeholders
      // passes too.
      for (const std::string& p : placeholders(skills[s].at("detail"))) {
        // "%d" is replaced only for the instant skills, "%s" for all; nothing else is filled.
        EXPECT_TRUE(p == "%s" || (p == "%d" && !timed.count(s)))
            << locale << " skill " << s << " shows a raw " << p;
      }
      // Names and units of skills may hold no placeholder at all, unlike the units of relics,
      // which must hold "%d".
      EXPECT_TRUE(placeholders(skills[s].at("name")).empty()) << locale << " skill " << s;
      EXPECT_TRUE(placeholders(skills[s].at("unit")).empty()) << locale << " skill " << s;
    }
  }
}

// --- Scripts -----------------------------------------------------------------------------------

// Decodes UTF-8 into code points (the texts are well-formed; bad bytes become U+FFFD).
std::u32string codePoints(const std::string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = s[i];
    // The top bits of the first byte give the sequence length: 0 for ASCII, 110 (6) for two bytes,
    // 1110 (14) for three, 11110 (30) for four. A continuation byte starts with 10 and matches
    // none of these, so it gets length 0 when met in first position.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // Covers a byte that cannot start a sequence and a sequence cut off by the end of the string.
    // Only one byte is skipped, so decoding picks up again at the next byte that can start a
    // character.
    if (len == 0 || i + len > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The shifted mask strips the length bits from the first byte, then each further byte adds six
    // bits. For ED 95 9C the length is 3 and the mask 0x0F: 0xD, then 0x355, then 0xD55C, which is
    // the syllable 한.
    char32_t cp = len == 1 ? c : c & (0x7F >> len);
    for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += len;
  }
  return out;
}

// True as soon as one character satisfies pred. An empty text gives false, so it fails a check for
// a script but passes the check for bad characters.
bool any(const std::string& s, bool (*pred)(char32_t)) {
  for (char32_t c : codePoints(s))
    if (pred(c)) return true;
  return false;
}
// Covers the precomposed syllables only; single Korean letters outside this block do not count.
bool isHangul(char32_t c) {
  return c >= 0xAC00 && c <= 0xD7A3;
}
// Hiragana and katakana lie side by side, so one range covers both. Half-width katakana are
// outside it.
bool isKana(char32_t c) {
  return c >= 0x3040 && c <= 0x30FF;
}
// The basic block of Chinese characters, which Japanese shares. This test therefore cannot tell
// Japanese from Chinese, nor traditional from simplified; the kana count and the character lists
// further down do that.
bool isHan(char32_t c) {
  return c >= 0x4E00 && c <= 0x9FFF;
}
// A short Japanese text may consist of Chinese characters alone, so either script is accepted.
bool isKanaOrHan(char32_t c) {
  return isKana(c) || isHan(c);
}
// U+FFFD is what codePoints puts in place of bytes it cannot decode. The same character written in
// a table is reported as well.
bool isBad(char32_t c) {
  return c == 0xFFFD;
}

TEST(StringTables, EachLanguageIsWrittenInItsOwnScript) {
  struct Case {
    const char* locale;
    bool (*script)(char32_t);
  };
  // One character of the script is enough, which leaves room for digits, Latin names and
  // placeholders in a text. Locales not listed here only get the UTF-8 check below.
  const Case cases[] = {{"ko", isHangul}, {"ja", isKanaOrHan}, {"zh-tw", isHan}, {"zh-cn", isHan}};
  for (const Case& c : cases)
    for (const auto& [key, text] : allStrings().at(c.locale))
      EXPECT_TRUE(any(text, c.script)) << c.locale << " " << key << ": " << text;
  for (const char* locale : kLocales)
    for (const auto& [key, text] : allStrings().at(locale))
      EXPECT_FALSE(any(text, isBad)) << locale << " " << key << " is not valid UTF-8";
  // Japanese reads as Japanese, not as Chinese: most of its texts carry kana.
  int withKana = 0;
  // Counts texts, not characters. The doubled count must exceed the table size, so strictly more
  // than half is needed: 51 texts out of 100, since 50 * 2 is not greater than 100.
  for (const auto& [key, text] : allStrings().at("ja")) withKana += any(text, isKana) ? 1 : 0;
  EXPECT_GT(withKana * 2, static_cast<int>(allStrings().at("ja").size()));
}

// Every committed text file of a locale (string, relic and skill tables and the scripts), whole.
std::vector<std::pair<std::string, std::string>> localeFiles(const std::string& locale) {
  namespace fs = std::filesystem;
  // Collected as pairs of file name and raw content. The directory order is unspecified, so
  // callers must not depend on the order of the result.
  std::vector<std::pair<std::string, std::string>> files;
  const std::string suffix = "_" + locale + ".plist";
  for (const char* dir : {"plist", "story"}) {
    // Looks at the direct entries of the directory only and throws if the directory does not
    // exist.
    for (const auto& entry : fs::directory_iterator(textassets::sourceAsset(dir))) {
      // The name must end in the suffix. Its length is compared first, because name.size() -
      // suffix.size() is unsigned and would wrap around for a shorter name.
      const std::string name = entry.path().filename().string();
      if (name.size() < suffix.size() ||
          name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      files.emplace_back(name, text.str());
    }
  }
  return files;
}

// Characters written differently in the two Chinese scripts: each must appear only in its own.
TEST(StringTables, TraditionalAndSimplifiedChineseUseTheirOwnCharacters) {
  // Both lists are decoded first, as a search in raw UTF-8 would compare single bytes that
  // unrelated characters share. They run in parallel, 们 against 們. Add only pairs where neither
  // form is used in the other script: 后 is the simplified form of 後 but also a traditional
  // character, so it would raise false failures.
  const std::u32string simplified = codePoints(
      "这们说钻币级击伤领开战为个时长动样装备点务区图鉴让选择杀获宝会发过还来对经没给头爱画书见将与"
      "无从欢强遗门种专气轮齿语终结闪远边难题乐鸟");
  const std::u32string traditional = codePoints(
      "這們說鑽幣級擊傷領開戰為個時長動樣裝備點務區圖鑑讓選擇殺獲寶會發過還來對經沒給頭愛畫書見將與"
      "無從歡強遺門種專氣輪齒語終結閃遠邊難題樂鳥");
  struct Case {
    const char* locale;
    const std::u32string* foreign;
    const char* script;
  };
  // Each locale is paired with the list it must not use, so the traditional locale is searched for
  // simplified characters and the other way round.
  const Case cases[] = {{"zh-tw", &simplified, "simplified"},
                        {"zh-cn", &traditional, "traditional"}};
  for (const Case& c : cases) {
    const auto files = localeFiles(c.locale);
    // The three tables and 48 scripts. Without this lower bound, a wrong suffix or directory would
    // leave nothing to search and the loop would pass.
    EXPECT_GE(files.size(), 3u + 48u) << c.locale;
    for (const auto& [name, text] : files) {
      // Gathers every hit, repeats included, so that a file gives one failure with a total and not
      // one failure per character.
      std::u32string wrong;
      for (char32_t ch : codePoints(text))
        if (c.foreign->find(ch) != std::u32string::npos) wrong.push_back(ch);
      EXPECT_TRUE(wrong.empty()) << name << " uses " << wrong.size() << " " << c.script
                                 << " characters";
    }
  }
  // Counts the keys present in both tables whose texts differ. Keys without a partner are left to
  // the key comparison with English.
  int differing = 0;
  const auto& tw = allStrings().at("zh-tw");
  const auto& cn = allStrings().at("zh-cn");
  for (const auto& [key, text] : tw) {
    auto it = cn.find(key);
    if (it != cn.end() && it->second != text) ++differing;
  }
  EXPECT_GT(differing, 50) << "the two Chinese tables are nearly the same";
}

// --- Keys used by the game code --------------------------------------------------------------

struct UsedKey {
  std::string key;  // the literal; may hold "%d"/"%s" when the code composes the key
  // Path of the source file relative to the game directory, used only in failure messages.
  std::string where;
};

// Literal keys passed to the lookups of the translation layer, directly or through a format
// call that composes the key ("trophie_title_%d" with a number).
std::vector<UsedKey> scanSource(const std::string& text, const std::string& where) {
  // Compiled once, as building a std::regex is slow. Group 1 is the lookup function, group 2 the
  // key. The name must be followed directly by the parenthesis, which keeps getStringFromFile out,
  // and an optional format call with any qualifiers may stand before the literal. A key held in a
  // variable is not seen. The raw string needs its own delimiter because the pattern itself
  // contains )".
  static const std::regex call(
      R"re(\b(getString|getTLabel|getTString|getLocalizedString)\s*\(\s*(?:(?:[A-Za-z_]+::)*format\s*\(\s*)?"((?:[^"\\]|\\.)*)")re");
  std::vector<UsedKey> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator();
       ++it)
    out.push_back({(*it)[2].str(), where});
  return out;
}

// A composed key ("automata_name_%d") is satisfied by any key of its family.
bool keyKnown(const std::map<std::string, std::string>& table, const std::string& key) {
  // A key without a percent sign needs no pattern and must be in the table exactly as written.
  if (key.find('%') == std::string::npos) return table.count(key) > 0;
  std::string pattern;
  for (size_t i = 0; i < key.size(); ++i) {
    // From a percent sign, j moves past any width digits to the conversion letter, so "%02d" is
    // handled like "%d". At any other character j stays at i + 1 and is not used.
    size_t j = i + 1;
    while (key[i] == '%' && j < key.size() && std::isdigit(static_cast<unsigned char>(key[j]))) ++j;
    // The conversion becomes a pattern, digits for "%d" and any non-empty text for "%s":
    // "bg_name_%02d" turns into "bg_name_[0-9]+". Setting i to j makes the loop continue after the
    // letter.
    if (key[i] == '%' && j < key.size() && (key[j] == 'd' || key[j] == 's')) {
      pattern += key[j] == 'd' ? "[0-9]+" : ".+";
      i = j;
    } else if (std::string("\\^$.|?*+()[]{}").find(key[i]) != std::string::npos) {
      // Characters with a meaning in regular expressions are escaped so that they match only
      // themselves.
      pattern += '\\';
      pattern += key[i];
    } else {
      pattern += key[i];
    }
  }
  // The whole key has to match, so "bg_name_%d_x" does not accept bg_name_3. One member is enough
  // here; that a family has all its numbers is checked through requiredKeys.
  const std::regex re(pattern);
  for (const auto& [k, v] : table)
    if (std::regex_match(k, re)) return true;
  return false;
}

TEST(GameSourceKeys, ScannerFindsLiteralAndComposedKeys) {
  struct Case {
    const char* source;
    std::vector<std::string> keys;
  };
  // The samples cover a direct call, spaces around the literal, keys composed through format with
  // different qualifiers, two calls on one line, and the near misses: getLabel, getStringFromFile
  // and keys passed as variables.
  const Case cases[] = {
      {R"(auto s = TranslateManager::getInstance()->getString("network_warning");)",
       {"network_warning"}},
      {R"(tm->getTLabel( "receive" , 16); tm->getLabel("Level Up", 20);)", {"receive"}},
      {R"(getString(StringUtils::format("automata_name_%d", i)))", {"automata_name_%d"}},
      {R"(tm->getString(Utils::format("trophie_title_%d", i)); getStringFromFile("data/x.sql"))",
       {"trophie_title_%d"}},
      {R"(getString(key); getTLabel(name, 16))", {}},
      {R"(getString("bg_name_%d") ; getString ("push1"))", {"bg_name_%d", "push1"}},
      {R"(// getLabel("x") only: no key)", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> found;
    for (const UsedKey& k : scanSource(c.source, "fixture")) found.push_back(k.key);
    // Compares order as well as content: the scanner must return keys as they appear in the
    // source.
    EXPECT_EQ(found, c.keys) << c.source;
  }
  // The last check against this table shows that "push" is not satisfied by push1: plain keys are
  // not treated as prefixes.
  const std::map<std::string, std::string> table = {{"bg_name_3", "x"}, {"push1", "y"}};
  EXPECT_TRUE(keyKnown(table, "bg_name_%d"));
  EXPECT_TRUE(keyKnown(table, "bg_name_%02d"));
  EXPECT_FALSE(keyKnown(table, "bg_name_%d_x"));
  EXPECT_TRUE(keyKnown(table, "push1"));
  EXPECT_FALSE(keyKnown(table, "automata_name_%d"));
  EXPECT_FALSE(keyKnown(table, "push"));
}

TEST(GameSourceKeys, EveryKeyTheGameCodeLooksUpIsInEveryLocale) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(KORVEL_TEST_SOURCE_DIR) / "game";
  // The recursive iterator below would throw on a missing directory; this gives a failure that
  // names the path instead.
  ASSERT_TRUE(fs::is_directory(root)) << root;
  // Filled once and then checked against each locale. Repeated keys are kept, so a missing one is
  // reported for every place that uses it.
  std::vector<UsedKey> used;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // scanSource returns a temporary vector that lives until the loop ends, so its elements can be
    // moved out.
    for (UsedKey& k : scanSource(text.str(), fs::relative(entry.path(), root).string()))
      used.push_back(std::move(k));
  }
  for (const char* locale : kLocales) {
    const auto& table = allStrings().at(locale);
    for (const UsedKey& k : used)
      EXPECT_TRUE(keyKnown(table, k.key))
          << locale << " lacks \"" << k.key << "\" (used in " << k.where << ")";
  }
}

}  // namespace
