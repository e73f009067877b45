// The mercenary tab: hiring, multiple steps cut at every evolution and passive slot, the passive
// slots, hiding the field's mercenaries, the tab's badge, and the passive-skill window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/platform/director.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/plist.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "game/battle/footer_tabs.h"
#include "game/panels/common/modal.h"
#include "game/panels/equip/mercenary_equip.h"
#include "game/panels/mercenary/passive_skill.h"
#include "game/state/event_names.h"
#include "game/state/rule_book.h"
#include "game/state/translate_manager.h"
#include "game/state/utils.h"
#include "tests/panels/upgrade_fixture.h"

namespace panels_test {
namespace {

namespace tg = tags::mercenary_panel;
// Coins enough for every purchase made with them here, and a known starting balance, so a test can
// demand that exactly one price is missing after a press.
const BigInt kRich("1000000000000000000000000000000000000000000000000000000000000");

// The helpers read the tab and the field by tag and set mercenary levels straight in the state,
// without paying. The tests then press the real buttons and compare the state, the coins and what
// is drawn.
class MercenaryPanel : public UpgradeTest {
 protected:
  // Looks the button up anew on each call. The result is null when row i has no button, which the
  // hiring test uses to recognise a row that is not open yet.
  engine::ui::Button* button(int i) {
    return dynamic_cast<engine::ui::Button*>(inList(mercenaries(), tg::kButtonFirst + i));
  }
  int mercenariesOnField() {
    int n = 0;
    for (int i = 0; i < DataManager::kMercenaryNum; ++i)
      if (game_->getMainLayer()->getChildByTag(tags::kMercenaryFirst + i)) ++n;
    return n;
  }
  // Sets the level without cost, but only ever raises the slot count: with 7 slots open, asking
  // for 3 leaves 7. The loop ends only once the count reaches slots, so ask for no more than the
  // table gives.
  void setLevel(int i, int level, int slots) {
    data_->setMercenaryLv(i, level);
    while (data_->getMercenaryPassiveSkillLv(i) < slots) data_->lvUpPassiveSkill(i);
    // The state was changed behind the panel's back, so the rows are redrawn before a test reads
    // or presses them.
    mercenaries()->showRows();
  }
};

// Each case sets up a level, presses once and checks title, price, level, slots and coins
// together, so a step that is cut short must also be announced as the shorter one.
TEST_F(MercenaryPanel, AMultipleStepStopsAtEveryHireEvolutionAndPassiveLevel) {
  struct Case {
    // The unit is a setting, not a number of levels: 0 steps by one, while 2 goes up to a hundred,
    // as from 1001 to 1101.
    int level, slots, unit;
    int next;              // the level one tap reaches
    const char* titleKey;  // "" for the literal level-up title
    const char* title;
  };
  // A cut step shows the levels really gained: from 1950 a hundred would reach 2050, but the
  // evolution level 2000 stops it, so the title says x 50. A hire, a skill or an evolution takes
  // one step even with unit 2.
  const Case cases[] = {
      {0, 0, 2, 1, "hire", ""},
      {8, 0, 1, 10, "", "Level Up x 2"},      // the first passive level
      {10, 0, 2, 10, "skill_unlock", ""},     // learning, not a level
      {998, 7, 2, 1000, "", "Level Up x 2"},  // up to the thousand
      {1000, 7, 2, 1001, "evolution", ""},    // one level, whatever the multiple
      {1001, 7, 2, 1101, "", "Level Up x 100"},
      {1950, 7, 2, 2000, "", "Level Up x 50"},
      {40, 3, 0, 41, "", "Level Up"},
  };
  startBattle();
  data_->setShowHelp(rules::kHelpPassiveSkill);
  auto* tm = TranslateManager::getInstance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    setLevel(0, c.level, c.slots);
    data_->setUnitMercenary(c.unit);
    // Emptying the purse first makes the balance exactly kRich, whatever the previous case left;
    // the coin check at the end of the loop depends on it.
    data_->subCoin(data_->getCoin());
    data_->addCoin(kRich);
    mercenaries()->setLvUpBtnColor(0, true);
    auto* b = button(0);
    ASSERT_NE(b, nullptr);
    // An empty key selects the literal title; otherwise the expected text comes from the
    // translations.
    const std::string title = *c.titleKey ? tm->getString(c.titleKey) : c.title;
    EXPECT_EQ(text(b, tg::kTitle), title);
    // Read before the press, because afterwards the row stands at another step, which may have
    // another price.
    const BigInt price = mercenaries()->getCost(0);
    EXPECT_EQ(text(b, tg::kPrice), Utils::formatNumberK(price));
    // Read from the state instead of taken from c.slots, since setLevel does not lower a count
    // that an earlier case raised.
    const int slotsBefore = data_->getMercenaryPassiveSkillLv(0);
    ASSERT_TRUE(press(mercenaries(), b));
    EXPECT_EQ(data_->getMercenaryLv(0), c.next);
    // Learning a skill adds one slot and leaves the level alone; every other step must leave the
    // slots as they were.
    EXPECT_EQ(data_->getMercenaryPassiveSkillLv(0),
              slotsBefore + (std::string(c.titleKey) == "skill_unlock" ? 1 : 0));
    EXPECT_EQ(data_->getCoin(), kRich - price);
  }
}

TEST_F(MercenaryPanel, PriceButtonsFollowTheCoinsWhileTheTabIsClosed) {
  startBattle();
  // The panel is fetched by its tag, and the assertion below makes sure it is still hidden, so the
  // button has to follow the coins without the tab being opened.
  auto* panel = dynamic_cast<MercenaryUpgrade*>(game_->getChildByTag(tags::kMercenaryPanel));
  ASSERT_NE(panel, nullptr);
  ASSERT_FALSE(panel->isVisible());
  data_->subCoin(data_->getCoin());
  harness_.stepFrames(1);
  auto* hire = dynamic_cast<engine::ui::Button*>(inList(panel, tg::kButtonFirst));
  ASSERT_NE(hire, nullptr);
  EXPECT_FALSE(hire->isEnabled());
  // Exactly the price of mercenary 0's hire, so this also checks that a balance equal to the price
  // is enough.
  data_->addCoin(BigInt(50));
  harness_.stepFrames(1);
  EXPECT_TRUE(hire->isEnabled());
}

TEST_F(MercenaryPanel, HiringPutsTheMercenaryOnTheFieldAndOpensTheNextRow) {
  startBattle();
  auto* panel = mercenaries();
  // A row that is not open has a filter node in place of its button. The loop below expects the
  // reverse after the hire before it.
  EXPECT_EQ(button(1), nullptr);
  EXPECT_NE(inList(panel, tg::kFilterFirst + 1), nullptr);
  data_->addCoin(kRich);
  harness_.stepFrames(1);
  for (int i = 0; i < DataManager::kMercenaryNum; ++i) {
    ASSERT_TRUE(press(panel, button(i))) << i;
    EXPECT_EQ(data_->getMercenaryLv(i), 1);
    EXPECT_NE(game_->getMainLayer()->getChildByTag(tags::kMercenaryFirst + i), nullptr)
        << "on the field at once";
    // The last mercenary has no row after it to open.
    if (i + 1 < DataManager::kMercenaryNum) {
      EXPECT_EQ(inList(panel, tg::kFilterFirst + i + 1), nullptr);
      EXPECT_NE(button(i + 1), nullptr);
    }
  }
  EXPECT_EQ(mercenariesOnField(), 5);
}

TEST_F(MercenaryPanel, OpeningASlotAddsItsPercentOnce) {
  startBattle();
  // Mercenary 0's first slot raises every mercenary's damage.
  const int type = data_->getMercenaryPassiveSkillType(0, 0);
  const int percent = data_->getMercenaryPassiveSkillPercent(0, 0);
  // Stops the test if the table gives this slot the type that helps only its own mercenary, as the
  // test is about a bonus shared by all.
  ASSERT_NE(type, rules::kPassiveOwnMercenaryDamage);
  data_->setShowHelp(rules::kHelpPassiveSkill);
  // Level 10 with no slot open is where the button offers the skill instead of a level.
  setLevel(0, 10, 0);
  data_->addCoin(kRich);
  mercenaries()->setLvUpBtnColor(0, true);
  // Comparing with the total before the press keeps the test independent of the percent in the
  // table and of other bonuses of this type.
  const int before = data_->getMercenaryPassiveSkillUpPercent(type);
  ASSERT_TRUE(press(mercenaries(), button(0)));
  EXPECT_EQ(data_->getMercenaryPassiveSkillLv(0), 1);
  EXPECT_EQ(data_->getMercenaryPassiveSkillUpPercent(type), before + percent);
  // The next tap is a level again: the slot is not bought twice.
  mercenaries()->setLvUpBtnColor(0, true);
  ASSERT_TRUE(press(mercenaries(), button(0)));
  EXPECT_EQ(data_->getMercenaryPassiveSkillLv(0), 1);
  // The unit is not set in this test, so reaching 11 also relies on the single-level step being in
  // force.
  EXPECT_EQ(data_->getMercenaryLv(0), 11);
  EXPECT_EQ(data_->getMercenaryPassiveSkillUpPercent(type), before + percent);
  // The icon of the open slot is in colour, the next one waits for its level.
  auto* icon = mercenaries()->getScrollView()->getChildByName("sp_0_0");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->getColor(), engine::Color3B(255, 255, 255));
  auto* second = mercenaries()->getScrollView()->getChildByName("sp_0_1");
  ASSERT_NE(second, nullptr);
  // Slot 1 opens at level 25 and the mercenary is at 11, so its icon must still be tinted.
  EXPECT_NE(second->getColor(), engine::Color3B(255, 255, 255));
}

