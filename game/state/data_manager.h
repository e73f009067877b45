#pragma once
// The one owner of the game's persistent state and the rule book that acts on it. The state and its
// encrypted store live in data_manager_save.cpp / data_manager_state.cpp; the rules live in the
// other data_manager_<part>.cpp files and declare themselves in the marked sections below.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/value.h"
#include "engine/base/vec2.h"
#include "game/state/big_int.h"
#include "game/state/key_value.h"
#include "game/state/rule_book.h"

struct sqlite3;
struct sqlite3_stmt;

// A simple property: a field with a virtual getter and setter that only store.
#define KORVEL_PROPERTY(varType, varName, funName) \
 protected:                                        \
  varType varName;                                 \
                                                   \
 public:                                           \
  virtual varType get##funName() const {           \
    return varName;                                \
  }                                                \
  virtual void set##funName(varType var) {         \
    varName = var;                                 \
  }

// A field whose setter has side effects (defined in data_manager_state.cpp) or that has none.
#define KORVEL_PROPERTY_GETTER(varType, varName, funName) \
 protected:                                               \
  varType varName;                                        \
                                                          \
 public:                                                  \
  virtual varType get##funName() const {                  \
    return varName;                                       \
  }

class DataManager {
 public:
  // ---- sizes of the persisted families ----
  static constexpr int kHelpNum = rules::kHelpNum;
  static constexpr int kRelicNum = rules::kRelicNum;
  static constexpr int kAvatarSlotNum = 3;
  static constexpr int kPlayerAvatarNum = 63;
  static constexpr int kFairyNum = 6;
  static constexpr int kAchievementNum = rules::kTrophyNum;
  static constexpr int kMercenaryNum = 5;
  static constexpr int kMercenaryArmorNum = 15;
  static constexpr int kSkillNum = rules::kSkillNum;
  static constexpr int kStockSkillNum = 5;
  static constexpr int kHiddenCharaBgNum = 14;
  static constexpr int kHiddenCharaNum = 5;
  // Persisted hit-point caches hold only areas that are positive multiples of this.
  static constexpr int kHpCacheStep = 500;
  // The tutorial is finished once its state passes this step.
  static constexpr int kTutorialLastState = 22;
  // A double-coin end further ahead than this is not believed and is cleared at the next save.
  static constexpr int kCoin2xMaxAhead = 14400;

  // ---- singleton ----
  // Creates the instance on first call: database creation, loadConfig(), load(), in that order.
  static DataManager* getInstance();
  // Drops the instance (nothing is saved); the next getInstance() reopens from the current
  // writable path. Tests and tools only.
  static void destroyInstance();

  DataManager(const DataManager&) = delete;
  DataManager& operator=(const DataManager&) = delete;

  // ---- the save store (data_manager_save.cpp) ----
  // The writable directory followed by "data.sqlite".
  static std::string getDbPath();
  // Creates the database from the asset "data/data.sql" when no file exists yet.
  void makeEncryptDatabase();
  // The value text of `key`; a missing key is inserted with `defaultText`. Only during load().
  // When the database can't answer the result is "" and `failed` (if given) is set.
  std::string getSqliteValue(const std::string& key, const std::string& defaultText,
                             bool* failed = nullptr);
  // Opens the database and reads every persisted value into memory.
  void load();
  // Reads every persisted value from a database the caller opened and checked (the fuzz target
  // reads a file opened read-only); `db` stays open.
  void loadFromOpenDatabase(sqlite3* db);
  // The pairs to write, in their fixed order. Clears an implausible double-coin end time and
  // stamps the last save time.
  std::vector<keyValue> getSaveData();
  // Writes the whole state on the calling thread (nothing before the tutorial is finished).
  void save();
  // The last save before the game ends: every attempt on the calling thread. False when the
  // state could not be written (the play since the last good save would be lost by quitting).
  bool saveBeforeQuit();
  // The last saveBeforeQuit() failed: quitting now loses play (the exit status says so).
  static bool isFinalSaveLost();
  // Takes the snapshot here (main thread) and writes it on a detached worker.
  void saveAsync();
  // Writes `pairs` into the database at `dbPath` in one transaction, serialised with every other
  // writer by one lock. Safe from any thread. False when nothing was written.
  static bool writeSaveData(const std::string& dbPath, const std::vector<keyValue>& pairs);
  // The write itself on an open database: one transaction, one prepared statement, all or nothing.
  static bool writeSaveTransaction(sqlite3* db, const std::vector<keyValue>& pairs);
  // Opens the save with the current key applied; false (handle closed) when it can't.
  static bool openDatabase(const std::string& path, sqlite3** db, bool create);
  // Blocks until every saveAsync() started so far (and every retry) has finished.
  static void waitForPendingSaves();

