// The save store: the encrypted database, its key table, loading and saving.
#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <span>
#include <string_view>
#include <thread>
#include <variant>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/event/event_dispatcher.h"
#include "engine/platform/director.h"
#include "engine/platform/file_utils.h"
#include "game/state/data_manager.h"
#include "game/state/save_page_key.h"
#include "korvel/build_config.h"

namespace {

// Keeps the game state in one DataManager and moves it between memory and an encrypted SQLite
// table of key and value texts. The constructor sets defaults, creates the database if absent and
// loads it, then the connection is closed. A save turns the state into a numbered text snapshot
// and writes it through a connection of its own: save() makes the first try on the calling thread,
// saveAsync() leaves it to one worker. Each try holds saveMutex(), and the numbers keep an older
// snapshot from replacing a newer one. Loading must come first, because saves only update rows
// that exist.
DataManager* gInstance = nullptr;

// One lock for every writer of the database (main-thread saves and detached workers).
std::mutex& saveMutex() {
  static std::mutex m;
  return m;
}

// Detached saves still running, so tests and shutdown can wait for them.
std::mutex gPendingMutex;
// Signalled when the worker ends with an empty queue, not after each save.
std::condition_variable gPendingCv;

std::atomic<int> gBusyTimeoutMs{DataManager::kBusyTimeoutMs};
// Play time of the last backup made by this session (under saveMutex()).
std::optional<double> gLastBackupPlayTime;

std::mutex gKeyMutex;
std::optional<std::string> gKeyOverride;

std::mutex gLanguageMutex;
std::string gDeviceLanguage;

std::function<void(const std::string&)> gEventSink;

// Sources in order: the override, the environment if it is set and not empty, the built-in key.
// Returns a copy, so the text stays valid after the lock is released.
std::string saveKey() {
  std::lock_guard<std::mutex> lock(gKeyMutex);
  if (gKeyOverride) return *gKeyOverride;
  const char* env = std::getenv("KORVEL_SAVE_KEY");
  if (env && *env) return env;
  return korvel::build::kSaveKey;
}

// C atoi semantics without its undefined overflow: leading blanks, optional sign, digits.
int parseInt(const std::string& text) {
  errno = 0;
  // strtoll stops at its own limits on overflow, so the checks below need only narrow to int:
  // "99999999999" becomes 2147483647, and text without leading digits becomes 0.
  long long v = std::strtoll(text.c_str(), nullptr, 10);
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

// A decimal number truncated toward zero ("1.9" is 1); junk reads as 0.
int parseTruncated(const std::string& text) {
  double d = std::strtod(text.c_str(), nullptr);
  // strtod accepts "nan" and "inf", and casting either to int is undefined: NaN is caught here,
  // infinities and huge values by the limits below.
  if (std::isnan(d)) return 0;
  if (d >= static_cast<double>(std::numeric_limits<int>::max()))
    return std::numeric_limits<int>::max();
  if (d <= static_cast<double>(std::numeric_limits<int>::min()))
    return std::numeric_limits<int>::min();
  return static_cast<int>(d);
}

float parseFloat(const std::string& text) {
  return static_cast<float>(std::strtod(text.c_str(), nullptr));
}

// At most 6 significant digits in the shortest form: 0.3f is "0.3", 1.0f is "1".
std::string floatText(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

// The pattern must hold exactly one int conversion, since the compiler can't check it here.
// Results beyond 63 characters are cut, which could make two keys equal.
std::string format1(const char* pattern, int a) {
  char buf[64];
  std::snprintf(buf, sizeof buf, pattern, a);
  return buf;
}

std::string format2(const char* pattern, int a, int b) {
  char buf[64];
  std::snprintf(buf, sizeof buf, pattern, a, b);
  return buf;
}

bool execSql(sqlite3* db, const char* sql) {
  char* err = nullptr;
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
  if (rc != SQLITE_OK) {
    engine::logWarning("save store: \"%s\" failed: %s", sql, err ? err : sqlite3_errstr(rc));
    sqlite3_free(err);
    return false;
  }
  return true;
}

// A family of one int per index, with the index in the key.
struct Family {
  const char* pattern;
  std::vector<int> DataManager::*field;
};

}  // namespace

// ---- the key table --------------------------------------------------------------------------

struct DataManager::PersistedField {
  // Int and Truncated both live in int members and are written alike; they differ in reading:
  // "1e2" is 1 as Int and 100 as Truncated.
  enum class Kind { Float, Int, Truncated, Big };
  const char* key;
  // nullptr: the default comes from the device (the language).
  const char* defaultText;
  Kind kind;
  // Must hold the pointer type that goes with kind (int for both Int and Truncated), otherwise
  // std::get throws in fieldText() and setFieldFromText().
  std::variant<float DataManager::*, int DataManager::*, BigInt DataManager::*> field;
};

// Both orders name the members themselves, so a field missing from the table or saved twice
// stops the build instead of a save.
struct DataManager::SaveTables {
  using K = PersistedField::Kind;
  using D = DataManager;

  // Each row gives a key its default, its way of reading and its member, for defaults, load and
  // save alike. A new Int row outside the _test keys also needs an entry in kSavedInts or the
  // build stops. Rows outside the _test keys have to be Int or Big, since getSaveData() writes no
  // other kind there. Changing a key text makes load() miss the stored row and start from the
  // default.
  static constexpr PersistedField kFields[] = {
      {"_testGDensity", "0.3", K::Float, &D::_testGDensity},
      {"_testGRestitution", "1.0", K::Float, &D::_testGRestitution},
      {"_testGFriction", "0.8", K::Float, &D::_testGFriction},
      {"_testUnit", "1", K::Int, &D::_testUnit},
      {"_testGravity", "-30", K::Int, &D::_testGravity},
      {"_testSpeed", "7", K::Int, &D::_testSpeed},
      {"_testSubSteps", "6", K::Int, &D::_testSubSteps},
      {"_testPMass", "1", K::Truncated, &D::_testPMass},
      {"_testPDensity", "0.1", K::Float, &D::_testPDensity},
      {"_testPRestitution", "0.5", K::Float, &D::_testPRestitution},
      {"_testPFriction", "0.5", K::Float, &D::_testPFriction},
      {"_testPMoveImpulseX", "50", K::Int, &D::_testPMoveImpulseX},
      {"_testPMoveImpulseY", "0", K::Int, &D::_testPMoveImpulseY},
      {"_testPVelocityLimit", "100", K::Int, &D::_testPVelocityLimit},
      {"_testPCollisionImpulseX", "0", K::Int, &D::_testPCollisionImpulseX},
      {"_testPCollisionImpulseY", "0", K::Int, &D::_testPCollisionImpulseY},
      {"_testEMass", "1", K::Truncated, &D::_testEMass},
      {"_testEMoveTime", "4", K::Truncated, &D::_testEMoveTime},
      {"_testEDensity", "0.1", K::Float, &D::_testEDensity},
      {"_testERestitution", "0.5", K::Float, &D::_testERestitution},
      {"_testEFriction", "0.5", K::Float, &D::_testEFriction},
      {"_testEMoveImpulseX", "20", K::Int, &D::_testEMoveImpulseX},
      {"_testEMoveImpulseY", "50", K::Int, &D::_testEMoveImpulseY},
      {"_testEVelocityLimit", "100", K::Int, &D::_testEVelocityLimit},
      {"_testECollisionImpulseX", "50", K::Int, &D::_testECollisionImpulseX},
      {"_testECollisionImpulseY", "100", K::Int, &D::_testECollisionImpulseY},
      {"_testETargetCollisionImpulseX", "0", K::Int, &D::_testETargetCollisionImpulseX},
      {"_testETargetCollisionImpulseY", "0", K::Int, &D::_testETargetCollisionImpulseY},
      {"_testBMass", "1", K::Truncated, &D::_testBMass},
      {"_testBDensity", "0.1", K::Float, &D::_testBDensity},
      {"_testBRestitution", "0.5", K::Float, &D::_testBRestitution},
      {"_testBFriction", "0.5", K::Float, &D::_testBFriction},
      {"_testBMoveImpulseX", "20", K::Int, &D::_testBMoveImpulseX},
      {"_testBMoveImpulseY", "50", K::Int, &D::_testBMoveImpulseY},
      {"_testBVelocityLimit", "100", K::Int, &D::_testBVelocityLimit},
      {"_testBCollisionImpulseX", "50", K::Int, &D::_testBCollisionImpulseX},
      {"_testBCollisionImpulseY", "100", K::Int, &D::_testBCollisionImpulseY},

      {"_coin", "0", K::Big, &D::_coin},
      {"_totalCoin", "0", K::Big, &D::_totalCoin},
      {"_maxDmg", "0", K::Big, &D::_maxDmg},
      {"_maxTotalCoin", "0", K::Big, &D::_maxTotalCoin},
      {"_totalTapNum", "0", K::Big, &D::_totalTapNum},
      {"_tapNum", "0", K::Big, &D::_tapNum},
      {"_totalLvUpNum", "0", K::Big, &D::_totalLvUpNum},
      {"_totalCrystalGetNum", "0", K::Big, &D::_totalCrystalGetNum},
      {"_maxTotalMercenaryDps", "0", K::Big, &D::_maxTotalMercenaryDps},
      {"_maxCoin", "0", K::Big, &D::_maxCoin},
      {"_totalCriticalNum", "0", K::Big, &D::_totalCriticalNum},

      {"_disabledPopupAds", "0", K::Int, &D::_disabledPopupAds},
      {"_tapGoddessNum", "0", K::Int, &D::_tapGoddessNum},
      {"_crystal", "0", K::Int, &D::_crystal},
      {"_crystalSeed", "0", K::Int, &D::_crystalSeed},
      {"_inDevelopmentPlayerAvatarType", "-1", K::Int, &D::_inDevelopmentPlayerAvatarType},
      {"_inDevelopmentPlayerNo", "-1", K::Int, &D::_inDevelopmentPlayerNo},
      {"_inDevelopmentMercenaryNo", "-1", K::Int, &D::_inDevelopmentMercenaryNo},
      {"_inDevelopmentMercenaryArmorNo", "-1", K::Int, &D::_inDevelopmentMercenaryArmorNo},
      {"_feverBonusWaitTime", "0", K::Int, &D::_feverBonusWaitTime},
      {"_endDevelopmentTimePlayer", "0", K::Int, &D::_endDevelopmentTimePlayer},
      {"_endDevelopmentTimeMercenary", "0", K::Int, &D::_endDevelopmentTimeMercenary},
      {"_reviewFlg", "0", K::Int, &D::_reviewFlg},
      {"_hideMercenary", "0", K::Int, &D::_hideMercenary},
      {"_popupVersion", "0", K::Int, &D::_popupVersion},
      {"_popupImageVersion", "0", K::Int, &D::_popupImageVersion},
      {"_totalSkillLvUpNum", "0", K::Int, &D::_totalSkillLvUpNum},
      {"_totalPassiveSkillOpenNum", "0", K::Int, &D::_totalPassiveSkillOpenNum},
      {"_totalUseSkillNum", "0", K::Int, &D::_totalUseSkillNum},
      {"_tutorialState", "0", K::Int, &D::_tutorialState},
      {"_escape", "0", K::Int, &D::_escape},
      {"_catBoss", "-1", K::Int, &D::_catBoss},
      {"_maxArea", "0", K::Int, &D::_maxArea},
      {"_unitPlayer", "0", K::Int, &D::_unitPlayer},
      {"_unitMercenary", "0", K::Int, &D::_unitMercenary},
      {"_unitRelic", "0", K::Int, &D::_unitRelic},
      {"_playerLv", "1", K::Int, &D::_playerLv},
      {"_maxPlayerLv", "1", K::Int, &D::_maxPlayerLv},
      {"_maxTotalLevel", "0", K::Int, &D::_maxTotalLevel},
      {"_movieDiamondWaitTime", "0", K::Int, &D::_movieDiamondWaitTime},
      {"_movieCoinWaitTime", "0", K::Int, &D::_movieCoinWaitTime},
      {"_dailyLoginNum", "0", K::Int, &D::_dailyLoginNum},
      {"_spBoss", "0", K::Int, &D::_spBoss},
      {"_totalEscapeNum", "0", K::Int, &D::_totalEscapeNum},
      {"_totalPrestigeNum", "0", K::Int, &D::_totalPrestigeNum},
      {"_startNum", "0", K::Int, &D::_startNum},
      {"_languageType", nullptr, K::Int, &D::_languageType},
      {"_skillResetHealTimes", "0", K::Int, &D::_skillResetHealTimes},
      {"_loginBonusDate", "0", K::Int, &D::_loginBonusDate},
      {"_loginBonusDay", "0", K::Int, &D::_loginBonusDay},
      {"_coin2xTime", "0", K::Int, &D::_coin2xTime},
      {"_lastSaveTime", "0", K::Int, &D::_lastSaveTime},
      {"_diamond", "0", K::Int, &D::_diamond},
      {"_totalDiamond", "0", K::Int, &D::_totalDiamond},
      {"_currentBgNo", "13", K::Int, &D::_currentBgNo},
      {"_totalUpgradeNum", "0", K::Int, &D::_totalUpgradeNum},
      {"_zakoKillNum", "0", K::Int, &D::_zakoKillNum},
      {"_bossKillNum", "0", K::Int, &D::_bossKillNum},
      {"_totalUsedSkillNum", "0", K::Int, &D::_totalUsedSkillNum},
      {"_area", "0", K::Int, &D::_area},
      {"_stage", "0", K::Int, &D::_stage},
      {"_totalClearArea", "0", K::Int, &D::_totalClearArea},
  };

  // The integers after the tuning and big-number keys, in the order a save writes them.
  static constexpr int D::*kSavedInts[] = {
      &D::_disabledPopupAds,
      &D::_reviewFlg,
      &D::_hideMercenary,
      &D::_popupVersion,
      &D::_popupImageVersion,
      &D::_tapGoddessNum,
      &D::_crystal,
      &D::_crystalSeed,
      &D::_inDevelopmentPlayerAvatarType,
      &D::_inDevelopmentPlayerNo,
      &D::_inDevelopmentMercenaryNo,
      &D::_inDevelopmentMercenaryArmorNo,
      &D::_feverBonusWaitTime,
      &D::_endDevelopmentTimePlayer,
      &D::_endDevelopmentTimeMercenary,
      &D::_totalSkillLvUpNum,
      &D::_totalPassiveSkillOpenNum,
      &D::_totalUseSkillNum,
      &D::_tutorialState,
      &D::_escape,
      &D::_catBoss,
      &D::_maxArea,
      &D::_unitPlayer,
      &D::_unitMercenary,
      &D::_unitRelic,
      &D::_playerLv,
      &D::_maxPlayerLv,
      &D::_maxTotalLevel,
      &D::_movieDiamondWaitTime,
      &D::_movieCoinWaitTime,
      &D::_dailyLoginNum,
      &D::_spBoss,
      &D::_totalEscapeNum,
      &D::_totalPrestigeNum,
      &D::_startNum,
      &D::_languageType,
      &D::_skillResetHealTimes,
      &D::_loginBonusDay,
      &D::_loginBonusDate,
      &D::_coin2xTime,
      &D::_lastSaveTime,
      &D::_diamond,
      &D::_totalDiamond,
      &D::_currentBgNo,
      &D::_totalUpgradeNum,
      &D::_zakoKillNum,
      &D::_bossKillNum,
      &D::_totalUsedSkillNum,
      &D::_area,
      &D::_stage,
      &D::_totalClearArea,
  };
  static constexpr size_t kSavedIntNum = std::size(kSavedInts);

  static constexpr bool isTuning(const PersistedField& f) {
    return std::string_view(f.key).starts_with("_test");
  }

  // Where each saved integer sits in the key table; -1 for one the table lacks.
  static constexpr std::array<int, kSavedIntNum> findSavedInts() {
    std::array<int, kSavedIntNum> out{};
    for (size_t i = 0; i < kSavedIntNum; ++i) {
      // Stays -1 when no row points at this member, which savesEveryIntOnce() turns into a failed
      // build.
      out[i] = -1;
      for (size_t j = 0; j < std::size(kFields); ++j) {
        // No get_if: sanitizer builds refuse its pointer test in a constant expression.
        const auto& field = kFields[j].field;
        if (std::holds_alternative<int D::*>(field) && std::get<int D::*>(field) == kSavedInts[i])
          out[i] = static_cast<int>(j);
      }
    }
    return out;
  }

  // Every integer of the table that is not a tuning key is saved, once.
  static constexpr bool savesEveryIntOnce(const std::array<int, kSavedIntNum>& at) {
    size_t ints = 0;
    for (const PersistedField& f : kFields)
      if (f.kind == K::Int && !isTuning(f)) ++ints;
    // Equal counts, valid rows and no repeats together prove that no integer is left out: a member
    // listed twice in place of another passes this count but fails the repeat check below.
    if (ints != kSavedIntNum) return false;
    for (size_t i = 0; i < kSavedIntNum; ++i) {
      if (at[i] < 0 || kFields[at[i]].kind != K::Int || isTuning(kFields[at[i]])) return false;
      for (size_t k = 0; k < i; ++k)
        if (at[k] == at[i]) return false;
    }
    return true;
  }

  // Defined after the struct, because a constexpr member function can't be evaluated until the
  // class is complete.
  static const std::array<int, kSavedIntNum> kSavedIntIndexes;
};

constexpr std::array<int, DataManager::SaveTables::kSavedIntNum>
    DataManager::SaveTables::kSavedIntIndexes = findSavedInts();

std::span<const DataManager::PersistedField> DataManager::persistedFields() {
  static_assert(SaveTables::savesEveryIntOnce(SaveTables::kSavedIntIndexes),
                "the save order and the key table disagree");
  return SaveTables::kFields;
}

std::vector<std::pair<std::string_view, DataManager::KeyText>> DataManager::fixedKeyTexts() {
  std::vector<std::pair<std::string_view, KeyText>> out;
  for (const PersistedField& f : persistedFields()) {
    KeyText text = f.kind == PersistedField::Kind::Int   ? KeyText::Integer
                   : f.kind == PersistedField::Kind::Big ? KeyText::BigNumber
                                                         : KeyText::Number;
    out.emplace_back(f.key, text);
  }
  return out;
}

namespace {

// Needs one pattern per mercenary: raising kMercenaryNum alone leaves null entries, which load()
// and getSaveData() would hand to snprintf.
const char* const kArmorLvPatterns[DataManager::kMercenaryNum] = {
    "_mercenaryArmor0Lv_%d", "_mercenaryArmor1Lv_%d", "_mercenaryArmor2Lv_%d",
    "_mercenaryArmor3Lv_%d", "_mercenaryArmor4Lv_%d"};

}  // namespace

// ---- singleton --------------------------------------------------------------------------------

DataManager* DataManager::getInstance() {
  // gInstance is set after the constructor returns, so nothing the constructor runs may call
  // getInstance(): it would find null and build another. There is no lock, so the first call must
  // not race with a second thread.
  if (!gInstance) gInstance = new DataManager();
  return gInstance;
}

void DataManager::destroyInstance() {
  // Doesn't save and doesn't wait for the worker, whose job holds its own copies. Call
  // waitForPendingSaves() first if the next instance is to load the latest state. Pointers from
  // getInstance() are dead afterwards.
  delete gInstance;
  gInstance = nullptr;
}

DataManager::DataManager() {
  _playerPos = engine::Vec2(0.0f, 0.0f);
  _mobPos = engine::Vec2(0.0f, 0.0f);
  _showAreaCutinFlg = false;
  _bossKillFlg = false;
  _prestigeMovie = 0;
  _prestigeArmor = 0;
  _prestigeArmorMercenaryNo = 0;
  _forgroundFlg = true;
  _autoTapTime = 0.0f;
  _autoFingerTime = 0.0f;
  _sleepCoin = BigInt(0);
  _testBoss = false;
  _testDebugDraw = false;
  _testPhysics = false;
  _newAchievementFlgs.assign(kAchievementNum, false);
  applyDefaults();

  {
    // A new session backs up at its first good save.
    std::lock_guard<std::mutex> lock(saveMutex());
    gLastBackupPlayTime.reset();
  }
  removeStaleTemporaries(engine::Director::getInstance()->getFileUtils()->getWritablePath());
  restoreMissingDatabase();
  makeEncryptDatabase();
  loadConfig();
  load();
}

DataManager::~DataManager() {
  if (_db) sqlite3_close(_db);
}

int DataManager::now() {
  return static_cast<int>(engine::Director::getInstance()->getClock()->now());
}

// ---- defaults ---------------------------------------------------------------------------------

std::string DataManager::fieldText(const PersistedField& f) const {
  switch (f.kind) {
    case PersistedField::Kind::Float:
      return floatText(this->*std::get<float DataManager::*>(f.field));
    case PersistedField::Kind::Int:
    case PersistedField::Kind::Truncated:
      return std::to_string(this->*std::get<int DataManager::*>(f.field));
    case PersistedField::Kind::Big:
      return (this->*std::get<BigInt DataManager::*>(f.field)).toString();
  }
  return "";
}

std::string DataManager::defaultTextOf(const PersistedField& f) {
  // The language is the one key whose default comes from the device.
  return f.defaultText ? f.defaultText : std::to_string(getDeviceLanguageType());
}

void DataManager::setFieldFromText(const PersistedField& f, const std::string& text) {
  switch (f.kind) {
    case PersistedField::Kind::Float:
      this->*std::get<float DataManager::*>(f.field) = parseFloat(text);
      break;
    case PersistedField::Kind::Int:
      this->*std::get<int DataManager::*>(f.field) = parseInt(text);
      break;
    case PersistedField::Kind::Truncated:
      this->*std::get<int DataManager::*>(f.field) = parseTruncated(text);
      break;
    case PersistedField::Kind::Big:
      this->*std::get<BigInt DataManager::*>(f.field) = BigInt(text);
      break;
  }
}

void DataManager::applyDefaults() {
  // Defaults pass through the same parser as stored text, so both are read by one set of rules.
  for (const PersistedField& f : persistedFields()) setFieldFromText(f, defaultTextOf(f));
  _help.assign(kHelpNum, 0);
  _relicLv.assign(kRelicNum, 0);
  _avatarNo.assign(kAvatarSlotNum, 0);
  _hasPlayerAvatar.assign(kPlayerAvatarNum, 0);
  _playerAvatarUpgradeLv.assign(kPlayerAvatarNum, 0);
  _hasFairy.assign(kFairyNum, 0);
  _fairyAvatarUpgradeLv.assign(kFairyNum, 0);
  _achievementLvs.assign(kAchievementNum, 0);
  _mercenaryLvs.assign(kMercenaryNum, 0);
  _mercenaryArmorNo.assign(kMercenaryNum, 0);
  _mercenaryPassiveSkills.assign(kMercenaryNum, 0);
  // -1 means not owned, the value newMercenaryArmor() looks for; armour 0 is held from the start
  // at level 0.
  _mercenaryArmorLv.assign(kMercenaryNum, std::vector<int>(kMercenaryArmorNum, -1));
  for (auto& armors : _mercenaryArmorLv) armors[0] = 0;
  _skillLvs.assign(kSkillNum, 0);
  _showStoryFiles.assign(getStoryFileNames().size(), 0);
  _showStoryFilesDate.assign(getStoryFileNames().size(), 0);
  _stockSkill.assign(kStockSkillNum, -1);
  _hiddenChara.assign(kHiddenCharaBgNum, std::vector<int>(kHiddenCharaNum, 0));
  _zakoHps.clear();
  _bossHps.clear();
  _zakoHps500.clear();
  _bossHps500.clear();
}

// ---- the database -----------------------------------------------------------------------------

std::string DataManager::getDbPath() {
  return engine::Director::getInstance()->getFileUtils()->getWritablePath() + "data.sqlite";
}

void DataManager::setSaveKeyOverride(std::optional<std::string> key) {
  std::lock_guard<std::mutex> lock(gKeyMutex);
  gKeyOverride = std::move(key);
}

// On true the caller owns the connection and must close it; on false *db is null and nothing is
// left open.
bool DataManager::openDatabase(const std::string& path, sqlite3** db, bool create) {
  *db = nullptr;
  // Without create a missing file is a failure, not a new empty database.
  int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
  if (sqlite3_open_v2(path.c_str(), db, flags, nullptr) != SQLITE_OK) {
    // A failed open usually still hands out a connection, which would leak unless closed.
    sqlite3_close(*db);
    *db = nullptr;
    return false;
  }
  // The key goes on before any statement runs; it is never logged.
  std::string key = saveKey();
  if (!key.empty() && keySaveConnection(*db, path, key) != SQLITE_OK) {
    sqlite3_close(*db);
    *db = nullptr;
    return false;
  }
  // A reader holding the file (the sqlcipher tool, a backup) is waited for, not failed on.
  sqlite3_busy_timeout(*db, gBusyTimeoutMs.load());
  return true;
}

void DataManager::makeEncryptDatabase() {
  std::string path = getDbPath();
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) return;

  sqlite3* db = nullptr;
  if (!openDatabase(path, &db, true)) return;
  _freshDatabase = true;
  std::string script =
      engine::Director::getInstance()->getFileUtils()->getStringFromFile("data/data.sql");
  char* err = nullptr;
  if (sqlite3_exec(db, script.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
    engine::logInfo("error create sql, %s", err ? err : sqlite3_errmsg(db));
  } else {
    engine::logInfo("create tables and insert data done");
  }
  sqlite3_free(err);
  sqlite3_close(db);
}

void DataManager::restoreMissingDatabase() {
  const std::string path = getDbPath();
  std::error_code ec;
  if (std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found)
    return;
  // A first start has no backups, and stays a first start.
  if (listBackups(getBackupDir()).empty()) return;
  engine::logWarning("the save file %s is missing", path.c_str());
  if (!restoreNewestBackup()) engine::logWarning("no usable backup: starting a fresh save");
}

void DataManager::recoverUnreadableDatabase(bool heldNothing) {
  namespace fs = std::filesystem;
  std::string path = getDbPath();
  std::string aside = path + ".unreadable-" + std::to_string(now());
  std::error_code ec;
  for (int n = 1; fs::exists(aside, ec); ++n)
    aside = path + ".unreadable-" + std::to_string(now()) + "-" + std::to_string(n);
  fs::rename(path, aside, ec);
  if (ec) {
    engine::logError("save file %s is unreadable and could not be moved aside: %s", path.c_str(),
                     ec.message().c_str());
    return;
  }
  // A journal left beside the old file belongs to it; a fresh file must never replay it.
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, aside + suffix, ec);
  }
  engine::logWarning("save file is unreadable; kept as %s", aside.c_str());
  if (restoreNewestBackup()) return;
  engine::logWarning("no good backup: starting a fresh save");
  // An empty file with nothing ever backed up is a first start cut short: nothing was played.
  if (!heldNothing || !listBackups(getBackupDir()).empty())
    _lostSaveKeptAs = fs::path(aside).filename().string();
  makeEncryptDatabase();
}