TEST_F(MercenaryPanel, HidingTakesTheMercenariesOffTheFieldButKeepsTheirDamage) {
  startBattle();
  setLevel(0, 30, 0);
  setLevel(1, 5, 0);
  // setLevel changes only the state and the rows; this call puts the two hired mercenaries on the
  // field.
  game_->addAllMercenary();
  ASSERT_EQ(mercenariesOnField(), 2);
  const BigInt dps = data_->getTotalMercenaryDps();
  auto* hide = mercenaries()->getChildByTag(tg::kHideButton);
  ASSERT_NE(hide, nullptr);
  ASSERT_TRUE(press(mercenaries(), hide->getChildByTag(0)));
  EXPECT_EQ(data_->getHideMercenary(), 1);
  EXPECT_EQ(mercenariesOnField(), 0);
  EXPECT_EQ(data_->getTotalMercenaryDps(), dps);
  // Pressed again at once: the switch waits its second.
  hide = mercenaries()->getChildByTag(tg::kHideButton);
  // The result is not asserted, because a press during the wait may be refused; what counts is
  // that the setting stays 1.
  press(mercenaries(), hide->getChildByTag(0));
  EXPECT_EQ(data_->getHideMercenary(), 1);
  harness_.stepSeconds(1.1);
  hide = mercenaries()->getChildByTag(tg::kHideButton);
  ASSERT_TRUE(press(mercenaries(), hide->getChildByTag(0)));
  EXPECT_EQ(data_->getHideMercenary(), 0);
  // The test does not call addAllMercenary again: switching back must itself return the same two.
  EXPECT_EQ(mercenariesOnField(), 2);
}