  // ---- keeping the save safe (data_manager_backup.cpp) ----
  // Good saves kept as backups, and how much play lies at least between two of them.
  static constexpr int kBackupNum = 5;
  static constexpr double kBackupIntervalSeconds = 180.0;
  // A failed save is tried this often in all before it counts as failed.
  static constexpr int kSaveAttempts = 3;
  // Failed saves in a row after which the player is warned.
  static constexpr int kSaveFailuresBeforeWarning = 3;
  // How long a write waits for a reader holding the database (the sqlcipher tool, a backup).
  static constexpr int kBusyTimeoutMs = 2000;
  static constexpr int kRetryDelayMs = 1000;

  // What a look at a save file found.
  enum class SaveCheck { Good, Damaged, Unavailable };
  // Opens `path` with the key and checks every page and the params table. Unavailable: the file
  // can't be opened or is locked (not its content's fault). `why` says what was found.
  static SaveCheck checkSaveFile(const std::string& path, std::string* why = nullptr);
  // The directory of the rotating backups, inside the writable directory.
  static std::string getBackupDir();
  // Backup files, newest first.
  static std::vector<std::string> listBackups(const std::string& backupDir);
  // Copies `dbPath` into the rotation (atomic, checked), dropping the oldest beyond kBackupNum.
  static bool makeBackup(const std::string& dbPath, const std::string& backupDir);
  // Writes a checked copy of the save at `dbPath` to `file`; false with `error` set otherwise.
  static bool exportSave(const std::string& dbPath, const std::string& file, std::string& error);
  // Whether `path` holds what the game loads as a played save: every page readable, the params
  // table with every fixed key, and numbers wherever the game reads numbers.
  static SaveCheck checkPlayedSave(const std::string& path, std::string* why = nullptr);
  // Checks `file` (checkPlayedSave) and installs it as the save; the old save goes into the
  // backups first. On any failure nothing is changed and `error` says why.
  static bool importSave(const std::string& dbPath, const std::string& backupDir,
                         const std::string& file, std::string& error);
  // True once saves have failed kSaveFailuresBeforeWarning times in a row; a good save clears it.
  static bool isSaveFailing();
  static int getFailedSaveStreak();
  // Main thread: true once per stretch of failing saves, so a warning is shown once per stretch.
  static bool takeSaveFailingNotice();
  // The state was rebuilt from a backup at load; the battle tells the player and clears it.
  bool getRestoredFromBackupFlg() const { return _restoredFromBackupFlg; }
  void setRestoredFromBackupFlg(bool v) { _restoredFromBackupFlg = v; }
  // The save could not be read and no backup could stand in: the file name it was kept as (in
  // the writable directory), else "". The battle tells the player and clears it.
  const std::string& getLostSaveKeptAs() const { return _lostSaveKeptAs; }
  void clearLostSave() { _lostSaveKeptAs.clear(); }
  // The name of the directory backups go to: "backups", or kFallbackBackupDirName while
  // something that is not a directory is in its way.
  static constexpr const char* kBackupDirName = "backups";
  static constexpr const char* kFallbackBackupDirName = "save-backups";
  static bool isBackupDirBlocked();
  // Removes temporaries a killed process left behind (backups being written, a save being
  // installed): those of a process no longer running, or older than kStaleTemporarySeconds.
  static constexpr int kStaleTemporarySeconds = 3600;
  static void removeStaleTemporaries(const std::string& writableDir);
  // Tests: shorter waits, and backups at every save when the interval is 0.
  static void setSaveTiming(int busyTimeoutMs, int retryDelayMs, double backupIntervalSeconds);
  // The key of the save: env KORVEL_SAVE_KEY, else the build setting; an override wins over
  // both, and an empty override opens the database without encryption (benchmarks only).
  static void setSaveKeyOverride(std::optional<std::string> key);
  // The device language used when the save holds none: a locale name such as "zh_HK.UTF-8" or
  // "ja"; empty means read LC_ALL / LC_MESSAGES / LANG.
  static void setDeviceLanguage(const std::string& locale);
  static int languageTypeFromLocale(const std::string& locale);
  static int getDeviceLanguageType();

  // Custom events posted by the state and the rules ("togglePlayerNewBadge",
  // "reloadAchivement"...).
  static void postEvent(const std::string& name);
  // Tests watch the posted events here until the engine's dispatcher carries them.
  static void setEventSink(std::function<void(const std::string&)> sink);

  // ---- application flags ----
  bool getTutorialEndFlg() const { return _tutorialState > kTutorialLastState; }
  int getTutorialState() const { return _tutorialState; }
  void incTutorialState() { ++_tutorialState; }
  // Developer option (--skip-tutorial) and tests.
  void setTutorialState(int state) { _tutorialState = state; }
  // A fresh save as the tutorial leaves it: finished, on the first planet, its episodes read and
  // dated today (the statistics' first-play date).
  void skipTutorial();
  // A page outside the table is never due.
  bool isShowHelp(int i) const {
    return i >= 0 && i < static_cast<int>(_help.size()) && _help[i] == 0;
  }
  void setShowHelp(int i) { setEntry(_help, i, 1); }

