// The relic tab through its buttons: the draw only ever yields a relic not owned and closes once
// all are owned, levelling stops at the highest level and charges only for the levels bought,
// and selling pays its price and takes the relic's effect out of the battle at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/director.h"
#include "engine/platform/file_utils.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/scene.h"
#include "game/battle/footer_tabs.h"
#include "game/panels/common/c_button.h"
#include "game/panels/common/modal.h"
#include "game/panels/relic/relic_upgrade.h"
#include "game/state/rule_book.h"
#include "game/state/translate_manager.h"
#include "game/state/utils.h"
#include "tests/panels/upgrade_fixture.h"

namespace panels_test {
namespace {

namespace tg = tags::relic_panel;
using engine::testing::findByName;
using engine::testing::labelText;

// Works the relic tab through its list, its level buttons and the modal windows it opens. Tests
// set the save's values first and then call openTab, which starts a battle if there is none; rows
// and buttons are found by relic number through rowOf, since a relic's row depends on what else is
// owned.
class RelicPanelTest : public UpgradeTest {
 protected:
  RelicUpgrade* relics() { return panel<RelicUpgrade>(tags::kRelicPanel); }

  // Opens the tab as the footer does, past its first-visit help.
  RelicUpgrade* openTab() {
    // Marks the relic help as seen, so no help page covers the tab.
    data_->setShowHelp(rules::kHelpRelic);
    if (!game_) startBattle();
    // This is a toggle: called with the tab already open, it would close it. A test that opens the
    // tab repeatedly has to close it in between.
    game_->toggleTab(kTabRelic);
    harness_.stepSeconds(0.5);
    return relics();
  }
  Modal* window() const { return dynamic_cast<Modal*>(game_->getChildByTag(tags::kModalWindow)); }
  // The menu item of a window's named button.
  engine::MenuItem* windowItem(const char* name) const {
    // A named button is a menu whose first child is the item. A missing window, menu or item gives
    // null, which tapItem reports under the button's name.
    Modal* w = window();
    auto* menu = w ? w->getChildLayer()->getChildByName(name) : nullptr;
    return menu && !menu->getChildren().empty()
               ? dynamic_cast<engine::MenuItem*>(menu->getChildren().front())
               : nullptr;
  }
  void tapItem(const char* name) {
    auto* item = windowItem(name);
    ASSERT_NE(item, nullptr) << name;
    // Taps the position and does not activate the item directly, so a disabled item gets the
    // chance to ignore the touch as it would in play.
    harness_.tap(item->convertToWorldSpace(
        engine::Vec2(item->getContentSize().width / 2, item->getContentSize().height / 2)));
    harness_.stepFrames(2);
  }
  // The row showing relic r, or -1.
  static int rowOf(int r) {
    // Rows follow the order of getOpenRelic, so a draw or a sale can move a relic to another row;
    // ask again after either.
    const std::vector<int> owned = DataManager::getInstance()->getOpenRelic();
    for (size_t i = 0; i < owned.size(); ++i)
      if (owned[i] == r) return static_cast<int>(i);
    return -1;
  }
  // Needs the panel and an owned relic; for one not owned, the row passed on is -1.
  CButton* button(int r) { return relics()->lvUpButton(rowOf(r)); }
  std::string buttonText(int r, int tag) { return text(button(r), tag); }
};

TEST_F(RelicPanelTest, AnEmptyListPointsAtTheDrawAndTheFirstRelicTakesItsPlace) {
  // Enough for the first draw, with no relic owned yet.
  data_->setCrystal(10);
  RelicUpgrade* panel = openTab();
  auto* hint = findByName(panel->getScrollView(), RelicUpgrade::kEmptyHintName);
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(labelText(hint), TranslateManager::getInstance()->getString("relic_empty_hint"));
  ASSERT_TRUE(press(panel, panel->getChildByTag(tg::kGachaButton)->getChildByTag(0)));
  harness_.stepSeconds(0.4);
  tapItem(tg::kGachaYes);
  EXPECT_EQ(data_->getOpenRelic().size(), 1u);
  EXPECT_EQ(findByName(panel->getScrollView(), RelicUpgrade::kEmptyHintName), nullptr);
  EXPECT_NE(inList(panel, tg::kRowBgFirst), nullptr);
}

TEST_F(RelicPanelTest, TheDrawYieldsOnlyRelicsNotOwnedAndClosesOnceAllAreOwned) {
  // Two relics are owned from the start, at levels a draw would not give, so a repeated draw or a
  // level reset to 1 would show.
  data_->setRelicLv(rules::kRelicTapDamage, 4);
  data_->setRelicLv(rules::kRelicHpCut, 2);
  data_->setCrystal(10000000);
  RelicUpgrade* panel = openTab();
  ASSERT_TRUE(press(panel, panel->getChildByTag(tg::kGachaButton)->getChildByTag(0)));
  harness_.stepSeconds(0.4);
  ASSERT_NE(window(), nullptr);

  // Mirrors what the save should own. Its size gives both the next price and the row the next
  // relic must appear in.
  std::set<int> owned = {rules::kRelicTapDamage, rules::kRelicHpCut};
  for (int draw = 0; draw < DataManager::kRelicNum - 2; ++draw) {
    SCOPED_TRACE(draw);
    // The price depends on how many relics are owned: the first pass asks for the price at 2, the
    // next at 3. It is read before the tap, because the draw raises the count.
    const int price = data_->getRelicPrice(static_cast<int>(owned.size()));
    EXPECT_EQ(labelText(findByName(window(), tg::kGachaPrice)),
              Utils::formatNumberK(BigInt(price)));
    const int crystals = data_->getCrystal();
    tapItem(tg::kGachaYes);
    auto* icon = findByName(window(), tg::kGachaResultIcon);
    ASSERT_NE(icon, nullptr);
    // The result icon carries the number of the drawn relic as its tag, which is how the test
    // learns the random outcome.
    const int drawn = icon->getTag();
    EXPECT_EQ(owned.count(drawn), 0u) << "drew relic " << drawn << " a second time";
    owned.insert(drawn);
    EXPECT_EQ(data_->getRelicLv(drawn), 1);
    EXPECT_EQ(data_->getCrystal(), crystals - price);
    // Rows count from 0, so the third relic owned must have added the background tagged
    // kRowBgFirst + 2.
    EXPECT_NE(inList(panel, tg::kRowBgFirst + static_cast<int>(owned.size()) - 1), nullptr)
        << "the list shows the new relic at once";
  }
  EXPECT_EQ(data_->getRelicGachaRestNum(), 0);
  EXPECT_EQ(data_->getRelicLv(rules::kRelicTapDamage), 4) << "owned relics keep their level";
  ASSERT_NE(findByName(window(), tg::kGachaComplete), nullptr);
  ASSERT_NE(windowItem(tg::kGachaYes), nullptr);
  // The button stays in the window but is disabled; the tap below then proves that it charges
  // nothing.
  EXPECT_FALSE(windowItem(tg::kGachaYes)->isEnabled());
  const int crystals = data_->getCrystal();
  tapItem(tg::kGachaYes);
  EXPECT_EQ(data_->getCrystal(), crystals) << "nothing left to draw, nothing charged";

  // Closed and opened again, the draw is still closed.
  window()->close();
  harness_.stepSeconds(0.5);
  // Opens the draw window directly, without the button in the tab, so the closed state has to come
  // from the save and not from the window shown before.
  panel->gacha();
  harness_.stepSeconds(0.4);
  EXPECT_NE(findByName(window(), tg::kGachaComplete), nullptr);
  EXPECT_EQ(findByName(window(), tg::kGachaPrice), nullptr);
}

TEST_F(RelicPanelTest, TooFewCrystalsForADrawFlashThePriceAndChargeNothing) {
  data_->setCrystal(0);
  RelicUpgrade* panel = openTab();
  panel->gacha();
  harness_.stepSeconds(0.4);
  tapItem(tg::kGachaYes);
  // The count of relics left to draw is still the full number, so the refused draw gave nothing.
  EXPECT_EQ(data_->getRelicGachaRestNum(), DataManager::kRelicNum);
  EXPECT_EQ(findByName(window(), tg::kGachaResultIcon), nullptr);
  // The flash is an action running on the price label, so a count above zero shows that it has
  // started.
  EXPECT_GT(findByName(window(), tg::kGachaPrice)->getNumberOfRunningActions(), 0u);
}

TEST_F(RelicPanelTest, LevellingBuysWhatTheCrystalsPayForUpToTheHighestLevel) {
  // Relic 2's step is 5 crystals and its highest level 30 (the shipped table).
  constexpr int r = rules::kRelicCriticalChance;
  struct Case {
    int unit;
    int level;
    int crystals;
    std::string title;  // on the button before the tap
    int price;
    int levelAfter;  // after one tap on the button
    int crystalsAfter;
  };
  const std::string lvup = TranslateManager::getInstance()->getString("lvup");
  // Each case writes the save, opens the tab, checks the button, taps once and closes the tab
  // again. A level costs the current level times the step, so going from 3 to 4 costs 3 * 5 = 15.
  // The purchase size is cut down first by the crystals and by the levels left, and the title and
  // price name the reduced purchase.
  for (const Case& c : {
           Case{1, 3, 100, lvup, 15, 4, 85},
           // 15 + 20 + 25 + 30 = 90; the fifth level (35) no longer fits.
           Case{10, 3, 100, lvup + " x 4", 90, 7, 10},
           // Not even one level: the button still names one level and ignores the tap.
           Case{10, 3, 14, lvup + " x 1", 15, 3, 14},
           // Two levels left of a hundred: only those two are bought and charged.
           Case{100, 28, 100000, lvup + " x 2", 28 * 5 + 29 * 5, 30, 100000 - 285},
       }) {
    SCOPED_TRACE(c.title + " from level " + std::to_string(c.level));
    // The setting stores an index and not the size: 0 buys 1 level, 1 buys 10 and 2 buys 100.
    data_->setUnitRelic(c.unit == 1 ? 0 : c.unit == 10 ? 1 : 2);
    data_->setRelicLv(r, c.level);
    data_->setCrystal(c.crystals);
    RelicUpgrade* panel = openTab();
    EXPECT_EQ(buttonText(r, tg::kTitle), c.title);
    EXPECT_EQ(buttonText(r, tg::kPrice), Utils::formatNumberK(BigInt(c.price)));
    // The button is enabled exactly when the tap will buy something. In the third case 14 crystals
    // do not cover the price of 15, so it is disabled and the level stays at 3.
    EXPECT_EQ(button(r)->isEnabled(), c.levelAfter != c.level);
    ASSERT_TRUE(press(panel, button(r)));
    EXPECT_EQ(data_->getRelicLv(r), c.levelAfter);
    EXPECT_EQ(data_->getCrystal(), c.crystalsAfter);
    // Closes the tab, so that the next openTab opens it and shows the values of the next case.
    game_->toggleTab(kTabRelic);
    harness_.stepSeconds(0.5);
  }
  // At the highest level: "Lv.Max", no price, and taps do nothing.
  EXPECT_EQ(text(inList(relics(), tg::kRowBgFirst + rowOf(r)), tg::kLevelLabel), "Lv.Max");
  data_->setCrystal(1000000);
  RelicUpgrade* panel = openTab();
  EXPECT_EQ(buttonText(r, tg::kPrice), "---");
  // Calls the handler directly, past the button, so the handler itself has to refuse a level above
  // 30.
  panel->tapLvUpBtn(rowOf(r), r);
  EXPECT_EQ(data_->getRelicLv(r), 30);
  EXPECT_EQ(data_->getCrystal(), 1000000);
}

TEST_F(RelicPanelTest, AFreeCostStepChargesOneCrystalPerLevelBoughtNotThePurchaseSize) {
  // A relic table whose first relic levels for free, three levels below its highest.
  const std::string dir = harness_.writablePath() + "relic-table/";
  // The table goes into a plist subfolder, since it is found by its path relative to a search
  // path.
  std::filesystem::create_directories(dir + "plist");
  std::string table = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><array>";
  // One entry for each relic, so every index has its values; relic 0 costs 0 and the others 3, all
  // with a highest level of 5.
  for (int i = 0; i < DataManager::kRelicNum; ++i)
    table += Utils::format(
        "<dict><key>cost</key><integer>%d</integer><key>upnum</key>"
        "<integer>1</integer><key>maxlv</key><integer>5</integer></dict>",
        i == 0 ? 0 : 3);
  table += "</array></plist>\n";
  std::ofstream(dir + "plist/relic_params.plist") << table;
  auto* files = engine::Director::getInstance()->getFileUtils();
  // Kept so that the added folder can be taken out again.
  const std::vector<std::string> paths = files->getSearchPaths();
  // Placed in front of the other paths, so this table is found before the shipped one.
  files->addSearchPath(dir, true);
  // The table is read when the manager is created, so a new one has to be made while the folder is
  // on the path. The old pointer is dead after this, hence the new data_.
  DataManager::destroyInstance();
  data_ = DataManager::getInstance();
  // Restored as soon as the table is loaded, so later file lookups use the normal paths.
  files->setSearchPaths(paths);
  data_->setTutorialState(battle_test::kTutorialDone);
  data_->setForgroundFlg(false);
  // Stops here if the shipped table was loaded instead, as the figures below would then mean
  // nothing.
  ASSERT_EQ(data_->getRelicCost(0), 0);

  // From level 2 of 5 three levels are left, and the purchase size is 100. At one crystal a level
  // the charge is 3, leaving 50 - 3 = 47; charging by purchase size would ask for 100, more than
  // the 50 held.
  data_->setRelicLv(0, 2);
  data_->setUnitRelic(2);
  data_->setCrystal(50);
  RelicUpgrade* panel = openTab();
  EXPECT_EQ(RelicUpgrade::getMaxUpLv(0), 3);
  EXPECT_EQ(buttonText(0, tg::kPrice), "3");
  ASSERT_TRUE(press(panel, button(0)));
  EXPECT_EQ(data_->getRelicLv(0), 5);
  EXPECT_EQ(data_->getCrystal(), 47);
}

TEST_F(RelicPanelTest, ALevelChangeShowsInTheBattleReadoutsAtOnce) {
  data_->setRelicLv(rules::kRelicTapDamage, 1);
  data_->setRelicLv(rules::kRelicMercenaryDamage, 1);
  // Gives the mercenaries some damage, so that their relic has something to raise.
  data_->setMercenaryLv(0, 20);
  data_->setCrystal(1000);
  RelicUpgrade* panel = openTab();
  auto* camera = game_->getChildByTag(tags::kCameraLayer);
  const std::string dpsBefore = text(camera, tags::kMercenaryDpsLabel);
  data_->setPlayerLv(200);  // big enough for 30 % steps to show
  // Redraws the label for the new player level before it is read, so the later difference comes
  // from the relic alone.
  game_->showTapDamage();
  const std::string tapShown = text(camera, tags::kHeroDamageLabel);
  ASSERT_TRUE(press(panel, button(rules::kRelicTapDamage)));
  ASSERT_TRUE(press(panel, button(rules::kRelicMercenaryDamage)));
  EXPECT_NE(text(camera, tags::kHeroDamageLabel), tapShown);
  // A changed label is not enough: it must also match the value the battle now calculates.
  EXPECT_EQ(text(camera, tags::kHeroDamageLabel), Utils::formatNumberK(game_->heroReadoutValue()));
  EXPECT_NE(text(camera, tags::kMercenaryDpsLabel), dpsBefore);
  EXPECT_EQ(text(camera, tags::kMercenaryDpsLabel),
            Utils::formatNumberK(game_->mercenaryReadoutValue()));
}

TEST_F(RelicPanelTest, SellingPaysItsPriceOnceAndTakesTheEffectOutOfTheBattle) {
  struct Case {
    const char* button;
    int diamonds;
    bool sold;
  };
  for (const Case& c : {Case{tg::kSellFree, 0, true}, Case{tg::kSellDiamond, 10, true},
                        Case{tg::kSellDiamond, 9, false}}) {
    SCOPED_TRACE(std::string(c.button) + " with " + std::to_string(c.diamonds) + " diamonds");
    freshState();
    data_->setPlayerLv(300);
    data_->setRelicLv(rules::kRelicTapDamage, 3);
    data_->setRelicLv(rules::kRelicCoin, 1);
    data_->setDiamond(c.diamonds);
    data_->setCrystal(0);
    const bool diamondSale = std::string(c.button) == tg::kSellDiamond;
    const int price = diamondSale ? data_->getRelicDiamondSellPrice(rules::kRelicTapDamage)
                                  : data_->getRelicFreeSellPrice(rules::kRelicTapDamage);
    // Three levels of cost 2 on top of the draw price of one relic fewer.
    EXPECT_EQ(data_->getRelicDiamondSellPrice(rules::kRelicTapDamage),
              data_->getRelicPrice(1) + 2 * 3 * 2 / 2);
    RelicUpgrade* panel = openTab();
    const BigInt withRelic = game_->heroReadoutValue();
    ASSERT_TRUE(press(panel, inList(panel, tg::kIconButtonFirst + rules::kRelicTapDamage)));
    harness_.stepSeconds(0.4);
    ASSERT_NE(window(), nullptr);
    tapItem(c.button);
    tapItem(c.button);  // a second tap while the window closes
    EXPECT_EQ(data_->getCrystal(), c.sold ? price : 0);
    EXPECT_EQ(data_->getDiamond(), c.sold && diamondSale ? 0 : c.diamonds);
    EXPECT_EQ(data_->getRelicLv(rules::kRelicTapDamage), c.sold ? 0 : 3);
    if (!c.sold) {
      EXPECT_GT(findByName(window(), tg::kSellDiamondPrice)->getNumberOfRunningActions(), 0u);
      continue;
    }
    EXPECT_LT(game_->heroReadoutValue(), withRelic);
    EXPECT_EQ(text(game_->getChildByTag(tags::kCameraLayer), tags::kHeroDamageLabel),
              Utils::formatNumberK(game_->heroReadoutValue()));
    harness_.stepSeconds(0.5);
    EXPECT_EQ(window(), nullptr);
    EXPECT_EQ(rowOf(rules::kRelicTapDamage), -1);
    EXPECT_EQ(inList(panel, tg::kIconButtonFirst + rules::kRelicTapDamage), nullptr);
    EXPECT_EQ(inList(panel, tg::kRowBgFirst + 1), nullptr) << "one row left";
  }
}

TEST_F(RelicPanelTest, TheShopsCrystalsRedrawThePrices) {
  data_->setRelicLv(rules::kRelicCoin, 1);
  data_->setCrystal(0);
  openTab();
  EXPECT_FALSE(button(rules::kRelicCoin)->isEnabled());
  data_->setCrystal(100);
  // The tab stays open while the balance changes, so this call has to bring the buttons up to date
  // without the tab being opened again.
  game_->redrawRelicLvUpBtn();
  EXPECT_TRUE(button(rules::kRelicCoin)->isEnabled());
}

}  // namespace
}  // namespace panels_test
