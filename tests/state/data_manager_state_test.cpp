// The state's setters that keep derived values current, and the flag families.
#include "engine/event/event_dispatcher.h"
#include "tests/state/save_fixture.h"

namespace savetest {
namespace {

using DataManagerState = SaveFixture;

TEST_F(DataManagerState, BuySelectorsCycleBackToZeroPastMaxAndKeepMaxInTheSave) {
  struct Case {
    const char* name;
    void (DataManager::*set)(int);
    int (DataManager::*get)() const;
  };
  const Case selectors[] = {
      {"player", &DataManager::setUnitPlayer, &DataManager::getUnitPlayer},
      {"mercenary", &DataManager::setUnitMercenary, &DataManager::getUnitMercenary},
      {"relic", &DataManager::setUnitRelic, &DataManager::getUnitRelic},
  };
  // 3 is the buy-max selector; past it the switch starts again at x1.
  const std::pair<int, int> values[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 0}, {7, 0}};
  DataManager* d = dm();
  for (const Case& c : selectors) {
    for (auto [in, stored] : values) {
      (d->*c.set)(in);
      EXPECT_EQ((d->*c.get)(), stored) << c.name << " " << in;
    }
  }
  EXPECT_EQ(d->getUnitString(3), "MAX");
  EXPECT_EQ(d->getUnitNum(3), rules::kUnitMaxNum);
  // A save keeps MAX, and one written before MAX existed reads as it did.
  while (!d->getTutorialEndFlg()) d->incTutorialState();
  d->setUnitPlayer(3);
  d->setUnitMercenary(2);
  d->setUnitRelic(1);
  d->save();
  d = reopen();
  EXPECT_EQ(d->getUnitPlayer(), 3);
  EXPECT_EQ(d->getUnitNum(d->getUnitMercenary()), 100);
  EXPECT_EQ(d->getUnitString(d->getUnitRelic()), "x10");
}

// The running total grows by the difference between the new and the old balance when that is
// positive. Going from 40 to 70 adds 30, so 100 becomes 130; setting the same value again, or a
// lower one, adds nothing.
TEST_F(DataManagerState, DiamondsEverGainedRiseOnlyWithGains) {
  struct Case {
    int to;
    int diamond;
    int total;
  };
  // From 0: a sequence of sets and what each leaves behind.
  const Case steps[] = {{100, 100, 100}, {40, 40, 100}, {40, 40, 100}, {70, 70, 130}, {0, 0, 130}};
  DataManager* d = dm();
  for (const Case& c : steps) {
    d->setDiamond(c.to);
    EXPECT_EQ(d->getDiamond(), c.diamond);
    EXPECT_EQ(d->getTotalDiamond(), c.total) << "after setDiamond(" << c.to << ")";
  }
}

TEST_F(DataManagerState, AreaAndDamageKeepTheirHighestValues) {
  DataManager* d = dm();
  d->setArea(12);
  d->setArea(5);
  EXPECT_EQ(d->getArea(), 5);
  EXPECT_EQ(d->getMaxArea(), 12);
  // The two setters behave differently. setArea stores whatever it is given and raises a separate
  // maximum, while setMaxDmg ignores a value below the one it already holds, so 30 leaves 900 in
  // place.
  d->setMaxDmg(BigInt(900));
  d->setMaxDmg(BigInt(30));
  EXPECT_EQ(d->getMaxDmg(), BigInt(900));
}

TEST_F(DataManagerState, CoinsCountTotalsAndMaximaAndSpendingPostsRefreshEvents) {
  std::vector<std::string> events;
  auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  for (const char* name : {"togglePlayerNewBadge", "reloadAchivement"}) {
    // Each listener holds a reference to the local events vector, so none may fire after this test
    // returns. The name is captured as a pointer, which stays valid because it points to a string
    // literal.
    dispatcher->addCustomEventListener(
        name, [&events, name](engine::EventCustom*) { events.push_back(name); });
  }
  DataManager* d = dm();
  d->addCoin(BigInt(500));
  d->subCoin(BigInt(300));
  d->addCoin(BigInt(100));
  // The balance runs 500, 200, 300. Gains add up to 600 whatever is spent, while both maxima stay
  // at 500, the highest balance reached.
  EXPECT_EQ(d->getCoin(), BigInt(300));
  EXPECT_EQ(d->getTotalCoin(), BigInt(600));
  EXPECT_EQ(d->getMaxTotalCoin(), BigInt(500));
  EXPECT_EQ(d->getMaxCoin(), BigInt(500));
  // Three coin calls leave just one pair of events, so adding coins must not post them, and the
  // badge event has to come before the achievement one.
  EXPECT_EQ(events, (std::vector<std::string>{"togglePlayerNewBadge", "reloadAchivement"}));
  engine::Director::getInstance()->resetForTests();
}

TEST_F(DataManagerState, LevelSettersCountLevelsBoughtAndRaiseTheirMaxima) {
  DataManager* d = dm();
  d->setPlayerLv(10);
  d->setPlayerLv(4);  // a prestige-style drop counts negatively, as the rule says
  EXPECT_EQ(d->getPlayerLv(), 4);
  EXPECT_EQ(d->getMaxPlayerLv(), 10);

  d->setMercenaryLv(0, 30);
  d->setMercenaryLv(3, 12);
  d->setMercenaryLv(0, 5);
  EXPECT_EQ(d->getMercenaryLv(0), 5);
  // The peak is 30 + 12, reached before mercenary 0 fell to 5. The hero's level is not part of
  // this sum, and the later drop to 17 does not lower it.
  EXPECT_EQ(d->getMaxTotalLevel(), 42);

  d->setSkillLv(2, 5);
  d->setSkillLv(2, 6);
  EXPECT_EQ(d->getSkillLv(2), 6);

  // The counters are read from the save pairs. Drops are subtracted: the hero gives 9 - 6 = 3,
  // mercenary 0 gives 30 - 25 = 5 and mercenary 3 gives 12, which makes 20.
  std::vector<keyValue> pairs = d->getSaveData();
  // Hero 1 -> 10 -> 4, mercenaries 0 -> 30 -> 5 and 0 -> 12.
  EXPECT_EQ(valueOf(pairs, "_totalLvUpNum"), "20");
  EXPECT_EQ(valueOf(pairs, "_totalSkillLvUpNum"), "2");
}

// Indices reach the state from node tags and table rows; one that is out of range must neither
// read nor write past the end of the tables, and must not count as a level bought.
TEST_F(DataManagerState, IndexedStateOutOfRangeReadsZeroAndKeepsEverything) {
  struct Case {
    const char* name;
    int (DataManager::*get)(int) const;
    void (DataManager::*set)(int, int);
  };
  const Case families[] = {
      {"mercenary level", &DataManager::getMercenaryLv, &DataManager::setMercenaryLv},
      {"skill level", &DataManager::getSkillLv, &DataManager::setSkillLv},
      {"relic level", &DataManager::getRelicLv, &DataManager::setRelicLv},
      {"achievement level", &DataManager::getAchievementLv, &DataManager::setAchievementLv},
      {"mercenary armour", &DataManager::getMercenaryEquipArmorNo,
       &DataManager::setMercenaryEquipArmorNo},
      {"hero avatar upgrade", &DataManager::getPlayerAvatarUpgradeLv,
       &DataManager::setPlayerAvatarUpgradeLv},
      {"fairy avatar upgrade", &DataManager::getFairyAvatarUpgradeLv,
       &DataManager::setFairyAvatarUpgradeLv},
  };
  DataManager* d = dm();
  // Taken before any setter runs, so the comparison at the end also catches a change to a counter
  // or a neighbouring entry that the getters would not show.
  const std::vector<keyValue> before = d->getSaveData();
  for (const Case& c : families) {
    // Covers just below zero, far below zero, past the end, and an index so large that scaling it
    // by an element size could overflow. The value 77 is non-zero, so a stored write would be
    // visible.
    for (int index : {-1, -1127, 1000, 1 << 30}) {
      (d->*c.set)(index, 77);
      EXPECT_EQ((d->*c.get)(index), 0) << c.name << " " << index;
    }
  }
  // kAvatarSlotNum itself is the first invalid slot, which catches a bound check that is off by
  // one.
  for (int slot : {-1, DataManager::kAvatarSlotNum, 1 << 30}) {
    d->setEquipAvatar(5, slot);
    EXPECT_EQ(d->getEquipAvatar(slot), 0) << slot;
  }
  // This setter takes two indices, and a bad one in either position must stop the write. No getter
  // is called here, so the save data comparison is what proves it.
  d->setMercenaryArmorLv(-1, 0, 9);
  d->setMercenaryArmorLv(0, 1 << 30, 9);
  EXPECT_EQ(d->getSaveData(), before);
}

TEST_F(DataManagerState, AvatarNumberZeroIsAlwaysOwned) {
  DataManager* d = dm();
  d->setAvatar(5, 0, true);
  d->setAvatar(2, 1, true);
  d->setAvatar(2, 1, false);
  struct Case {
    int no, kind;
    bool owned;
  };
  // Number 0 counts as owned for kinds 0 and 1 without being granted, but not for kind 2. Number 5
  // was granted for kind 0 only, which shows that ownership is kept per kind, and 2/1 shows that
  // it can be taken back.
  const Case cases[] = {{0, 0, true},  {0, 1, true},  {5, 0, true}, {6, 0, false},
                        {2, 1, false}, {5, 1, false}, {0, 2, false}};
  for (const Case& c : cases)
    EXPECT_EQ(d->hasAvatar(c.no, c.kind), c.owned) << c.no << "/" << c.kind;
}

TEST_F(DataManagerState, StoryFilesGoFromLockedToNewToRead) {
  DataManager* d = dm();
  const auto& names = DataManager::getStoryFileNames();
  // A story's key is its position in this list, so inserting or reordering names shifts the keys
  // after that point. The sampled positions are there to catch such a shift.
  ASSERT_EQ(names.size(), 48u);
  EXPECT_EQ(names[0], "_tutorial_00_%s.plist");
  EXPECT_EQ(names[8], "_help_00_%s.plist");
  EXPECT_EQ(names[21], "_risutora_%s.plist");
  EXPECT_EQ(names[27], "_story_bg_0_51_%s.plist");
  EXPECT_EQ(names[40], "_story_bg_13_11_%s.plist");
  EXPECT_EQ(names[41], "_story_bg_13_51_%s.plist");
  EXPECT_EQ(names[47], "_story_601_%s.plist");
  // Lookup expects the template with %s still in it; a name with the language already filled in is
  // unknown and gives -1.
  EXPECT_EQ(d->getStoryFileKey("_story_bg_13_51_%s.plist"), 41);
  EXPECT_EQ(d->getStoryFileKey("_story_bg_13_51_en.plist"), -1);

  const std::string f = "_story_101_%s.plist";
  EXPECT_FALSE(d->isShowStoryFile(f));
  EXPECT_FALSE(d->haveNewStoryFiles());
  d->setNewStoryFile(f);
  EXPECT_TRUE(d->isShowStoryFile(f));
  EXPECT_TRUE(d->isNewStoryFile(f));
  EXPECT_TRUE(d->haveNewStoryFiles());
  EXPECT_EQ(d->getShowStoryFileDate(f), kNow);

  // Unlocking again keeps the first date; reading clears "new".
  engine::Director::getInstance()->getClock()->set(kNow + 50);
  // The clock has moved on by 50, so a date still equal to kNow shows that the second unlock did
  // not overwrite the first.
  d->setNewStoryFile(f);
  EXPECT_EQ(d->getShowStoryFileDate(f), kNow);
  d->setShowStoryFile(f);
  EXPECT_FALSE(d->isNewStoryFile(f));
  EXPECT_TRUE(d->isShowStoryFile(f));
  EXPECT_FALSE(d->haveNewStoryFiles());
  d->setNewStoryFile(f);
  EXPECT_FALSE(d->isNewStoryFile(f)) << "a read file never becomes new again";

  // An unknown name changes nothing.
  d->setNewStoryFile("_story_999_%s.plist");
  EXPECT_FALSE(d->haveNewStoryFiles());
}

TEST_F(DataManagerState, HelpPagesAndTutorialProgressSurviveASave) {
  DataManager* d = dm();
  // The flag reads the opposite way to its setter: a page answers true until setShowHelp is called
  // for it, and false from then on.
  EXPECT_TRUE(d->isShowHelp(4));
  d->setShowHelp(4);
  EXPECT_FALSE(d->isShowHelp(4));
  for (int i = 0; i < 23; ++i) d->incTutorialState();
  EXPECT_TRUE(d->getTutorialEndFlg());
  d->save();
  // The pointer has to be replaced here, so that the checks below read the reloaded state and not
  // the object that was saved.
  d = reopen();
  EXPECT_FALSE(d->isShowHelp(4));
  EXPECT_TRUE(d->isShowHelp(5));
  EXPECT_EQ(d->getTutorialState(), 23);
}

}  // namespace
}  // namespace savetest