  // ---- story-file state ----
  static const std::vector<std::string>& getStoryFileNames();
  // Position of an unformatted pattern in the catalogue, -1 when absent.
  int getStoryFileKey(const std::string& pattern) const;
  bool isShowStoryFile(const std::string& pattern) const;
  bool isNewStoryFile(const std::string& pattern) const;
  void setNewStoryFile(const std::string& pattern);
  void setShowStoryFile(const std::string& pattern);
  int getShowStoryFileDate(const std::string& pattern) const;
  bool haveNewStoryFiles() const;
  // Unlocks the episodes due when the area with index `area` has just been reached on
  // background `bgNo`.
  void checkNewStoryFile(int bgNo, int area);

  // ---- counters and currencies ----
  BigInt getCoin() const { return _coin; }
  std::string getFormatCoin() const;
  void addCoin(BigInt n);
  void subCoin(BigInt n);

  int getMercenaryLv(int i) const { return entryOr(_mercenaryLvs, i); }
  void setMercenaryLv(int m, int lv);
  int getSkillLv(int i) const { return entryOr(_skillLvs, i); }
  void setSkillLv(int i, int lv);
  int getRelicLv(int i) const { return entryOr(_relicLv, i); }
  void setRelicLv(int i, int v) { setEntry(_relicLv, i, v); }
  int getAchievementLv(int i) const { return entryOr(_achievementLvs, i); }
  void setAchievementLv(int i, int v) { setEntry(_achievementLvs, i, v); }
  // Slot 0 the hero avatar, slot 1 the fairy.
  int getEquipAvatar(int slot) const { return entryOr(_avatarNo, slot); }
  void setEquipAvatar(int no, int slot) { setEntry(_avatarNo, slot, no); }
  // kind 0 hero avatars, 1 fairies; number 0 of either kind is always owned.
  bool hasAvatar(int no, int kind) const;
  void setAvatar(int no, int kind, bool owned);
  int getMercenaryEquipArmorNo(int i) const { return entryOr(_mercenaryArmorNo, i); }
  void setMercenaryEquipArmorNo(int i, int no) { setEntry(_mercenaryArmorNo, i, no); }
  // -1 when the armour is not owned.
  int getMercenaryArmorLv(int m, int a) const {
    if (m < 0 || m >= kMercenaryNum || a < 0 || a >= kMercenaryArmorNum) return -1;
    return _mercenaryArmorLv[m][a];
  }
  void setMercenaryArmorLv(int m, int a, int lv) {
    if (m >= 0 && m < static_cast<int>(_mercenaryArmorLv.size()))
      setEntry(_mercenaryArmorLv[m], a, lv);
  }
  int getPlayerAvatarUpgradeLv(int i) const { return entryOr(_playerAvatarUpgradeLv, i); }
  void setPlayerAvatarUpgradeLv(int i, int lv) { setEntry(_playerAvatarUpgradeLv, i, lv); }
  int getFairyAvatarUpgradeLv(int i) const { return entryOr(_fairyAvatarUpgradeLv, i); }
  void setFairyAvatarUpgradeLv(int i, int lv) { setEntry(_fairyAvatarUpgradeLv, i, lv); }