// The badge is on while a hire is affordable or an achievement waits to be collected; a
// reached achievement keeps it on after the hire, so the plain case starts with none waiting.
TEST_F(MercenaryPanel, TheTabBadgeFollowsAnAffordableHire) {
  for (bool achievementWaiting : {false, true}) {
    SCOPED_TRACE(achievementWaiting);
    // The first round ends with mercenary 0 hired; without the reset the second would have no hire
    // to offer.
    data_->setMercenaryLv(0, 0);
    startBattle();
    data_->subCoin(data_->getCoin());
    data_->setZakoKillNum(achievementWaiting ? 100 : 0);  // the first kill goal
    data_->checkTrophy(rules::kTrophyZakoKill);
    ASSERT_EQ(data_->haveNewBadgeTrophy(), achievementWaiting);
    harness_.stepFrames(1);
    // A badge that is missing and one that is hidden both count as off.
    auto badgeShown = [this] {
      auto* badge = game_->getChildByTag(tags::kMercenaryNewBadge);
      return badge && badge->isVisible();
    };
    EXPECT_EQ(badgeShown(), achievementWaiting);
    data_->addCoin(BigInt(50));  // mercenary 0's hire
    DataManager::postEvent(events::kReloadAchivement);
    harness_.stepFrames(1);
    EXPECT_TRUE(badgeShown());
    ASSERT_TRUE(press(mercenaries(), button(0)));
    harness_.stepFrames(1);
    ASSERT_EQ(data_->getMercenaryLv(0), 1);
    // The hire spent the 50 coins, so only a waiting achievement can still keep the badge on.
    EXPECT_EQ(badgeShown(), achievementWaiting) << "after the hire";
    EXPECT_EQ(badgeShown(), data_->haveNewBadgeMercenary());
  }
}

