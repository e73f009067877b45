// What counts as a played save when one is brought in from outside: a file the loader would read
// back as this game's state, not one it would quietly fill with defaults.
#include <sqlite3.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string_view>

#include "game/state/data_manager.h"

namespace {

bool isInteger(std::string_view text) {
  if (text.starts_with('-')) text.remove_prefix(1);
  if (text.empty() || text.size() > 10) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  long long v = std::strtoll(std::string(text).c_str(), nullptr, 10);
  return v <= 2147483648LL;  // the magnitude of the smallest int
}

bool isDecimal(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

bool isFiniteNumber(const std::string& text) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size() && std::isfinite(v) && errno != ERANGE;
}

// The families of one integer per index, by the part of their key before the index.
constexpr std::string_view kIntFamilies[] = {
    "_help_",
    "_relicLv_",
    "_avatarNo_",
    "_hasPlayerAvatar_",
    "_playerAvatarUpgradeLv_",
    "_hasFairy_",
    "_fairyAvatarUpgradeLv_",
    "_achievementLvs_",
    "_mercenaryLvs_",
    "_mercenaryArmorNo_",
    "_mercenaryPassiveSkills_",
    "_mercenaryArmor",
    "_skillLvs_",
    "_showStoryFiles_",
    "_showStoryFilesDate_",
    "_stockSkill_",
    "_hiddenChara_",
};
// The hit-point caches hold big numbers.
constexpr std::string_view kBigFamilies[] = {"_zakoHps500_", "_bossHps500_"};

// Reads every row; false (and `why`) when the table can't be read.
bool readRows(sqlite3* db, std::map<std::string, std::optional<std::string>>& rows,
              std::string& why) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, value FROM params;", -1, &st, nullptr) != SQLITE_OK) {
    why = std::string("no params table: ") + sqlite3_errmsg(db);
    sqlite3_finalize(st);
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    auto* key = sqlite3_column_text(st, 0);
    auto* value = sqlite3_column_text(st, 1);
    if (!key) continue;
    std::optional<std::string> v;
    if (value) v = reinterpret_cast<const char*>(value);
    rows[reinterpret_cast<const char*>(key)] = std::move(v);
  }
  if (rc != SQLITE_DONE) why = sqlite3_errmsg(db);
  sqlite3_finalize(st);
  return rc == SQLITE_DONE;
}

}  // namespace

DataManager::SaveCheck DataManager::checkPlayedSave(const std::string& path, std::string* why) {
  SaveCheck check = checkSaveFile(path, why);
  if (check != SaveCheck::Good) return check;
  sqlite3* db = nullptr;
  if (!openDatabase(path, &db, false)) {
    if (why) *why = "cannot be opened";
    return SaveCheck::Unavailable;
  }
  std::map<std::string, std::optional<std::string>> rows;
  std::string error;
  bool read = readRows(db, rows, error);
  sqlite3_close(db);
  auto refuse = [&](const std::string& what) {
    if (why) *why = what;
    return SaveCheck::Damaged;
  };
  if (!read) return refuse(error);

  for (const auto& [key, kind] : fixedKeyTexts()) {
    auto it = rows.find(std::string(key));
    if (it == rows.end()) return refuse("no value for " + std::string(key));
    if (!it->second) return refuse("an empty value for " + std::string(key));
    const std::string& v = *it->second;
    bool ok = kind == KeyText::Integer     ? isInteger(v)
              : kind == KeyText::BigNumber ? isDecimal(v)
                                           : isFiniteNumber(v);
    if (!ok) return refuse(std::string(key) + " is not a number: \"" + v + "\"");
  }
  for (const auto& [key, value] : rows) {
    bool (*valid)(std::string_view) = nullptr;
    for (std::string_view family : kIntFamilies)
      if (std::string_view(key).starts_with(family)) valid = isInteger;
    for (std::string_view family : kBigFamilies)
      if (std::string_view(key).starts_with(family)) valid = isDecimal;
    if (valid && (!value || !valid(*value)))
      return refuse(key + " is not a number: \"" + value.value_or("") + "\"");
  }
  return SaveCheck::Good;
}