  // ---- simple properties, in their fixed slot order ----
  KORVEL_PROPERTY(engine::Vec2, _playerPos, PlayerPos)
  KORVEL_PROPERTY(engine::Vec2, _mobPos, MobPos)
  KORVEL_PROPERTY(bool, _showAreaCutinFlg, ShowAreaCutinFlg)
  KORVEL_PROPERTY(bool, _bossKillFlg, BossKillFlg)
  KORVEL_PROPERTY(int, _prestigeMovie, PrestigeMovie)
  KORVEL_PROPERTY(int, _prestigeArmor, PrestigeArmor)
  KORVEL_PROPERTY(int, _prestigeArmorMercenaryNo, PrestigeArmorMercenaryNo)
  KORVEL_PROPERTY(int, _languageType, LanguageType)
  KORVEL_PROPERTY(int, _disabledPopupAds, DisabledPopupAds)
  KORVEL_PROPERTY(int, _stage, Stage)
  KORVEL_PROPERTY(int, _escape, Escape)
  KORVEL_PROPERTY(int, _catBoss, CatBoss)
  KORVEL_PROPERTY(BigInt, _totalTapNum, TotalTapNum)
  KORVEL_PROPERTY(BigInt, _tapNum, TapNum)
  KORVEL_PROPERTY(int, _zakoKillNum, ZakoKillNum)
  KORVEL_PROPERTY(int, _bossKillNum, BossKillNum)
  KORVEL_PROPERTY(int, _maxPlayerLv, MaxPlayerLv)
  KORVEL_PROPERTY(int, _totalClearArea, TotalClearArea)
  KORVEL_PROPERTY(int, _totalUsedSkillNum, TotalUsedSkillNum)
  KORVEL_PROPERTY(BigInt, _totalCoin, TotalCoin)
  KORVEL_PROPERTY(BigInt, _maxTotalCoin, MaxTotalCoin)
  KORVEL_PROPERTY(BigInt, _maxCoin, MaxCoin)
  KORVEL_PROPERTY(BigInt, _totalCriticalNum, TotalCriticalNum)
  KORVEL_PROPERTY(bool, _forgroundFlg, ForgroundFlg)
  KORVEL_PROPERTY(int, _tapGoddessNum, TapGoddessNum)
  KORVEL_PROPERTY(int, _crystal, Crystal)
  KORVEL_PROPERTY(int, _crystalSeed, CrystalSeed)
  KORVEL_PROPERTY(int, _maxTotalLevel, MaxTotalLevel)
  KORVEL_PROPERTY(float, _autoTapTime, AutoTapTime)
  KORVEL_PROPERTY(float, _autoFingerTime, AutoFingerTime)
  KORVEL_PROPERTY(int, _reviewFlg, ReviewFlg)
  KORVEL_PROPERTY(int, _hideMercenary, HideMercenary)
  KORVEL_PROPERTY(BigInt, _sleepCoin, SleepCoin)
  KORVEL_PROPERTY(int, _dailyLoginNum, DailyLoginNum)
  KORVEL_PROPERTY(int, _spBoss, SpBoss)
  KORVEL_PROPERTY(int, _totalEscapeNum, TotalEscapeNum)
  KORVEL_PROPERTY(bool, _testBoss, TestBoss)
  KORVEL_PROPERTY(bool, _testDebugDraw, TestDebugDraw)
  KORVEL_PROPERTY(bool, _testPhysics, TestPhysics)
  // Physics tuning values (G ground and world, P hero and mercenaries, E enemies, B bosses).
  KORVEL_PROPERTY(float, _testGDensity, TestGDensity)
  KORVEL_PROPERTY(float, _testGRestitution, TestGRestitution)
  KORVEL_PROPERTY(float, _testGFriction, TestGFriction)
  KORVEL_PROPERTY(int, _testUnit, TestUnit)
  KORVEL_PROPERTY(int, _testGravity, TestGravity)
  KORVEL_PROPERTY(int, _testSpeed, TestSpeed)
  KORVEL_PROPERTY(int, _testSubSteps, TestSubSteps)
  KORVEL_PROPERTY(float, _testPDensity, TestPDensity)
  KORVEL_PROPERTY(float, _testPRestitution, TestPRestitution)
  KORVEL_PROPERTY(float, _testPFriction, TestPFriction)
  KORVEL_PROPERTY(int, _testPMass, TestPMass)
  KORVEL_PROPERTY(int, _testPMoveImpulseX, TestPMoveImpulseX)
  KORVEL_PROPERTY(int, _testPMoveImpulseY, TestPMoveImpulseY)
  KORVEL_PROPERTY(int, _testPVelocityLimit, TestPVelocityLimit)
  KORVEL_PROPERTY(int, _testPCollisionImpulseX, TestPCollisionImpulseX)
  KORVEL_PROPERTY(int, _testPCollisionImpulseY, TestPCollisionImpulseY)
  KORVEL_PROPERTY(float, _testEDensity, TestEDensity)
  KORVEL_PROPERTY(float, _testERestitution, TestERestitution)
  KORVEL_PROPERTY(float, _testEFriction, TestEFriction)
  KORVEL_PROPERTY(int, _testEMass, TestEMass)
  KORVEL_PROPERTY(int, _testEMoveTime, TestEMoveTime)
  KORVEL_PROPERTY(int, _testEMoveImpulseX, TestEMoveImpulseX)
  KORVEL_PROPERTY(int, _testEMoveImpulseY, TestEMoveImpulseY)
  KORVEL_PROPERTY(int, _testEVelocityLimit, TestEVelocityLimit)
  KORVEL_PROPERTY(int, _testECollisionImpulseX, TestECollisionImpulseX)
  KORVEL_PROPERTY(int, _testECollisionImpulseY, TestECollisionImpulseY)
  KORVEL_PROPERTY(int, _testETargetCollisionImpulseX, TestETargetCollisionImpulseX)
  KORVEL_PROPERTY(int, _testETargetCollisionImpulseY, TestETargetCollisionImpulseY)
  KORVEL_PROPERTY(float, _testBDensity, TestBDensity)
  KORVEL_PROPERTY(float, _testBRestitution, TestBRestitution)
  KORVEL_PROPERTY(float, _testBFriction, TestBFriction)
  KORVEL_PROPERTY(int, _testBMass, TestBMass)
  KORVEL_PROPERTY(int, _testBMoveImpulseX, TestBMoveImpulseX)
  KORVEL_PROPERTY(int, _testBMoveImpulseY, TestBMoveImpulseY)
  KORVEL_PROPERTY(int, _testBVelocityLimit, TestBVelocityLimit)
  KORVEL_PROPERTY(int, _testBCollisionImpulseX, TestBCollisionImpulseX)
  KORVEL_PROPERTY(int, _testBCollisionImpulseY, TestBCollisionImpulseY)
  KORVEL_PROPERTY(int, _currentBgNo, CurrentBgNo)
  KORVEL_PROPERTY_GETTER(int, _maxArea, MaxArea)
  KORVEL_PROPERTY_GETTER(int, _totalPrestigeNum, TotalPrestigeNum)
  KORVEL_PROPERTY_GETTER(int, _totalDiamond, TotalDiamond)
  KORVEL_PROPERTY_GETTER(int, _inDevelopmentPlayerNo, InDevelopmentPlayerNo)
  KORVEL_PROPERTY_GETTER(int, _inDevelopmentPlayerAvatarType, InDevelopmentPlayerAvatarType)
  KORVEL_PROPERTY_GETTER(int, _inDevelopmentMercenaryNo, InDevelopmentMercenaryNo)
  KORVEL_PROPERTY_GETTER(int, _inDevelopmentMercenaryArmorNo, InDevelopmentMercenaryArmorNo)
  KORVEL_PROPERTY_GETTER(BigInt, _maxDmg, MaxDmg)
  // Keeps the larger of the stored value and `d`.
  virtual void setMaxDmg(BigInt d);
  KORVEL_PROPERTY_GETTER(int, _diamond, Diamond)
  // A rise is added to the diamonds ever gained; spending never lowers that total.
  virtual void setDiamond(int d);
  KORVEL_PROPERTY_GETTER(int, _area, Area)
  // Raises the highest area reached.
  virtual void setArea(int a);
  KORVEL_PROPERTY_GETTER(int, _playerLv, PlayerLv)
  // Raises the highest level, counts the levels bought, runs achievement checks 7 and 9.
  virtual void setPlayerLv(int lv);
  // The three buy-quantity selectors cycle 0, 1, 2, 0: above 2 is stored as 0.
  KORVEL_PROPERTY_GETTER(int, _unitPlayer, UnitPlayer)
  virtual void setUnitPlayer(int u);
  KORVEL_PROPERTY_GETTER(int, _unitMercenary, UnitMercenary)
  virtual void setUnitMercenary(int u);
  KORVEL_PROPERTY_GETTER(int, _unitRelic, UnitRelic)
  virtual void setUnitRelic(int u);