TEST_F(MercenaryPanel, TheBookWaitsGreyForTheFirstHireThenOpensMercenaryZerosArmour) {
  struct Case {
    const char* name;
    bool prestiged;  // a prestige opens the book without a hire
  };
  for (const Case& c : {Case{"first run", false}, Case{"after a prestige", true}}) {
    SCOPED_TRACE(c.name);
    freshState();
    if (c.prestiged) {
      // A later session of the next run: the return story and the armour window were seen.
      data_->prestige();
      data_->setPrestigeMovie(0);
      data_->setPrestigeArmor(0);
    }
    startBattle();
    game_->toggleTab(kTabMercenary);
    harness_.stepSeconds(0.5);
    const auto book = [this] {
      auto* menu = mercenaries()->getChildByTag(tg::kBookButton);
      return menu ? dynamic_cast<engine::MenuItemSprite*>(menu->getChildByTag(0)) : nullptr;
    };
    const auto tapBook = [&] {
      auto* item = book();
      ASSERT_NE(item, nullptr);
      harness_.tap(item->convertToWorldSpace(
          engine::Vec2(item->getContentSize().width / 2, item->getContentSize().height / 2)));
      harness_.stepSeconds(0.3);
    };
    ASSERT_NE(book(), nullptr);
    if (!c.prestiged) {
      EXPECT_FALSE(book()->isEnabled());
      EXPECT_NE(book()->getNormalImage()->getColor(), engine::Color3B(255, 255, 255));
      tapBook();
      EXPECT_EQ(game_->getChildByTag(tags::kModalWindow), nullptr) << "a grey book does nothing";
      data_->addCoin(BigInt(1000));
      harness_.stepFrames(1);
      ASSERT_TRUE(press(mercenaries(), button(0)));
      ASSERT_EQ(data_->getMercenaryLv(0), 1);
    }
    EXPECT_TRUE(book()->isEnabled()) << "redrawn by the hire";
    EXPECT_EQ(book()->getNormalImage()->getColor(), engine::Color3B(255, 255, 255));
    ASSERT_TRUE(data_->isShowHelp(rules::kHelpMercenaryEquip));
    tapBook();
    EXPECT_NE(dynamic_cast<MercenaryEquip*>(game_->getChildByTag(tags::kModalWindow)), nullptr);
    EXPECT_FALSE(data_->isShowHelp(rules::kHelpMercenaryEquip)) << "help 7 played";
  }
}

TEST_F(MercenaryPanel, ThePassiveWindowShowsEachSlotsState) {
  startBattle();
  // Level 25 with one slot open gives all three states at once: slot 0 open, slot 1 reached but
  // not bought, and the rest still waiting for their level.
  setLevel(1, 25, 1);
  auto* icon = mercenaries()->getScrollView()->getChildByName("sp_1_0");
  ASSERT_TRUE(press(mercenaries(), icon));
  harness_.stepSeconds(0.3);
  auto* window = dynamic_cast<PassiveSkill*>(game_->getChildByTag(tags::kModalWindow));
  ASSERT_NE(window, nullptr);
  auto* layer = window->getChildLayer();
  const engine::Color3B white(255, 255, 255);
  EXPECT_EQ(layer->getChildByTag(1)->getColor(), white) << "slot 0 open";
  EXPECT_NE(layer->getChildByTag(2)->getColor(), white);
  EXPECT_TRUE(layer->getChildByTag(2)->getChildren().empty()) << "slot 1 can be bought now";
  // Levels for slots 2 to 6. Slot s has tag s + 1, so slot 2 is tag 3 and reads unlock[0], which
  // is 50.
  const int unlock[] = {50, 100, 200, 300, 600};
  for (int s = 2; s < 7; ++s) {
    auto* slot = layer->getChildByTag(s + 1);
    ASSERT_NE(slot, nullptr);
    ASSERT_FALSE(slot->getChildren().empty());
    EXPECT_EQ(engine::testing::labelText(slot->getChildren().front()),
              Utils::format("Lv\n%d", unlock[s - 2]));
  }
  // Seven slots take tags 1 to 7, so tag 8 must be free.
  EXPECT_EQ(layer->getChildByTag(8), nullptr);
}