std::string DataManager::getSqliteValue(const std::string& key, const std::string& defaultText,
                                        bool* failed) {
  if (failed) *failed = false;
  std::string result;
  // One statement each for the whole load, reset between keys: a thousand keys are read.
  if (_db && !_selectStmt &&
      sqlite3_prepare_v2(_db, "SELECT value FROM params WHERE key=?", -1, &_selectStmt, nullptr) !=
          SQLITE_OK) {
    sqlite3_finalize(_selectStmt);
    _selectStmt = nullptr;
  }
  if (!_selectStmt) {
    if (failed) *failed = true;
    return result;
  }
  sqlite3_stmt* stmt = _selectStmt;
  sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_STATIC);
  int rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    // A row without a value reads as the default; the next save fills it in.
    result = text ? reinterpret_cast<const char*>(text) : defaultText;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return result;
  }
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  if (rc != SQLITE_DONE) {
    if (failed) *failed = true;
    return result;
  }
  result = defaultText;
  if (!_insertStmt && sqlite3_prepare_v2(_db, "INSERT INTO params (key,value) VALUES (?,?)", -1,
                                         &_insertStmt, nullptr) != SQLITE_OK) {
    sqlite3_finalize(_insertStmt);
    _insertStmt = nullptr;
  }
  if (_insertStmt) {
    sqlite3_bind_text(_insertStmt, 1, key.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(_insertStmt, 2, defaultText.c_str(), -1, SQLITE_STATIC);
    sqlite3_step(_insertStmt);
    sqlite3_reset(_insertStmt);
    sqlite3_clear_bindings(_insertStmt);
  }
  return result;
}