  // ---- rule hooks the state calls (defined with the rules) ----
  // Parameter tables, read once at construction.
  void loadConfig();
  // Refreshes the new flag of one achievement and posts its events.
  void checkTrophy(int type);
  // Level at most 4 and the counter at least the goal.
  bool haveNotTakenAcivement(int type);
  // Hero level plus all mercenary levels; raises _maxTotalLevel to the mercenary sum.
  int getTotalLevel();
  // Clears the mercenary cost caches and sets the level-up buttons' refresh flags.
  void reloadLvUpBtn();
  // Clears the mercenary cost caches only.
  void clearMercenaryCostCaches();

  // ---- enemy and area rules ----
  int getEnemyNum(int area, int stage);
  // Hit points before the relic reductions of the battle.
  BigInt getEnemyHp(int area, bool isBoss);
  bool catBossFlg();
  int getFirstStageNo();
  float getBossTime();
  BigInt getEnemyCoin();
  BigInt getCoinUpPer();
  BigInt getTotalEnemyCoin();
  int getBgLayerNo(int area);
  engine::Color3B getBgFilterColor(int bg);
  engine::Color3B getBonusPigColor(int bg);
  engine::Color3B getPlanetColor(int bg);
  engine::Color3B getTabLineBgColor(int level);
  bool isOpenHiddenChara(int bg, int i);
  void openHiddenChara(int bg, int i);
  int getHiddenCharaCompPer();
  engine::Vec2 getHiddenCharaBtnPosition(int bg, int i);
  // Drops the four hit-point caches (a prestige).
  void clearEnemyHpCaches();

  // ---- hero and mercenary rules ----
  static const char* const MERCENARY_INIT_DMG[5];
  static const char* const MERCENARY_INIT_COST[5];
  static const char* const MERCENARY_INIT_PASSIVE_SKILL_COST[5];
  static const char* const SKILL_INIT_COST[10];
  static const BigInt PLAYER_INIT_DPS;
  static const BigInt PLAYER_INIT_COST;
  static const int DEVELOP_SEC[11];

