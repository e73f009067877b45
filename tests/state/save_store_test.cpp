// The encrypted save file: creation, defaults, text forms, loading, the order of the saved pairs.
#include <filesystem>
#include <set>

#include "tests/state/save_fixture.h"

namespace savetest {
namespace {

using SaveStore = SaveFixture;

// Starting with no file, the first dm() call has to create it, fill it and load it. The defaults
// are then checked twice: as stored text through a separate raw connection, and as typed values
// through the getters. A wrong default text and a wrong conversion therefore fail at different
// lines.
TEST_F(SaveStore, FreshInstallCreatesTheFileWithEveryKeyAtItsDefault) {
  // Has to run before dm(), which creates the file. Without this check a file left over from
  // earlier would be taken for a fresh install.
  ASSERT_FALSE(std::filesystem::exists(dbPath()));
  DataManager* d = dm();
  ASSERT_TRUE(std::filesystem::exists(dbPath()));

  struct Case {
    const char* key;
    const char* value;
  };
  // The sample takes both ends of the indexed keys, such as stock slots 0 and 4. In the armour
  // keys the mercenary stands before "Lv" and the armour after it: "_mercenaryArmor3Lv_14" is
  // armour 14 of mercenary 3. The comparison is on text, so "1.0" has to match exactly here,
  // although a save later writes the same number as "1".
  const Case cases[] = {
      {"_playerLv", "1"},
      {"_maxPlayerLv", "1"},
      {"_currentBgNo", "13"},
      {"_catBoss", "-1"},
      {"_inDevelopmentPlayerAvatarType", "-1"},
      {"_inDevelopmentPlayerNo", "-1"},
      {"_inDevelopmentMercenaryNo", "-1"},
      {"_inDevelopmentMercenaryArmorNo", "-1"},
      {"_stockSkill_0", "-1"},
      {"_stockSkill_4", "-1"},
      {"_mercenaryArmor0Lv_0", "0"},
      {"_mercenaryArmor4Lv_0", "0"},
      {"_mercenaryArmor0Lv_1", "-1"},
      {"_mercenaryArmor3Lv_14", "-1"},
      {"_testGDensity", "0.3"},
      {"_testGRestitution", "1.0"},
      {"_testGravity", "-30"},
      {"_testEMoveTime", "4"},
      {"_coin", "0"},
      {"_tutorialState", "0"},
      {"_languageType", "0"},
      {"_zakoHps500_500", "0"},
      {"_bossHps500_500", "0"},
      {"_hiddenChara_13_4", "0"},
  };
  RawDb raw(dbPath(), key());
  for (const Case& c : cases) EXPECT_EQ(raw.value(c.key), std::string(c.value)) << c.key;

  // Every pair a save writes has its row, so saving never misses a key.
  std::set<std::string> keys;
  // The set is needed because getSaveData() returns the ten "_skillLvs_" pairs twice: 581 pairs on
  // a fresh save, but 571 different keys and so 571 rows.
  for (const keyValue& kv : d->getSaveData()) {
    keys.insert(kv.key);
    EXPECT_TRUE(raw.value(kv.key).has_value()) << kv.key;
  }
  // The loop has shown that no key lacks its row; equal counts also rule out surplus rows that no
  // saved pair would update.
  EXPECT_EQ(raw.rowCount(), static_cast<int>(keys.size()));

  EXPECT_EQ(d->getPlayerLv(), 1);
  EXPECT_EQ(d->getCurrentBgNo(), 13);
  EXPECT_EQ(d->getCatBoss(), -1);
  EXPECT_EQ(d->getInDevelopmentPlayerNo(), -1);
  EXPECT_EQ(d->getInDevelopmentMercenaryArmorNo(), -1);
  EXPECT_FLOAT_EQ(d->getTestGDensity(), 0.3f);
  EXPECT_EQ(d->getTestSubSteps(), 6);
  // Only armour 0 of each mercenary starts at level 0. The -1 in the others keeps them apart from
  // an armour that stands at level 0.
  for (int m = 0; m < DataManager::kMercenaryNum; ++m) {
    EXPECT_EQ(d->getMercenaryArmorLv(m, 0), 0);
    for (int a = 1; a < DataManager::kMercenaryArmorNum; ++a)
      EXPECT_EQ(d->getMercenaryArmorLv(m, a), -1);
  }
  EXPECT_FALSE(d->getTutorialEndFlg());
  EXPECT_TRUE(d->getForgroundFlg());
}

// Looks at the encryption from both sides: the bytes on disk show neither the SQLite header nor a
// key name, and a query runs only with the right key.
TEST_F(SaveStore, FileIsEncryptedAndOnlyTheKeyReadsIt) {
  dm();
  std::string bytes = readFile(dbPath());
  // An empty or very short file would pass the two checks below without proving anything, so the
  // length comes first.
  ASSERT_GE(bytes.size(), 16u);
  // A plain SQLite database begins with these 16 bytes: 15 characters and a NUL. The explicit
  // length keeps the NUL, at which a std::string built from the bare literal would stop.
  EXPECT_NE(bytes.substr(0, 16), std::string("SQLite format 3\0", 16));
  EXPECT_EQ(bytes.find("_playerLv"), std::string::npos) << "key names readable in clear";

  {
    // The error is expected from the first statement that reads the file, not from opening it:
    // only then is a page decrypted, and the result doesn't look like a database.
    RawDb wrong(dbPath(), "not-the-key");
    EXPECT_EQ(wrong.exec("SELECT count(*) FROM params;"), SQLITE_NOTADB);
  }
  {
    RawDb none(dbPath(), "");
    EXPECT_EQ(none.exec("SELECT count(*) FROM params;"), SQLITE_NOTADB);
  }
  // The control: the same statement succeeds with the right key, so the two errors above come from
  // the key and not from the SQL or a missing table.
  RawDb right(dbPath(), key());
  EXPECT_EQ(right.exec("SELECT count(*) FROM params;"), SQLITE_OK);
  EXPECT_EQ(right.value("_currentBgNo"), std::string("13"));
}

// The environment and the override both belong to the whole process and outlive a test. So each
// case sets both of them, and the end removes the override and puts the variable back as it was.
TEST_F(SaveStore, KeyComesFromTheEnvironmentOrAnOverride) {
  struct Case {
    const char* name;
    const char* env;                      // KORVEL_SAVE_KEY, nullptr = unset
    // nullopt takes an earlier override away, so that the environment's key applies again. The
    // word is allowed as a field name because C++ gives it a special meaning only in certain
    // places of a declaration.
    std::optional<std::string> override;  // setSaveKeyOverride
    std::string readsWith;                // "" = a plain, unencrypted file
  };
  const Case cases[] = {
      {"environment", "env-key-for-tests", std::nullopt, "env-key-for-tests"},
      {"override wins", "env-key-for-tests", std::string("override-key"), "override-key"},
      {"no encryption", nullptr, std::string(""), ""},
  };
  // The text is copied at once, since setenv and unsetenv may invalidate the pointer that getenv
  // returned. Afterwards the pointer is only tested for null, to tell a variable that was unset
  // from one that was empty.
  const char* before = std::getenv("KORVEL_SAVE_KEY");
  std::string saved = before ? before : "";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both the instance and its file have to go. Otherwise dm() would hand back the instance of
    // the previous case, or meet a file written under that case's key.
    DataManager::destroyInstance();
    std::filesystem::remove(dbPath());
    if (c.env)
      setenv("KORVEL_SAVE_KEY", c.env, 1);
    else
      unsetenv("KORVEL_SAVE_KEY");
    DataManager::setSaveKeyOverride(c.override);
    dm();
    bool plain = readFile(dbPath()).substr(0, 16) == std::string("SQLite format 3\0", 16);
    EXPECT_EQ(plain, c.readsWith.empty());
    RawDb right(dbPath(), c.readsWith);
    EXPECT_EQ(right.value("_currentBgNo"), std::string("13"));
    if (!c.readsWith.empty()) {
      // Shows that the case's key really took the place of the build's own: kSaveKey must not open
      // the file. The plain file is left out, having no key to confuse.
      RawDb build(dbPath(), korvel::build::kSaveKey);
      EXPECT_EQ(build.exec("SELECT count(*) FROM params;"), SQLITE_NOTADB);
    }
  }
  // The instance made under the last case's key is dropped before the settings are undone, so that
  // no later test inherits it.
  DataManager::destroyInstance();
  DataManager::setSaveKeyOverride(std::nullopt);
  if (before)
    setenv("KORVEL_SAVE_KEY", saved.c_str(), 1);
  else
    unsetenv("KORVEL_SAVE_KEY");
}

// Each case changes values of several types, calls save() and looks at what a reopened instance
// loads. States 22 and 23 stand on either side of the limit: at 22 save() leaves the file as it
// was, at 23 it writes.
TEST_F(SaveStore, SaveRoundTripsTheStateAndWritesNothingDuringTheTutorial) {
  struct Case {
    int tutorialState;
    bool written;
  };
  for (Case c : {Case{22, false}, Case{23, true}}) {
    SCOPED_TRACE(c.tutorialState);
    // Each case starts from the defaults, so a value found after reopening can only come from that
    // case's own save().
    std::filesystem::remove(dbPath());
    DataManager* d = reopen();
    d->setTutorialState(c.tutorialState);
    // About 1.2e29, far above the 1.8e19 that 64 bits can hold. Any step through a built-in
    // integer on the way to the file or back would lose digits.
    d->addCoin(BigInt("123456789012345678901234567890"));
    d->setArea(57);
    d->setTestPDensity(0.25f);
    // The highest valid indices are used here and below: relic 23 of 24, mercenary 4 of 5, armour
    // 14 of 15. An index range cut short by one in saving or loading would show.
    d->setRelicLv(23, 7);
    d->setMercenaryArmorLv(4, 14, 3);
    d->save();

    d = reopen();
    // Each line compares two booleans, so it works in both directions: when nothing may be
    // written, the loaded value has to differ from the one set above. A single value that slips
    // into the file at state 22 fails the test.
    EXPECT_EQ(d->getCoin() == BigInt("123456789012345678901234567890"), c.written);
    EXPECT_EQ(d->getArea() == 57, c.written);
    // The test sets no maximum itself; setArea(57) has to raise it along with the area.
    EXPECT_EQ(d->getMaxArea() == 57, c.written);
    // 0.25 is exact in binary, so == is reliable after the trip through text.
    EXPECT_EQ(d->getTestPDensity() == 0.25f, c.written);
    EXPECT_EQ(d->getRelicLv(23) == 7, c.written);
    EXPECT_EQ(d->getMercenaryArmorLv(4, 14) == 3, c.written);
    // The tutorial state is held back like the rest: after 22 the file still gives its default, 0.
    EXPECT_EQ(d->getTutorialState(), c.written ? 23 : 0);
  }
}

// Deletes three rows to imitate an old save, then follows them through loading, which returns the
// defaults and adds the rows, and through a save that overwrites two of them. The played values in
// the other rows must survive.
TEST_F(SaveStore, KeyAddedInANewerVersionReadsItsDefaultAndIsSavedAfterwards) {
  dm();
  // The instance holds the loaded values in memory, so it has to go before the rows are edited;
  // the next dm() then reads the file anew.
  DataManager::destroyInstance();
  {
    // An older save: these rows did not exist yet; the others hold played values.
    RawDb raw(dbPath(), key());
    raw.exec("DELETE FROM params WHERE key IN ('_currentBgNo','_relicLv_3','_stockSkill_2');");
    // Past the tutorial limit of 23. With the default 0, the save() below would write nothing and
    // the last two checks would fail.
    raw.set("_tutorialState", "30");
    raw.set("_area", "12");
  }
  DataManager* d = dm();
  EXPECT_EQ(d->getArea(), 12);
  EXPECT_EQ(d->getCurrentBgNo(), 13);
  EXPECT_EQ(d->getRelicLv(3), 0);
  {
    // save() hasn't run yet, so loading itself has put the rows back. This keeps the rule that
    // every saved pair already has its row.
    RawDb raw(dbPath(), key());
    EXPECT_EQ(raw.value("_currentBgNo"), std::string("13"));
    EXPECT_EQ(raw.value("_relicLv_3"), std::string("0"));
    EXPECT_EQ(raw.value("_stockSkill_2"), std::string("-1"));
  }
  d->setCurrentBgNo(4);
  d->setRelicLv(3, 9);
  d->save();
  RawDb raw(dbPath(), key());
  EXPECT_EQ(raw.value("_currentBgNo"), std::string("4"));
  EXPECT_EQ(raw.value("_relicLv_3"), std::string("9"));
}

// Puts well-formed, odd and useless texts straight into the rows, then checks what each getter's
// type makes of them and which text would be written back. Unreadable text gives 0, while NULL
// gives the key's default.
TEST_F(SaveStore, StoredTextsReadBackByTheirType) {
  dm();
  DataManager::destroyInstance();
  struct Case {
    const char* key;
    const char* stored;
  };
  // Among the texts are trailing letters, leading blanks and zeros, exponents, fractions and a
  // number too large for an int. The keys are spread over float, int and BigInt values, because
  // each type has its own reading.
  const Case cases[] = {
      {"_testGDensity", "0.3"},    {"_testGFriction", "junk"},   {"_testPDensity", "2.5e-1"},
      {"_testGravity", "-30"},     {"_testSpeed", "12abc"},      {"_testUnit", "abc"},
      {"_testPMass", "3.9"},       {"_testEMoveTime", "1e1"},    {"_testBMass", "-2.7"},
      {"_crystal", "99999999999"}, {"_diamond", "  42"},         {"_coin", "5150"},
      {"_maxDmg", "oops"},         {"_totalTapNum", "007"},      {"_relicLv_5", "1"},
      {"_hiddenChara_2_3", "1x"},  {"_bossHps500_500", "98765"},
  };
  {
    RawDb raw(dbPath(), key());
    for (const Case& c : cases) raw.set(c.key, c.stored);
    // Here the rows exist but hold NULL, which is a different case from a missing row. The
    // defaults 13 and -1 differ from 0, so a NULL read as a number would be noticed.
    raw.exec("UPDATE params SET value=NULL WHERE key IN ('_currentBgNo','_stockSkill_1');");
  }
  DataManager* d = dm();
  EXPECT_FLOAT_EQ(d->getTestGDensity(), 0.3f);
  EXPECT_FLOAT_EQ(d->getTestGFriction(), 0.0f);
  EXPECT_FLOAT_EQ(d->getTestPDensity(), 0.25f);
  EXPECT_EQ(d->getTestGravity(), -30);
  // Reading stops at the first character that doesn't belong to a number: "12abc" gives 12, and
  // "abc" gives 0.
  EXPECT_EQ(d->getTestSpeed(), 12);
  EXPECT_EQ(d->getTestUnit(), 0);
  // "3.9" gives 3 and "-2.7" gives -2, so the fraction is cut off toward zero and not rounded
  // down. "1e1" gives 10, so the exponent counts; reading digits alone would stop at 1.
  EXPECT_EQ(d->getTestPMass(), 3);
  EXPECT_EQ(d->getTestEMoveTime(), 10);
  EXPECT_EQ(d->getTestBMass(), -2);
  // 99999999999 doesn't fit into 32 bits and is held at the largest int instead of wrapping round.
  EXPECT_EQ(d->getCrystal(), 2147483647);
  EXPECT_EQ(d->getDiamond(), 42);
  EXPECT_EQ(d->getCoin(), BigInt(5150));
  EXPECT_EQ(d->getMaxDmg(), BigInt(0));
  EXPECT_EQ(d->getTotalTapNum(), BigInt(7));
  EXPECT_EQ(d->getRelicLv(5), 1);
  EXPECT_EQ(d->getCurrentBgNo(), 13) << "a row without a value reads as its default";

  // Written back in their canonical forms.
  std::vector<keyValue> pairs = d->getSaveData();
  // In this table the second field is the text expected from getSaveData(). The default "1.0"
  // becomes "1", "2.5e-1" becomes "0.25" and "007" becomes "7". "_bossHps500_1000" was not set
  // above: it is the "0" that closes the cache after its one value, 98765.
  const Case written[] = {
      {"_testGDensity", "0.3"},  {"_testGRestitution", "1"}, {"_testPDensity", "0.25"},
      {"_testSpeed", "12"},      {"_testPMass", "3"},        {"_totalTapNum", "7"},
      {"_maxDmg", "0"},          {"_hiddenChara_2_3", "1"},  {"_bossHps500_500", "98765"},
      {"_bossHps500_1000", "0"}, {"_stockSkill_1", "-1"}};
  for (const Case& c : written) EXPECT_EQ(valueOf(pairs, c.key), c.stored) << c.key;
}

// A cache is a run of rows numbered in steps of 500, with no stored length: the first "0" ends it.
// A missing row counts as that "0" and is created on loading.
TEST_F(SaveStore, HitPointCachesLoadUpToTheirFirstZeroAndEndWithOne) {
  dm();
  DataManager::destroyInstance();
  {
    RawDb raw(dbPath(), key());
    raw.set("_zakoHps500_500", "111");
    raw.set("_zakoHps500_1000", "222");
    // A fresh file has only the "_500" row of each cache, so this makes the gap behind 222
    // explicit. Loading has to stop there.
    raw.exec("DELETE FROM params WHERE key='_zakoHps500_1500';");
    raw.set("_bossHps500_500", "0");
    raw.set("_bossHps500_1000", "999");  // behind a "0": not part of the cache
  }
  std::vector<keyValue> pairs = dm()->getSaveData();
  std::vector<keyValue> zako, boss;
  for (const auto& kv : pairs) {
    if (kv.key.starts_with("_zakoHps500_")) zako.push_back(kv);
    if (kv.key.starts_with("_bossHps500_")) boss.push_back(kv);
  }
  // Comparing whole vectors checks the order and the length as well: two values and exactly one
  // closing "0".
  EXPECT_EQ(zako, (std::vector<keyValue>{{"_zakoHps500_500", "111"},
                                         {"_zakoHps500_1000", "222"},
                                         {"_zakoHps500_1500", "0"}}));
  // The "0" at 500 ends the cache at once, so 999 is not reached and doesn't appear among the
  // saved pairs.
  EXPECT_EQ(boss, (std::vector<keyValue>{{"_bossHps500_500", "0"}}));
  RawDb raw(dbPath(), key());
  EXPECT_EQ(raw.value("_zakoHps500_1500"), std::string("0"));
}

// Spells out the whole key sequence of a fresh save, so a key that is added, dropped or moved
// fails here. The single keys come first as a literal list, the indexed groups are generated
// behind it.
TEST_F(SaveStore, SaveDataHasItsFixedOrder) {
  const std::vector<std::string> fixed = {"_testGDensity",
                                          "_testGRestitution",
                                          "_testGFriction",
                                          "_testUnit",
                                          "_testGravity",
                                          "_testSpeed",
                                          "_testSubSteps",
                                          "_testPMass",
                                          "_testPDensity",
                                          "_testPRestitution",
                                          "_testPFriction",
                                          "_testPMoveImpulseX",
                                          "_testPMoveImpulseY",
                                          "_testPVelocityLimit",
                                          "_testPCollisionImpulseX",
                                          "_testPCollisionImpulseY",
                                          "_testEMass",
                                          "_testEMoveTime",
                                          "_testEDensity",
                                          "_testERestitution",
                                          "_testEFriction",
                                          "_testEMoveImpulseX",
                                          "_testEMoveImpulseY",
                                          "_testEVelocityLimit",
                                          "_testECollisionImpulseX",
                                          "_testECollisionImpulseY",
                                          "_testETargetCollisionImpulseX",
                                          "_testETargetCollisionImpulseY",
                                          "_testBMass",
                                          "_testBDensity",
                                          "_testBRestitution",
                                          "_testBFriction",
                                          "_testBMoveImpulseX",
                                          "_testBMoveImpulseY",
                                          "_testBVelocityLimit",
                                          "_testBCollisionImpulseX",
                                          "_testBCollisionImpulseY",
                                          "_coin",
                                          "_totalCoin",
                                          "_maxDmg",
                                          "_maxTotalCoin",
                                          "_totalTapNum",
                                          "_tapNum",
                                          "_totalLvUpNum",
                                          "_totalCrystalGetNum",
                                          "_maxTotalMercenaryDps",
                                          "_maxCoin",
                                          "_totalCriticalNum",
                                          "_disabledPopupAds",
                                          "_reviewFlg",
                                          "_hideMercenary",
                                          "_popupVersion",
                                          "_popupImageVersion",
                                          "_tapGoddessNum",
                                          "_crystal",
                                          "_crystalSeed",
                                          "_inDevelopmentPlayerAvatarType",
                                          "_inDevelopmentPlayerNo",
                                          "_inDevelopmentMercenaryNo",
                                          "_inDevelopmentMercenaryArmorNo",
                                          "_feverBonusWaitTime",
                                          "_endDevelopmentTimePlayer",
                                          "_endDevelopmentTimeMercenary",
                                          "_totalSkillLvUpNum",
                                          "_totalPassiveSkillOpenNum",
                                          "_totalUseSkillNum",
                                          "_tutorialState",
                                          "_escape",
                                          "_catBoss",
                                          "_maxArea",
                                          "_unitPlayer",
                                          "_unitMercenary",
                                          "_unitRelic",
                                          "_playerLv",
                                          "_maxPlayerLv",
                                          "_maxTotalLevel",
                                          "_movieDiamondWaitTime",
                                          "_movieCoinWaitTime",
                                          "_dailyLoginNum",
                                          "_spBoss",
                                          "_totalEscapeNum",
                                          "_totalPrestigeNum",
                                          "_startNum",
                                          "_languageType",
                                          "_skillResetHealTimes",
                                          "_loginBonusDay",
                                          "_loginBonusDate",
                                          "_coin2xTime",
                                          "_lastSaveTime",
                                          "_diamond",
                                          "_totalDiamond",
                                          "_currentBgNo",
                                          "_totalUpgradeNum",
                                          "_zakoKillNum",
                                          "_bossKillNum",
                                          "_totalUsedSkillNum",
                                          "_area",
                                          "_stage",
                                          "_totalClearArea"};
  // Guards the list itself: a name lost while editing shows up here, not as a long mismatch at the
  // end.
  ASSERT_EQ(fixed.size(), 99u);

  std::vector<std::string> expected = fixed;
  auto add = [&expected](const std::string& k) { expected.push_back(k); };
  auto range = [&add](const char* prefix, int n) {
    for (int i = 0; i < n; ++i) add(prefix + std::to_string(i));
  };
  range("_help_", 15);
  range("_relicLv_", 24);
  range("_avatarNo_", 3);
  // The two keys of an avatar stand side by side, index by index; two range() calls would give two
  // separate runs instead. Fairies, mercenaries and story files are interleaved in the same way.
  for (int i = 0; i < 63; ++i) {
    add("_hasPlayerAvatar_" + std::to_string(i));
    add("_playerAvatarUpgradeLv_" + std::to_string(i));
  }
  for (int i = 0; i < 6; ++i) {
    add("_hasFairy_" + std::to_string(i));
    add("_fairyAvatarUpgradeLv_" + std::to_string(i));
  }
  range("_achievementLvs_", 19);
  for (int m = 0; m < 5; ++m) {
    add("_mercenaryLvs_" + std::to_string(m));
    add("_mercenaryArmorNo_" + std::to_string(m));
    add("_mercenaryPassiveSkills_" + std::to_string(m));
  }
  // The armour is the outer loop: "_mercenaryArmor0Lv_0" is followed by "_mercenaryArmor1Lv_0",
  // not by "_mercenaryArmor0Lv_1".
  for (int a = 0; a < 15; ++a) {
    for (int m = 0; m < 5; ++m)
      add("_mercenaryArmor" + std::to_string(m) + "Lv_" + std::to_string(a));
  }
  range("_skillLvs_", 10);
  for (int i = 0; i < 48; ++i) {
    add("_showStoryFiles_" + std::to_string(i));
    add("_showStoryFilesDate_" + std::to_string(i));
  }
  // The skill levels appear a second time, behind the story files. The repeat belongs to the fixed
  // order and accounts for 10 of the 581 pairs.
  range("_skillLvs_", 10);
  // On a fresh save each cache is empty and consists of its closing "0" alone, so it adds one key.
  // With played values the list would be longer.
  add("_bossHps500_500");
  add("_zakoHps500_500");
  range("_stockSkill_", 5);
  for (int bg = 0; bg < 14; ++bg) {
    for (int i = 0; i < 5; ++i) add("_hiddenChara_" + std::to_string(bg) + "_" + std::to_string(i));
  }

  std::vector<std::string> got;
  for (const keyValue& kv : dm()->getSaveData()) got.push_back(kv.key);
  // 99 single keys and 482 indexed ones. The count is checked on its own because it says more at a
  // glance than two long lists that differ.
  EXPECT_EQ(got.size(), 581u);
  EXPECT_EQ(got, expected);
}

// A double-coin end more than four hours ahead of the clock is taken as impossible and saved as 0.
// The save time is stamped in both outcomes.
TEST_F(SaveStore, SaveDataClearsAnImplausibleDoubleCoinEndAndStampsTheSaveTime) {
  struct Case {
    int ahead;
    bool kept;
  };
  // The limit itself is still accepted: 14400 seconds ahead is kept, 14401 is cleared.
  for (Case c : {Case{5 * 3600, false}, Case{3 * 3600, true}, Case{4 * 3600, true},
                 Case{4 * 3600 + 1, false}}) {
    SCOPED_TRACE(c.ahead);
    std::filesystem::remove(dbPath());
    DataManager::destroyInstance();
    {
      // Creates the file with its rows and lets go of it, so that the raw connection can plant the
      // end time before the instance under test loads it.
      dm();
      DataManager::destroyInstance();
      RawDb raw(dbPath(), key());
      raw.set("_coin2xTime", std::to_string(kNow + c.ahead));
      // Without a state of at least 23, save() would write nothing and the planted end time would
      // stay in each case.
      raw.set("_tutorialState", "23");
    }
    DataManager* d = dm();
    d->save();
    RawDb raw(dbPath(), key());
    EXPECT_EQ(raw.value("_coin2xTime"), c.kept ? std::to_string(kNow + c.ahead) : "0");
    EXPECT_EQ(raw.value("_lastSaveTime"), std::to_string(kNow));
  }
}

// First the mapping from locale names to language types, then the moment at which the device's
// language counts.
TEST_F(SaveStore, LanguageDefaultComesFromTheDevice) {
  struct Case {
    const char* locale;
    int type;
  };
  // Chinese is split by region or script: HK, TW and Hant give 19, the others 20. Endings such as
  // ".UTF-8" or "@euro" don't affect the result. Type 0 stands for English and also for locales
  // without a type of their own, such as pt_BR and C.
  const Case cases[] = {
      {"zh_HK.UTF-8", 19}, {"zh_TW", 19},      {"zh-Hant-TW", 19}, {"zh_CN.UTF-8", 20},
      {"zh", 20},          {"es_ES.UTF-8", 5}, {"ko_KR", 8},       {"ja_JP.eucJP", 9},
      {"pt_BR.UTF-8", 0},  {"C", 0},           {"en_GB@euro", 0},  {"", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DataManager::languageTypeFromLocale(c.locale), c.type) << c.locale;

  // Only a save without the key takes the device's language.
  DataManager::setDeviceLanguage("zh_HK");
  EXPECT_EQ(dm()->getLanguageType(), 19);
  // Only the instance goes, the file stays. Its language row now holds 19, so the change to ja_JP,
  // which would give 9, has no effect.
  DataManager::destroyInstance();
  DataManager::setDeviceLanguage("ja_JP");
  EXPECT_EQ(dm()->getLanguageType(), 19);
}

TEST_F(SaveStore, LanguageFallsBackToTheLocaleVariables) {
  DataManager::setDeviceLanguage("");
  struct Case {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    int type;
  };
  // The first variable that is set decides, in the order LC_ALL, LC_MESSAGES, LANG. The languages
  // within a row differ, so a wrong order gives a wrong type: the first row would give 9 or 5
  // instead of 8.
  const Case cases[] = {
      {"ko_KR.UTF-8", "ja_JP", "es_ES", 8},
      {"", "ja_JP.UTF-8", "es_ES", 9},
      {"", "", "es_MX.UTF-8", 5},
      {"", "", "", 0},
  };
  // Clears the variable for an empty entry, so that values from the machine running the tests
  // can't leak into a case.
  auto setOrClear = [](const char* name, const char* v) {
    if (*v)
      setenv(name, v, 1);
    else
      unsetenv(name);
  };
  for (const Case& c : cases) {
    setOrClear("LC_ALL", c.lcAll);
    setOrClear("LC_MESSAGES", c.lcMessages);
    setOrClear("LANG", c.lang);
    EXPECT_EQ(DataManager::getDeviceLanguageType(), c.type) << c.lcAll << c.lcMessages << c.lang;
  }
}

}  // namespace
}  // namespace savetest