void DataManager::loadField(const PersistedField& f) {
  bool failed = false;
  std::string text = getSqliteValue(f.key, defaultTextOf(f), &failed);
  // A database that can't answer keeps the default rather than zeroing the state.
  if (failed) return;
  setFieldFromText(f, text);
}

void DataManager::load() {
  std::string path = getDbPath();
  if (!openDatabase(path, &_db, true)) return;

  // Every page is checked: damage anywhere would otherwise leave defaults in place of what it
  // hid and make every later save fail.
  // A file made just now holds only the table (or nothing, when the creation script failed);
  // anything else without a row in it is a save that lost its content.
  std::string why;
  bool heldNothing = false;
  SaveCheck check = checkOpenDatabase(_db, !_freshDatabase, &why, &heldNothing);
  if (check == SaveCheck::Damaged) {
    sqlite3_close(_db);
    _db = nullptr;
    engine::logWarning("save file is damaged: %s", why.c_str());
    recoverUnreadableDatabase(heldNothing);
    if (!openDatabase(path, &_db, true)) return;
    check = checkOpenDatabase(_db, !_freshDatabase, &why);
  }
  _freshDatabase = false;
  if (check != SaveCheck::Good) {
    engine::logWarning("save file can't be read now (%s); keeping the defaults", why.c_str());
    sqlite3_close(_db);
    _db = nullptr;
    return;
  }
  readValues();
  sqlite3_close(_db);
  _db = nullptr;
}