  // level 0 means the current level.
  BigInt getPlayerTdmg(int level = 0);
  BigInt getMercenaryDmg(int m, int level);
  BigInt getTotalMercenaryDps();
  int getCriticalPer();
  int getCriticalDmgPer();
  int getMercenaryCriticalPer();
  int getMercenaryCriticalDmgPer();
  // Extra percent of damage against bosses: the boss-type passive skills and the boss relic.
  int getBossDamageUpPer();
  // `d` as a boss takes it; the damage readouts and the blows use this one rule.
  BigInt addBossDamage(const BigInt& d);
  BigInt getPlayerLvUpCost(int n, int level = 0);
  int getPlayerMaxUpLv(int n);
  // Hero levels the coins buy one after another, at most `cap` (the buy-max selector: no sum of
  // `cap` levels is made first).
  int getPlayerAffordableLv(int cap);
  BigInt getMercenaryLvUpCostFromLv(int m, int level);
  BigInt getMercenaryLvUpCost(int m, int n);
  int getMercenaryMaxUpLv(int m, int n);
  BigInt getMercenaryPassiveSkillCost(int m);
  BigInt getSkillLvUpCost(int s);
  bool haveSkillUpCost(int s);
  int getMercenaryPassiveSkillUpPercent(int type);
  int getHeroUpTDmg();
  int getFairyUpCoin();
  int getMercenaryUpTDmg(int m);
  int getCurrentMercenaryNum();
  int getDevelopSec(int level);
  BigInt getDevelopCostPlayer(int level, int kind);
  BigInt getDevelopCostMercenary(int m, int level);
  int calcQuickDevelopmentDiamondCost(int seconds);
  int getQuickDevelopmentDiamondCostPlayer();
  int getQuickDevelopmentDiamondCostMercenary();
  int getOfflineQuickDevelopmentDiamondCostPlayer(int slot);
  int getOfflineQuickDevelopmentDiamondCostMercenary(int m);
  bool isOpenPassiveSkill(int m, int n);
  int getMercenaryPassiveSkillLv(int m);
  void lvUpPassiveSkill(int m);
  bool hasMercenaryArmor(int m, int a);
  bool haveNewBadgeMercenary();
  void reloadPlayerLvupBtn();
  bool getReloadPlayerLvupBtn();
  void reloadMercenaryLvupBtn();
  bool getReloadMercenaryLvupBtn(int m);
  // Marks the passive-skill percent totals stale.
  void resetPassiveSkillUpPercent();

  // ---- parameter tables ----
  static const int LOGIN_BONUS_DIAMOND_NUM[15];
  static const int UNIT_NUM[3];
  static const char* const UNIT_STRING[3];
  static const int PASSIVE_SKILL_UNLOCK_LV[8];

  int getPlayerType(int avatar);
  int getMercenaryArmorType(int m, int armour);
  int getMercenaryPassiveSkillType(int m, int slot);
  int getMercenaryPassiveSkillPercent(int m, int slot);
  // The slots m's table holds, at most the seven a mercenary shows.
  int getMercenaryPassiveSkillNum(int m);
  int getRelicCost(int r);
  int getRelicUpnum(int r);
  int getRelicMaxLv(int r);
  int getMobPhysicsType(const std::string& name);
  int getLoginBonusDiamondNum(int day);
  int getUnitNum(int u);
  std::string getUnitString(int u);
  std::vector<int> getPassiveSkillUnlockLvs();
  int getPassiveSkillUnlockLv(int i);
  int getNextFriendUpgradeLv(int m);
  int getShowMercenaryPassiveSkillNo(int m);
  std::vector<int> getOpenRelic();
  int getRelicGachaRestNum();
  int getRelicPrice(int count);
  int getRelicDiamondSellPrice(int r);
  int getRelicFreeSellPrice(int r);
  int getRelicGacha();
  int getGachaRestNum();
  // (kind, number): kind 0 hero avatar, 1 fairy.
  std::pair<int, int> getAvatarGacha();
  // Avatars and fairies drawn since the process began (not saved; the run report shows it).
  int getAvatarGachaNum() const { return _avatarGachaNum; }
  // Where each draw takes its seed (the random device unless a test sets one).
  static void setGachaSeedSource(std::function<uint32_t()> source);

  // ---- timers ----
  static const int SHOW_TIME_LABEL_SKILL[10];