TEST_F(MercenaryPanel, TheArmourScreenShowsThePassiveIconsAndOpensTheWindowAboveItself) {
  startBattle();
  game_->toggleTab(kTabMercenary);
  harness_.stepSeconds(0.5);
  setLevel(1, 25, 1);
  data_->setShowHelp(rules::kHelpMercenaryEquip);  // its help seen
  ASSERT_TRUE(press(mercenaries(), inList(mercenaries(), tg::kEquipButtonFirst + 1)));
  harness_.stepSeconds(0.5);
  auto* armour = dynamic_cast<MercenaryEquip*>(game_->getChildByTag(tags::kModalWindow));
  ASSERT_NE(armour, nullptr);
  const auto icon = [armour](int s) {
    return engine::testing::findByName(armour,
                                       Utils::format(MercenaryEquip::kPassiveIconFormat, s));
  };
  const int shown = data_->getShowMercenaryPassiveSkillNo(1);
  ASSERT_GE(shown, 3);
  for (int s = 0; s < shown; ++s) EXPECT_NE(icon(s), nullptr) << s;
  EXPECT_EQ(icon(shown), nullptr);
  const engine::Color3B white(255, 255, 255);
  EXPECT_EQ(icon(0)->getColor(), white) << "slot 0 open";
  EXPECT_NE(icon(1)->getColor(), white);
  EXPECT_NE(engine::testing::findByName(icon(1), "new_1"), nullptr) << "slot 1 can be bought";
  EXPECT_EQ(engine::testing::labelText(icon(2)->getChildren().back()), "Lv\n50");

  const engine::Size size = icon(2)->getContentSize();
  harness_.tap(icon(2)->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
  harness_.stepSeconds(0.3);
  EXPECT_NE(dynamic_cast<PassiveSkill*>(game_->getChildByTag(tags::kPanelWindow)), nullptr);
  EXPECT_EQ(game_->getChildByTag(tags::kModalWindow), armour) << "the armour screen stays below";
  // Back closes the window on top and leaves the armour screen open.
  harness_.pressBack();
  harness_.stepSeconds(0.5);
  EXPECT_EQ(game_->getChildByTag(tags::kPanelWindow), nullptr);
  EXPECT_EQ(game_->getChildByTag(tags::kModalWindow), armour);
}

// A mercenary table with fewer slots than a window holds: only those slots show, and no level
// offers a slot past them.
TEST_F(MercenaryPanel, AShortPassiveTableShowsOnlyTheSlotsItHas) {
  engine::testing::TempDir dir;
  auto* files = engine::Director::getInstance()->getFileUtils();
  engine::ValueVector table = files->getValueVectorFromFile("plist/mercenary_params.plist");
  ASSERT_EQ(table.size(), 5u);
  // A reference into the local table, so the resize below shortens the third mercenary's slots in
  // what is written out.
  auto& passive = table[2].asValueMap()["passive"].asValueVector();
  passive.resize(3);
  {
    std::string path = dir.path() + "plist/";
    std::filesystem::create_directories(path);
    // The stream is a temporary: it is closed at the end of this statement, so the file is
    // complete before loadConfig reads it.
    std::ofstream(path + "mercenary_params.plist") << engine::plist::write(engine::Value(table));
  }
  files->addSearchPath(dir.path(), true);
  // Loaded before the battle starts, so that the panel is built from the short table.
  data_->loadConfig();
  startBattle();
  // Level 400 is past the levels at which the slots after the third normally open, so only the
  // table's length can hold them back.
  setLevel(2, 400, 3);
  EXPECT_EQ(data_->getShowMercenaryPassiveSkillNo(2), 3);
  EXPECT_NE(mercenaries()->getScrollView()->getChildByName("sp_2_2"), nullptr);
  EXPECT_EQ(mercenaries()->getScrollView()->getChildByName("sp_2_3"), nullptr);
  // Past the table's slots the row levels up instead of offering a fourth.
  EXPECT_EQ(mercenaries()->getStep(2), MercenaryUpgrade::Step::LevelUp);
  mercenaries()->openPassiveSkill(2);
  auto* window = dynamic_cast<PassiveSkill*>(game_->getChildByTag(tags::kModalWindow));
  ASSERT_NE(window, nullptr);
  EXPECT_NE(window->getChildLayer()->getChildByTag(3), nullptr);
  EXPECT_EQ(window->getChildLayer()->getChildByTag(4), nullptr);
  // Returns the search to the test assets alone, so later lookups do not go to the temporary
  // folder.
  files->setSearchPaths({engine::testing::testAssetsDir()});
}

}  // namespace
}  // namespace panels_test