void DataManager::loadFromOpenDatabase(sqlite3* db) {
  _db = db;
  readValues();
  _db = nullptr;
}

void DataManager::readValues() {
  // A creation script that failed part way must not leave the state unsavable.
  execSql(_db, "CREATE TABLE IF NOT EXISTS params (key TEXT PRIMARY KEY, value TEXT);");
  // Inserting a few hundred missing keys is one write, not one per key.
  execSql(_db, "BEGIN;");

  _goddessTime = now() + 300;

  for (const PersistedField& f : persistedFields()) loadField(f);

  auto readFamily = [this](const char* pattern, std::vector<int>& out, size_t count,
                           const char* def) {
    out.assign(count, parseInt(def));
    for (size_t i = 0; i < count; ++i) {
      bool failed = false;
      std::string text = getSqliteValue(format1(pattern, static_cast<int>(i)), def, &failed);
      if (!failed) out[i] = parseInt(text);
    }
  };
  readFamily("_help_%d", _help, kHelpNum, "0");
  readFamily("_relicLv_%d", _relicLv, kRelicNum, "0");
  readFamily("_avatarNo_%d", _avatarNo, kAvatarSlotNum, "0");
  readFamily("_hasPlayerAvatar_%d", _hasPlayerAvatar, kPlayerAvatarNum, "0");
  readFamily("_playerAvatarUpgradeLv_%d", _playerAvatarUpgradeLv, kPlayerAvatarNum, "0");
  readFamily("_hasFairy_%d", _hasFairy, kFairyNum, "0");
  readFamily("_fairyAvatarUpgradeLv_%d", _fairyAvatarUpgradeLv, kFairyNum, "0");
  readFamily("_achievementLvs_%d", _achievementLvs, kAchievementNum, "0");
  readFamily("_mercenaryLvs_%d", _mercenaryLvs, kMercenaryNum, "0");
  readFamily("_mercenaryArmorNo_%d", _mercenaryArmorNo, kMercenaryNum, "0");
  readFamily("_mercenaryPassiveSkills_%d", _mercenaryPassiveSkills, kMercenaryNum, "0");
  _mercenaryArmorLv.assign(kMercenaryNum, std::vector<int>(kMercenaryArmorNum, -1));
  for (int m = 0; m < kMercenaryNum; ++m) {
    for (int a = 0; a < kMercenaryArmorNum; ++a) {
      const char* def = a == 0 ? "0" : "-1";
      bool failed = false;
      std::string text = getSqliteValue(format1(kArmorLvPatterns[m], a), def, &failed);
      _mercenaryArmorLv[m][a] = parseInt(failed ? def : text);
    }
  }
  readFamily("_skillLvs_%d", _skillLvs, kSkillNum, "0");
  size_t stories = getStoryFileNames().size();
  readFamily("_showStoryFiles_%d", _showStoryFiles, stories, "0");
  readFamily("_showStoryFilesDate_%d", _showStoryFilesDate, stories, "0");

  auto readHpCache = [this](const char* pattern, std::map<int, std::string>& out) {
    out.clear();
    for (int n = kHpCacheStep;; n += kHpCacheStep) {
      bool failed = false;
      std::string text = getSqliteValue(format1(pattern, n), "0", &failed);
      if (failed) break;
      out[n] = text;
      if (text == "0") break;
    }
  };
  readHpCache("_zakoHps500_%d", _zakoHps500);
  readHpCache("_bossHps500_%d", _bossHps500);
  _zakoHps.clear();
  _bossHps.clear();

  readFamily("_stockSkill_%d", _stockSkill, kStockSkillNum, "-1");
  _hiddenChara.assign(kHiddenCharaBgNum, std::vector<int>(kHiddenCharaNum, 0));
  for (int bg = 0; bg < kHiddenCharaBgNum; ++bg) {
    for (int i = 0; i < kHiddenCharaNum; ++i) {
      bool failed = false;
      std::string text = getSqliteValue(format2("_hiddenChara_%d_%d", bg, i), "0", &failed);
      if (!failed) _hiddenChara[bg][i] = parseInt(text);
    }
  }
  sqlite3_finalize(_selectStmt);
  sqlite3_finalize(_insertStmt);
  _selectStmt = nullptr;
  _insertStmt = nullptr;
  execSql(_db, "COMMIT;");

  _newAchievementFlgs.assign(kAchievementNum, false);
  for (int i = 0; i < kAchievementNum; ++i) _newAchievementFlgs[i] = haveNotTakenAcivement(i);
}