  void addSleepCoin();
  // Offline earnings the sleeping pig paid since the process began (not saved; the timeline
  // shows it).
  const BigInt& getSleepCoinPaid() const { return _sleepCoinPaid; }
  void addSleepCoinPaid(const BigInt& coins) { _sleepCoinPaid += coins; }
  void startCoin2xTime();
  int getCoin2xTime();
  bool isCoin2xTime();
  void startMovieDiamondWaitTime();
  int getMovieDiamondWaitTime();
  bool isMovieDiamondWaitTime();
  void startMovieCoinWaitTime();
  int getMovieCoinWaitTime();
  void useFeverBonus();
  int getFeverBonusWaitTime();
  void startFever();
  // Fevers started since the process began (not saved; the run report shows it).
  int getFeverStartNum() const { return _feverStartNum; }
  bool isFeverTime();
  // True on the frame fever ends.
  bool decrementFeverTime(float dt);
  int getFeverPer();
  void incrementFeverAttackCount();
  void incrementSkillDropAttackCount();
  bool dropSkill();
  bool addStockSkill(int s);
  int useStockSkill(int slot);
  int getStockSkill(int slot);
  void useSkill(int s);
  float getSkillTime(int s);
  void setSkillTime(int s, float t);
  bool isUsingSkill(int s);
  void resetSkillTimes();
  float getSkillUsingTime(int s);
  float getSkillMaxTime(int s);
  bool isShowSkillTimeLabel(int s);
  void useArmorSkill(int type);
  bool isUsingArmorSkill(int type);
  float getArmorSkillTime(int type);
  void setArmorSkillTime(int type, float t);
  int getArmorSkillPer(int type);
  int getUseArmorSkillNum(int type);
  void startDevelopmentPlayer(int slot);
  void startDevelopmentMercenary(int m);
  int getDevelopmentStatusPlayer();
  int getDevelopmentStatusMercenary();
  int getDevelopmentTimePlayer();
  int getDevelopmentTimeMercenary();
  void successPlayerUpgrade();
  void successMercenaryUpgrade();
  bool canReceiveLoginBonus();
  int getLoginBonusDay();
  void receiveLoginBonus();
  void resetGoddessFlg();
  bool getGoddessFlg();
  void setNotification();
  void resetNotification();

  // ---- achievements ----
  static const char* const ACHIEVEMENT_GOALS[95];
  static const int ACHIEVEMENT_REWARDS[5];

  BigInt getAchievementValue(int i);
  BigInt getAchievementGoal(int i);
  int getAchievementReward(int i);
  double getAchivementPercent(int i);
  bool hasAchievementReward();
  bool haveNewBadgeTrophy();

  // ---- prestige ----
  int getPrestigeLevelBonus();
  int getPrestigeAreaBonus(int area);
  void seedToCrystal();
  void newMercenaryArmor();
  std::string getNextOpenMercenaryArmorName();
  void prestige();

 protected:
  // Indexed state read or written with an index that came from elsewhere (a node's tag, a table
  // row): out of range reads 0 and writes nothing instead of touching memory past the end.
  static int entryOr(const std::vector<int>& v, int i) {
    return i >= 0 && i < static_cast<int>(v.size()) ? v[i] : 0;
  }
  static void setEntry(std::vector<int>& v, int i, int value) {
    if (i >= 0 && i < static_cast<int>(v.size())) v[i] = value;
  }

  // ---- rule state (transient) ----
  // Hero costs by (levels, starting level); never cleared, the key fixes the value.
  std::unordered_map<uint64_t, BigInt> _playerLvUpCosts;
  // Mercenary costs by (mercenary, levels) and the affordable-level caches by mercenary.
  std::unordered_map<uint64_t, BigInt> _mercenaryLvUpCosts;
  std::map<int, BigInt> _mercenaryMaxUpLvCosts;
  std::map<int, int> _mercenaryMaxUpLvNums;
  std::array<int, 9> _passiveSkillUpPercents{-1, -1, -1, -1, -1, -1, -1, -1, -1};
  // From the mercenary table, filled on first use after loadConfig: by mercenary, the passive
  // slot count and the own-damage percents of its first k slots (asked for every frame).
  bool _ownDamagePercentsReady = false;
  std::array<int, kMercenaryNum> _passiveSlotCounts{};
  std::array<std::array<int, 8>, kMercenaryNum> _ownDamagePercentsUpTo{};
  void fillOwnDamagePercents();
  bool _reloadPlayerLvupBtn = false;
  std::map<int, bool> _reloadMercenaryLvupBtn;

  engine::ValueVector _playerParams;
  engine::ValueVector _mercenaryParams;
  engine::ValueVector _relicParams;
  engine::ValueMap _mobPhysicsTypes;

  std::array<float, 10> _skillTimes{};
  std::array<float, rules::kArmorTypeNum> _armorSkillTimes{};
  std::array<int, rules::kArmorTypeNum> _armorSkillStacks{};
  int _feverState = 0;
  int _feverStartNum = 0;
  BigInt _sleepCoinPaid;
  int _avatarGachaNum = 0;
  float _feverTime = -1.0f;
  int _feverAttackCount = 0;
  int _skillDropAttackCount = 0;

 public:
 protected:
  DataManager();
  virtual ~DataManager();

