// The buy-max selector through the real buttons: the unit button of each tab steps x1, x10,
// x100, MAX, and at MAX one tap buys every level the coins or crystals pay for, stopping where a
// step stops the multiples (the hero's last level, a thousand or a passive level of a mercenary,
// a relic's highest level).
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/menu_item.h"
#include "engine/ui/button.h"
#include "game/battle/footer_tabs.h"
#include "game/panels/common/c_button.h"
#include "game/panels/relic/relic_upgrade.h"
#include "game/state/rule_book.h"
#include "game/state/translate_manager.h"
#include "game/state/utils.h"
#include "tests/panels/upgrade_fixture.h"

namespace panels_test {
namespace {

const BigInt kRich("1000000000000000000000000000000000000000000000000000000000000");

class BuyMax : public UpgradeTest {
 protected:
  // Taps the tab's unit button as a player would until it reads `label`; false if it never does.
  bool selectUnit(engine::Node* panel, int unitTag, const std::string& label) {
    for (int taps = 0; taps < 5; ++taps) {
      auto* menu = panel->getChildByTag(unitTag);
      auto* item = menu ? menu->getChildByTag(0) : nullptr;
      if (!item) return false;
      if (text(item, 1) == label) return true;
      const engine::Size s = item->getContentSize();
      harness_.tap(item->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2)));
      harness_.stepFrames(1);
    }
    return false;
  }
  void setCoins(const BigInt& coins) {
    data_->subCoin(data_->getCoin());
    data_->addCoin(coins);
  }
};

TEST_F(BuyMax, TheUnitButtonStepsThroughMaxAndBackToOne) {
  startBattle();
  PlayerUpgrade* panel = hero();
  for (const char* label : {"x1", "x10", "x100", "MAX", "x1"}) {
    auto* item = panel->getChildByTag(tags::hero_panel::kUnitButton)->getChildByTag(0);
    EXPECT_EQ(text(item, 1), label);
    const engine::Size s = item->getContentSize();
    harness_.tap(item->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2)));
    harness_.stepFrames(1);
  }
  EXPECT_EQ(data_->getUnitPlayer(), 1);
}

TEST_F(BuyMax, TheHeroBuysEveryLevelTheCoinsPayForUpToTheLastLevel) {
  namespace tg = tags::hero_panel;
  struct Case {
    int level;
    BigInt coins;
    int levelAfter;
    const char* title;
  };
  startBattle();
  PlayerUpgrade* panel = hero();
  ASSERT_TRUE(selectUnit(panel, tg::kUnitButton, "MAX"));
  const Case cases[] = {
      // 250 levels: past what x100 buys in one tap.
      {40, data_->getPlayerLvUpCost(250, 40) + 1, 290, "Level Up x 250"},
      {40, data_->getPlayerLvUpCost(1, 40) - 1, 40, "Level Up"},
      {rules::kMaxPlayerLv - 10, data_->getPlayerLvUpCost(20, rules::kMaxPlayerLv - 10),
       rules::kMaxPlayerLv, "Level Up x 10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    data_->setPlayerLv(c.level);
    panel->showLv();
    setCoins(c.coins);
    harness_.stepFrames(2);
    auto* b = dynamic_cast<engine::ui::Button*>(inList(panel, tg::kLevelUpButton));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(text(b, tg::kHeroTitle), c.title);
    const int bought = c.levelAfter - c.level;
    const BigInt price = data_->getPlayerLvUpCost(bought > 0 ? bought : 1, c.level);
    EXPECT_EQ(text(b, tg::kHeroPrice), Utils::formatNumberShort(price));
    ASSERT_TRUE(press(panel, b));
    EXPECT_EQ(data_->getPlayerLv(), c.levelAfter);
    EXPECT_EQ(data_->getCoin(), bought > 0 ? c.coins - price : c.coins);
  }
  EXPECT_EQ(text(inList(panel, tg::kLevelUpButton), tg::kHeroPrice), "---");
}

TEST_F(BuyMax, AMercenaryStopsAtTheThousandAndAtItsNextPassiveLevel) {
  namespace tg = tags::mercenary_panel;
  struct Case {
    int level, slots;
    bool rich;  // else coins for exactly 37 levels
    int levelAfter;
  };
  const Case cases[] = {
      {8, 0, true, 10},        // the first passive level
      {1001, 7, true, 2000},   // never across a thousand
      {1001, 7, false, 1038},  // what the coins pay for
      {2000, 7, true, 2001},   // the evolution is one level
  };
  startBattle();
  data_->setShowHelp(rules::kHelpPassiveSkill);
  MercenaryUpgrade* panel = mercenaries();
  ASSERT_TRUE(selectUnit(panel, tg::kUnitButton, "MAX"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    data_->setMercenaryLv(0, c.level);
    while (data_->getMercenaryPassiveSkillLv(0) < c.slots) data_->lvUpPassiveSkill(0);
    panel->showRows();
    setCoins(c.rich ? kRich : data_->getMercenaryLvUpCost(0, 37) + 1);
    panel->setLvUpBtnColor(0, true);
    auto* b = dynamic_cast<engine::ui::Button*>(inList(panel, tg::kButtonFirst));
    ASSERT_NE(b, nullptr);
    const BigInt before = data_->getCoin();
    const BigInt price = data_->getMercenaryLvUpCost(0, c.levelAfter - c.level);
    EXPECT_EQ(text(b, tg::kPrice), Utils::formatNumberShort(price));
    ASSERT_TRUE(press(panel, b));
    EXPECT_EQ(data_->getMercenaryLv(0), c.levelAfter);
    EXPECT_EQ(data_->getCoin(), before - price);
  }
}

TEST_F(BuyMax, ARelicBuysWhatTheCrystalsPayForUpToItsHighestLevel) {
  namespace tg = tags::relic_panel;
  // Relic 2's step is 5 crystals and its highest level 30 (the shipped table).
  constexpr int r = rules::kRelicCriticalChance;
  struct Case {
    int level, crystals, levelAfter, crystalsAfter;
  };
  const Case cases[] = {
      {3, 100000, 30, 100000 - 5 * (3 + 29) * 27 / 2},  // 27 levels, to the highest
      {3, 100, 7, 10},                                  // 15 + 20 + 25 + 30
  };
  data_->setShowHelp(rules::kHelpRelic);
  startBattle();
  const std::string lvup = TranslateManager::getInstance()->getString("lvup");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.crystals);
    data_->setRelicLv(r, c.level);
    data_->setCrystal(c.crystals);
    // The tab lists the relics owned when it opens.
    game_->toggleTab(kTabRelic);
    harness_.stepSeconds(0.5);
    auto* relics = panel<RelicUpgrade>(tags::kRelicPanel);
    ASSERT_TRUE(selectUnit(relics, tg::kUnitButton, "MAX"));
    int row = 0;
    const auto owned = data_->getOpenRelic();
    while (owned[row] != r) ++row;
    CButton* b = relics->lvUpButton(row);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(text(b, tg::kTitle), lvup + Utils::format(" x %d", c.levelAfter - c.level));
    ASSERT_TRUE(press(relics, b));
    EXPECT_EQ(data_->getRelicLv(r), c.levelAfter);
    EXPECT_EQ(data_->getCrystal(), c.crystalsAfter);
    game_->toggleTab(kTabRelic);
    harness_.stepSeconds(0.5);
  }
}

}  // namespace
}  // namespace panels_test