// ---- saving -----------------------------------------------------------------------------------

std::vector<keyValue> DataManager::getSaveData() {
  // The state is copied to text here, on the caller's thread, so the worker doesn't read members
  // while the game changes them.
  int t = now();
  // An end time further ahead than kCoin2xMaxAhead allows, as after the clock was set back, is
  // dropped. This and _lastSaveTime change before the texts are made, so memory and snapshot
  // agree.
  if (_coin2xTime > t + kCoin2xMaxAhead) _coin2xTime = 0;
  _lastSaveTime = t;

  std::vector<keyValue> out;
  out.reserve(640);
  // Tuning and big-number keys keep the key-table order.
  for (const PersistedField& f : persistedFields()) {
    if (f.kind == PersistedField::Kind::Big || std::string_view(f.key).starts_with("_test"))
      out.push_back({f.key, fieldText(f)});
  }
  for (int i : SaveTables::kSavedIntIndexes) {
    const PersistedField& f = SaveTables::kFields[i];
    out.push_back({f.key, fieldText(f)});
  }

  auto family = [&out](const char* pattern, const std::vector<int>& v) {
    for (size_t i = 0; i < v.size(); ++i)
      out.push_back({format1(pattern, static_cast<int>(i)), std::to_string(v[i])});
  };
  family("_help_%d", _help);
  family("_relicLv_%d", _relicLv);
  family("_avatarNo_%d", _avatarNo);
  for (int i = 0; i < kPlayerAvatarNum; ++i) {
    out.push_back({format1("_hasPlayerAvatar_%d", i), std::to_string(_hasPlayerAvatar[i])});
    out.push_back(
        {format1("_playerAvatarUpgradeLv_%d", i), std::to_string(_playerAvatarUpgradeLv[i])});
  }
  for (int i = 0; i < kFairyNum; ++i) {
    out.push_back({format1("_hasFairy_%d", i), std::to_string(_hasFairy[i])});
    out.push_back(
        {format1("_fairyAvatarUpgradeLv_%d", i), std::to_string(_fairyAvatarUpgradeLv[i])});
  }
  family("_achievementLvs_%d", _achievementLvs);
  for (int m = 0; m < kMercenaryNum; ++m) {
    out.push_back({format1("_mercenaryLvs_%d", m), std::to_string(_mercenaryLvs[m])});
    out.push_back({format1("_mercenaryArmorNo_%d", m), std::to_string(_mercenaryArmorNo[m])});
    out.push_back(
        {format1("_mercenaryPassiveSkills_%d", m), std::to_string(_mercenaryPassiveSkills[m])});
  }
  for (int a = 0; a < kMercenaryArmorNum; ++a) {
    for (int m = 0; m < kMercenaryNum; ++m)
      out.push_back({format1(kArmorLvPatterns[m], a), std::to_string(_mercenaryArmorLv[m][a])});
  }
  family("_skillLvs_%d", _skillLvs);
  for (size_t i = 0; i < _showStoryFiles.size(); ++i) {
    int n = static_cast<int>(i);
    out.push_back({format1("_showStoryFiles_%d", n), std::to_string(_showStoryFiles[i])});
    out.push_back({format1("_showStoryFilesDate_%d", n), std::to_string(_showStoryFilesDate[i])});
  }
  family("_skillLvs_%d", _skillLvs);
  auto hpCache = [&out](const char* pattern, const std::map<int, std::string>& cache) {
    // Writes consecutive steps up to the first gap and closes with "0", where load() stops
    // reading. With the first two steps cached that is two values and a "0" for the third; entries
    // after a gap are left out.
    for (int n = kHpCacheStep;; n += kHpCacheStep) {
      auto it = cache.find(n);
      if (it == cache.end() || it->second == "0" || it->second.empty()) {
        out.push_back({format1(pattern, n), "0"});
        break;
      }
      out.push_back({format1(pattern, n), it->second});
    }
  };
  hpCache("_bossHps500_%d", _bossHps500);
  hpCache("_zakoHps500_%d", _zakoHps500);
  family("_stockSkill_%d", _stockSkill);
  for (int bg = 0; bg < kHiddenCharaBgNum; ++bg) {
    for (int i = 0; i < kHiddenCharaNum; ++i)
      out.push_back({format2("_hiddenChara_%d_%d", bg, i), std::to_string(_hiddenChara[bg][i])});
  }
  return out;
}