  struct PersistedField;
  // The key table and the save order of its integers, checked against each other when built.
  struct SaveTables;
  // The fixed keys in the order load() reads them, with their defaults and text forms.
  static std::span<const PersistedField> persistedFields();
  // Every fixed key with how its text is read: an integer, any decimal number, a big number.
  enum class KeyText { Integer, Number, BigNumber };
  static std::vector<std::pair<std::string_view, KeyText>> fixedKeyTexts();
  // Every persisted field takes the default of its key (construction; a load that can't open).
  void applyDefaults();
  // Reads one fixed key into its field; a failed read keeps the field as it is.
  void loadField(const PersistedField& field);
  std::string fieldText(const PersistedField& field) const;
  // A field's default text, and storing a text in a field as its kind reads it.
  static std::string defaultTextOf(const PersistedField& field);
  void setFieldFromText(const PersistedField& field, const std::string& text);
  // The unreadable or damaged file goes aside (never deleted); the newest good backup takes its
  // place, else a fresh database.
  // `heldNothing`: the file was empty or held no rows, so with no backup at all it was a first
  // start cut short and nobody is told.
  void recoverUnreadableDatabase(bool heldNothing);
  // A save file that is gone while good backups lie beside it comes back from the newest.
  void restoreMissingDatabase();
  // load() on the open _db: every key of the key table, the families and the caches.
  void readValues();
  // Copies the newest backup that checks good over the save; false when there is none.
  bool restoreNewestBackup();
  // The page and structure check of checkSaveFile on an open handle; the params table with at
  // least one row too when `needTable`.
  // `heldNothing` (if given) is set when the pages are whole but no row is there.
  static SaveCheck checkOpenDatabase(sqlite3* db, bool needTable, std::string* why,
                                     bool* heldNothing = nullptr);
  // The one lock of every writer of the save file.
  static std::mutex& saveWriteMutex();
  // The current device time in Unix seconds.
  static int now();

  // ---- persisted state without a property pair (keys are the field names) ----
  BigInt _coin;
  BigInt _totalLvUpNum;
  BigInt _totalCrystalGetNum;
  BigInt _maxTotalMercenaryDps;
  int _popupVersion;
  int _popupImageVersion;
  int _feverBonusWaitTime;
  int _endDevelopmentTimePlayer;
  int _endDevelopmentTimeMercenary;
  int _totalSkillLvUpNum;
  int _totalPassiveSkillOpenNum;
  int _totalUseSkillNum;
  int _tutorialState;
  int _movieDiamondWaitTime;
  int _movieCoinWaitTime;
  int _startNum;
  int _skillResetHealTimes;
  int _loginBonusDate;
  int _loginBonusDay;
  int _coin2xTime;
  int _lastSaveTime;
  int _totalUpgradeNum;

  // ---- persisted families, by index ----
  std::vector<int> _help;                           // _help_%d
  std::vector<int> _relicLv;                        // _relicLv_%d
  std::vector<int> _avatarNo;                       // _avatarNo_%d
  std::vector<int> _hasPlayerAvatar;                // _hasPlayerAvatar_%d
  std::vector<int> _playerAvatarUpgradeLv;          // _playerAvatarUpgradeLv_%d
  std::vector<int> _hasFairy;                       // _hasFairy_%d
  std::vector<int> _fairyAvatarUpgradeLv;           // _fairyAvatarUpgradeLv_%d
  std::vector<int> _achievementLvs;                 // _achievementLvs_%d
  std::vector<int> _mercenaryLvs;                   // _mercenaryLvs_%d
  std::vector<int> _mercenaryArmorNo;               // _mercenaryArmorNo_%d
  std::vector<int> _mercenaryPassiveSkills;         // _mercenaryPassiveSkills_%d
  std::vector<std::vector<int>> _mercenaryArmorLv;  // [m][a]: _mercenaryArmor<m>Lv_<a>
  std::vector<int> _skillLvs;                       // _skillLvs_%d
  std::vector<int> _showStoryFiles;                 // _showStoryFiles_%d
  std::vector<int> _showStoryFilesDate;             // _showStoryFilesDate_%d
  std::vector<int> _stockSkill;                     // _stockSkill_%d
  std::vector<std::vector<int>> _hiddenChara;       // [bg][i]: _hiddenChara_%d_%d

  // ---- hit-point caches ----
  // Per area, held as numbers so a warm lookup is one find and a copy.
  std::unordered_map<int, BigInt> _zakoHps;
  std::unordered_map<int, BigInt> _bossHps;
  // Persisted (_zakoHps500_%d / _bossHps500_%d): positive multiples of 500 only; "0" is absent.
  std::map<int, std::string> _zakoHps500;
  std::map<int, std::string> _bossHps500;

  // ---- transient state set by load() ----
  // Unix time after which the goddess may appear.
  int _goddessTime = 0;
  // One per achievement: a reward is waiting.
  std::vector<bool> _newAchievementFlgs;

  // Open only inside makeEncryptDatabase(), load() and save().
  sqlite3* _db = nullptr;
  // The reading and inserting statements of one load, kept for all its keys.
  sqlite3_stmt* _selectStmt = nullptr;
  sqlite3_stmt* _insertStmt = nullptr;
  bool _restoredFromBackupFlg = false;
  std::string _lostSaveKeptAs;
  // The file was made by makeEncryptDatabase() in this construction: its table may be empty.
  bool _freshDatabase = false;
};

#undef KORVEL_PROPERTY
#undef KORVEL_PROPERTY_GETTER