bool DataManager::writeSaveTransaction(sqlite3* db, const std::vector<keyValue>& pairs) {
  bool ok = execSql(db, "begin;");
  sqlite3_stmt* stmt = nullptr;
  // A key without a row changes nothing and still reports SQLITE_DONE, so load() must have made
  // the rows beforehand.
  if (ok && sqlite3_prepare_v2(db, "UPDATE params set value = ? where key = ?", -1, &stmt,
                               nullptr) != SQLITE_OK) {
    engine::logWarning("save failed: %s", sqlite3_errmsg(db));
    ok = false;
  }
  for (size_t i = 0; ok && i < pairs.size(); ++i) {
    // SQLITE_STATIC skips the copy; pairs outlives the statement and isn't changed, so the
    // pointers hold.
    sqlite3_bind_text(stmt, 1, pairs[i].value.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(stmt, 2, pairs[i].key.c_str(), -1, SQLITE_STATIC);
    if (sqlite3_step(stmt) != SQLITE_DONE) {
      engine::logWarning("save failed at %s: %s", pairs[i].key.c_str(), sqlite3_errmsg(db));
      ok = false;
    }
    sqlite3_reset(stmt);
  }
  sqlite3_finalize(stmt);
  // All or nothing: a failed save leaves the previous one whole.
  if (ok) ok = execSql(db, "commit;");
  // Also runs after a failed commit, which can leave the transaction open. Its own error is
  // ignored, as there is nothing to undo when begin failed.
  if (!ok) sqlite3_exec(db, "rollback;", nullptr, nullptr, nullptr);
  return ok;
}

namespace {

// Snapshots are numbered on the main thread as they are taken; a write older than the newest one
// on disk is dropped, so a slow worker can't put old play back over new.
std::atomic<uint64_t> gNextSnapshot{1};
// Starts at 0 and numbers start at 1, so the first snapshot counts as newer. It outlives the
// instance, so the order holds after destroyInstance() too.
uint64_t gNewestWritten = 0;  // under saveMutex()

std::atomic<int> gFailedStreak{0};
std::atomic<bool> gFinalSaveLost{false};
std::atomic<bool> gFailingNoticeTaken{false};

std::atomic<int> gRetryDelayMs{DataManager::kRetryDelayMs};
std::atomic<double> gBackupInterval{DataManager::kBackupIntervalSeconds};

// Carries what a write needs by value, so it can finish after the DataManager is gone.
struct SaveJob {
  std::string dbPath;
  std::string backupDir;
  std::vector<keyValue> pairs;
  uint64_t snapshot = 0;  // 0: unordered (tools and tests)
  double playTime = 0.0;
};

// Stale counts as success for the callers, which test only for Failed: newer state is already on
// disk.
enum class Attempt { Written, Stale, Failed };

Attempt attemptSave(const SaveJob& job) {
  // Held through writing and backup, so no other save changes the file while it is being copied,
  // and the number check below stays true until the write.
  std::lock_guard<std::mutex> lock(saveMutex());
  // Once 7 is written, a late 5 is turned away, and so is a second 7; 0 skips the check.
  if (job.snapshot != 0 && job.snapshot <= gNewestWritten) return Attempt::Stale;
  sqlite3* db = nullptr;
  // Never create: a save only updates rows that load() made.
  if (!DataManager::openDatabase(job.dbPath, &db, false)) {
    engine::logWarning("save skipped: the save file can't be opened");
    return Attempt::Failed;
  }
  bool ok = DataManager::writeSaveTransaction(db, job.pairs);
  sqlite3_close(db);
  if (!ok) return Attempt::Failed;
  // Raised only after the commit, so a failed snapshot can be tried again under its own number.
  if (job.snapshot != 0) gNewestWritten = job.snapshot;
  // Due at the first good save of a session, then by play time: with an interval of 600 and the
  // last one at 100, a save at 650 makes none and one at 700 does. A failed backup leaves the mark
  // as it was, so the next save tries again, and the save itself still counts as written.
  if (!job.backupDir.empty() &&
      (!gLastBackupPlayTime || job.playTime - *gLastBackupPlayTime >= gBackupInterval.load())) {
    if (DataManager::makeBackup(job.dbPath, job.backupDir)) gLastBackupPlayTime = job.playTime;
  }
  return Attempt::Written;
}

void noteOutcome(bool ok) {
  if (ok) {
    // exchange() reads and clears the streak in one step; the message appears only if the warning
    // level had been reached.
    if (gFailedStreak.exchange(0) >= DataManager::kSaveFailuresBeforeWarning)
      engine::logInfo("saving works again");
    gFailingNoticeTaken = false;
    return;
  }
  int streak = ++gFailedStreak;
  // Equality, not >=, so a long streak logs one error.
  if (streak == DataManager::kSaveFailuresBeforeWarning)
    engine::logError("the last %d saves failed; play since the last good save is at risk", streak);
}

// Tries the job from attempt `first` on, waiting longer before each retry: a full disk or a
// read-only directory may be mended meanwhile. The last good file is never touched by a failure.
bool runAttempts(const SaveJob& job, int first) {
  for (int a = first; a < DataManager::kSaveAttempts; ++a) {
    // Try 0 starts at once; try a waits a times the delay, so a delay of 100 gives 100 ms, then
    // 200. save() starts at 1 because it made try 0 itself.
    if (a > 0) std::this_thread::sleep_for(std::chrono::milliseconds(gRetryDelayMs.load() * a));
    if (attemptSave(job) != Attempt::Failed) return true;
  }
  return false;
}

// One worker writes queued saves, and only the newest snapshot waits: when saves come faster
// than the disk takes them (a fast headless run, a slow disk) the older waiting one is dropped,
// as it would be stale by the time it is written, so neither threads nor memory pile up.
struct QueuedSave {
  SaveJob job;
  int firstAttempt = 0;
};
std::optional<QueuedSave> gQueued;  // under gPendingMutex
bool gWorkerRunning = false;        // under gPendingMutex

void startWorker(SaveJob job, int firstAttempt) {
  std::lock_guard<std::mutex> lock(gPendingMutex);
  // Replaces a waiting job of the same or a lower number; an older newcomer is dropped.
  if (!gQueued || gQueued->job.snapshot <= job.snapshot)
    gQueued = QueuedSave{std::move(job), firstAttempt};
  // The running worker takes the new job. It looks at the queue and clears gWorkerRunning under
  // this same lock, so a job can't slip in between and be left waiting.
  if (gWorkerRunning) return;
  gWorkerRunning = true;
  // Captures nothing: it works on the globals and the job it takes, so the instance may be
  // destroyed meanwhile.
  std::thread([] {
    for (;;) {
      QueuedSave next;
      {
        // Released before the write, so a caller of startWorker() doesn't wait for the disk or the
        // retries.
        std::lock_guard<std::mutex> lock(gPendingMutex);
        if (!gQueued) {
          gWorkerRunning = false;
          gPendingCv.notify_all();
          return;
        }
        next = std::move(*gQueued);
        gQueued.reset();
      }
      noteOutcome(runAttempts(next.job, next.firstAttempt));
    }
  }).detach();
}

}  // namespace

// One try with snapshot 0 and no backup directory, so neither the order check nor the backup
// applies.
bool DataManager::writeSaveData(const std::string& dbPath, const std::vector<keyValue>& pairs) {
  SaveJob job;
  job.dbPath = dbPath;
  job.pairs = pairs;
  return attemptSave(job) != Attempt::Failed;
}

void DataManager::save() {
  if (!getTutorialEndFlg()) return;
  // Braces evaluate left to right: the snapshot is taken, then numbered, both on this thread.
  // save() and saveAsync() have to share one thread for numbers and contents to keep the same
  // order.
  SaveJob job{getDbPath(), getBackupDir(), getSaveData(), gNextSnapshot++,
              engine::Director::getInstance()->getGameTime()};
  // The first try here, so the state is on disk when this returns; retries go to a worker so
  // going to the background never hangs on a failing disk.
  if (attemptSave(job) != Attempt::Failed) {
    noteOutcome(true);
    return;
  }
  // The failure is counted by the worker once its retries are over, not here.
  startWorker(std::move(job), 1);
}

bool DataManager::saveBeforeQuit() {
  gFinalSaveLost = false;
  if (!getTutorialEndFlg()) return true;
  SaveJob job{getDbPath(), getBackupDir(), getSaveData(), gNextSnapshot++,
              engine::Director::getInstance()->getGameTime()};
  // Every attempt here: the game is about to end, so no worker would be left to retry.
  bool ok = runAttempts(job, 0);
  noteOutcome(ok);
  gFinalSaveLost = !ok;
  if (!ok) engine::logError("the last save before quitting failed");
  return ok;
}

bool DataManager::isFinalSaveLost() {
  return gFinalSaveLost.load();
}

// Returns without waiting for the disk, and a newer save may replace this one in the queue. Use
// save() where the state should be written at once.
void DataManager::saveAsync() {
  if (!getTutorialEndFlg()) return;
  SaveJob job{getDbPath(), getBackupDir(), getSaveData(), gNextSnapshot++,
              engine::Director::getInstance()->getGameTime()};
  startWorker(std::move(job), 0);
}

// Lets other code keep saves away from the file. It isn't recursive, so a thread holding it must
// not call save() or writeSaveData().
std::mutex& DataManager::saveWriteMutex() {
  return saveMutex();
}

void DataManager::waitForPendingSaves() {
  // Waits through the retries as well, so a failing disk makes this take as long as they do. New
  // saves queued meanwhile extend the wait.
  std::unique_lock<std::mutex> lock(gPendingMutex);
  gPendingCv.wait(lock, [] { return !gWorkerRunning && !gQueued; });
}

bool DataManager::isSaveFailing() {
  return gFailedStreak.load() >= kSaveFailuresBeforeWarning;
}

int DataManager::getFailedSaveStreak() {
  return gFailedStreak.load();
}

// True for one caller per streak: exchange() marks the notice as taken, and the next good save
// re-arms it.
bool DataManager::takeSaveFailingNotice() {
  if (!isSaveFailing()) return false;
  return !gFailingNoticeTaken.exchange(true);
}

// Process-wide, and read at the next open, retry or backup check, also by a worker already
// running.
void DataManager::setSaveTiming(int busyTimeoutMs, int retryDelayMs, double backupIntervalSeconds) {
  gBusyTimeoutMs = busyTimeoutMs;
  gRetryDelayMs = retryDelayMs;
  gBackupInterval = backupIntervalSeconds;
}

// ---- device language --------------------------------------------------------------------------

void DataManager::setDeviceLanguage(const std::string& locale) {
  // To choose the language of a new save this has to come before the instance is built; afterwards
  // a stored _languageType wins over the default.
  std::lock_guard<std::mutex> lock(gLanguageMutex);
  gDeviceLanguage = locale;
}

int DataManager::languageTypeFromLocale(const std::string& locale) {
  // "zh_HK.UTF-8", "zh-Hant-TW", "ja_JP", "es": language, then script or region subtags.
  std::string base = locale.substr(0, locale.find_first_of(".@"));
  std::vector<std::string> parts;
  size_t start = 0;
  // With <= an empty locale yields one empty part; after the last part start is size + 1 and the
  // loop ends. "zh-Hant-TW" gives zh, Hant, TW.
  while (start <= base.size()) {
    size_t end = base.find_first_of("_-", start);
    if (end == std::string::npos) end = base.size();
    parts.push_back(base.substr(start, end - start));
    start = end + 1;
  }
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  std::string lang = parts.empty() ? "" : lower(parts[0]);
  if (lang == "zh") {
    // Looks at each further subtag, since a script can stand before the region: zh-Hant-TW matches
    // at Hant, while zh_CN matches nothing and is simplified.
    for (size_t i = 1; i < parts.size(); ++i) {
      std::string p = lower(parts[i]);
      if (p == "tw" || p == "hk" || p == "hant") return rules::kLanguageChineseTraditional;
    }
    return rules::kLanguageChineseSimplified;
  }
  if (lang == "es") return rules::kLanguageSpanish;
  if (lang == "ko") return rules::kLanguageKorean;
  if (lang == "ja") return rules::kLanguageJapanese;
  return rules::kLanguageEnglish;
}

int DataManager::getDeviceLanguageType() {
  {
    std::lock_guard<std::mutex> lock(gLanguageMutex);
    if (!gDeviceLanguage.empty()) return languageTypeFromLocale(gDeviceLanguage);
  }
  // The usual POSIX order of precedence; a variable set to nothing is skipped.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (v && *v) return languageTypeFromLocale(v);
  }
  return 0;
}

// ---- events -----------------------------------------------------------------------------------

void DataManager::setEventSink(std::function<void(const std::string&)> sink) {
  gEventSink = std::move(sink);
}

void DataManager::postEvent(const std::string& name) {
  // The sink gets the name before the dispatcher does. It is called without a lock, so it has to
  // be set on the thread that posts.
  if (gEventSink) gEventSink(name);
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name);
}
