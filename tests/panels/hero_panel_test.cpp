// The hero tab: level purchases by one, ten and a hundred, the last level, the skill rows.
#include <gtest/gtest.h>

#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "game/panels/common/c_button.h"
#include "game/panels/common/price_button_look.h"
#include "game/panels/story/story.h"
#include "game/state/rule_book.h"
#include "game/state/utils.h"
#include "tests/panels/upgrade_fixture.h"

namespace panels_test {
namespace {

namespace tg = tags::hero_panel;

using HeroPanel = UpgradeTest;

// Presses the buttons of the hero tab's list and compares labels, levels and coins with the prices
// the data manager computes. A test writes level and coins into data_, steps frames or calls a
// redraw so the panel catches up, then presses and reads both the panel and the data. Buttons are
// looked up by tag inside the scroll view, and a missing one comes back as null, which some tests
// use as proof that a row is locked. The header test differs: it builds its own panels to control
// the tutorial state they start with.
engine::ui::Button* button(UpgradePanel* p, int tag) {
  return dynamic_cast<engine::ui::Button*>(p->getScrollView()->getChildByTag(tag));
}

// Coins that pay for exactly `levels` hero levels from the current one, plus `extra`.
BigInt coinsFor(DataManager* data, int levels, int extra = 0) {
  // The price starts from the level held at the time of the call, so a test that changes the level
  // must do so first.
  return data->getPlayerLvUpCost(levels, data->getPlayerLv()) + extra;
}

// Before the tutorial ends the panels build no header: no empty header bar may hang over the
// rows; the bar comes with the header.
TEST_F(HeroPanel, TheHeaderBarComesWithTheHeader) {
  startBattle();
  // Lowered after the battle has started, so that it governs the panels built below and not the
  // start itself.
  data_->setTutorialState(battle_test::kTutorialDone - 1);
  for (UpgradePanel* panel :
       std::initializer_list<UpgradePanel*>{PlayerUpgrade::create(), MercenaryUpgrade::create()}) {
    game_->addChild(panel);
    auto* backing = panel->getChildByTag(0);
    ASSERT_NE(backing, nullptr);
    // The bar is the sprite among the backing's children; if there were several, the last would be
    // taken.
    engine::Node* bar = nullptr;
    for (auto* child : backing->getChildren())
      if (dynamic_cast<engine::Sprite*>(child)) bar = child;
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isVisible());
    // The backing ends where the list begins.
    const engine::Node* list = panel->getScrollView();
    // Without a header the two top edges lie within 8 units of each other; once it is shown, the
    // backing must reach more than 40 above the list.
    EXPECT_NEAR(backing->getBoundingBox().getMaxY(), list->getBoundingBox().getMaxY(), 8.0f);
    data_->setTutorialState(battle_test::kTutorialDone);
    // Exactly one of the two casts succeeds in each round, as the list holds one panel of each
    // type.
    if (auto* h = dynamic_cast<PlayerUpgrade*>(panel)) h->showHeader();
    if (auto* m = dynamic_cast<MercenaryUpgrade*>(panel)) m->showHeader();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_GT(backing->getBoundingBox().getMaxY(), list->getBoundingBox().getMaxY() + 40.0f);
    // Both panels were created before the first round, but the second is added to the game only
    // now, and it must meet the same unfinished tutorial as the first.
    data_->setTutorialState(battle_test::kTutorialDone - 1);
  }
}

TEST_F(HeroPanel, TheMultipleSwitchBuysWhatTheButtonShowsAndNoMore) {
  struct Case {
    int unit;        // selector 0, 1, 2
    int affordable;  // hero levels the coins pay for
    int bought;      // what one tap adds
    const char* title;
  };
  // Selector 1 caps a tap at ten levels and selector 2 at a hundred, and a smaller purse lowers
  // the count: coins for 50 levels on selector 1 buy 10, coins for 37 on selector 2 buy 37. The
  // title carries no count when one level or none can be bought.
  const Case cases[] = {
      {0, 5, 1, "Level Up"},        {1, 3, 3, "Level Up x 3"}, {1, 50, 10, "Level Up x 10"},
      {2, 37, 37, "Level Up x 37"}, {2, 0, 0, "Level Up"},     {1, 0, 0, "Level Up"},
  };
  startBattle();
  PlayerUpgrade* panel = hero();
  ASSERT_NE(panel, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // Each case starts again from level 40, since the previous one may have bought levels. This
    // comes before coinsFor(), which prices from the current level.
    data_->setPlayerLv(40);
    panel->showLv();
    data_->subCoin(data_->getCoin());
    // The spare coin shows that a remainder is kept and buys nothing. The cases that can afford
    // nothing get no spare.
    data_->addCoin(coinsFor(data_, c.affordable, c.affordable == 0 ? 0 : 1));
    data_->setUnitPlayer(c.unit);
    harness_.stepFrames(2);
    auto* b = button(panel, tg::kLevelUpButton);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(text(b, tg::kHeroTitle), c.title);
    // With nothing affordable the button still quotes a price, that of a single level.
    const int shown = c.bought == 0 ? 1 : c.bought;
    EXPECT_EQ(text(b, tg::kHeroPrice), Utils::formatNumberK(data_->getPlayerLvUpCost(shown, 40)));
    EXPECT_EQ(b->isEnabled(), c.bought > 0);
    EXPECT_EQ(price_button::isLightVisible(b), c.bought > 0);
    const BigInt before = data_->getCoin();
    // In the empty-purse cases the button is disabled; the press must still be carried out, yet
    // change neither level nor coins.
    ASSERT_TRUE(press(panel, b));
    EXPECT_EQ(data_->getPlayerLv(), 40 + c.bought);
    EXPECT_EQ(data_->getCoin(),
              before - (c.bought ? data_->getPlayerLvUpCost(c.bought, 40) : BigInt(0)));
    EXPECT_GE(data_->getCoin(), BigInt(0));
    EXPECT_EQ(text(panel->getScrollView(), tg::kLevelLabel), Utils::format("Lv.%d", 40 + c.bought));
  }
}

TEST_F(HeroPanel, TheUnitButtonCyclesAndRedrawsTheLevelButton) {
  startBattle();
  PlayerUpgrade* panel = hero();
  data_->addCoin(coinsFor(data_, 150, 1));
  harness_.stepFrames(2);
  auto* unit = panel->getChildByTag(tg::kUnitButton);
  ASSERT_NE(unit, nullptr);
  const char* titles[] = {"Level Up x 10", "Level Up x 100", "Level Up x 150", "Level Up"};
  for (const char* title : titles) {
    engine::Vec2 at = unit->getChildByTag(0)->convertToWorldSpace(engine::Vec2(45, 30));
    harness_.tap(at);
    harness_.stepFrames(1);
    EXPECT_EQ(text(button(panel, tg::kLevelUpButton), tg::kHeroTitle), title);
    unit = panel->getChildByTag(tg::kUnitButton);
  }
}

TEST_F(HeroPanel, AtTheLastLevelTheButtonShowsMaxAndATapDoesNothing) {
  startBattle();
  PlayerUpgrade* panel = hero();
  data_->setPlayerLv(rules::kMaxPlayerLv);
  // Far more than a level could need, so that a refused purchase can only come from the level
  // limit.
  data_->addCoin(BigInt("1000000000000000000000000000000000000000000000000000"));
  panel->showLv();
  panel->setLvUpBtnColor(true);
  auto* b = button(panel, tg::kLevelUpButton);
  EXPECT_EQ(text(panel->getScrollView(), tg::kLevelLabel), "Lv.Max");
  EXPECT_EQ(text(b, tg::kHeroPrice), "---");
  EXPECT_EQ(text(b, tg::kHeroTitle), "");
  // Unlike a skill button at its last level, this one stays enabled, so the purchase itself has to
  // refuse the tap.
  EXPECT_TRUE(b->isEnabled());
  const BigInt before = data_->getCoin();
  ASSERT_TRUE(press(panel, b));
  EXPECT_EQ(data_->getPlayerLv(), rules::kMaxPlayerLv);
  EXPECT_EQ(data_->getCoin(), before);
}

TEST_F(HeroPanel, CoinsLandingLightTheLevelButtonWithoutAForcedRedraw) {
  startBattle();
  PlayerUpgrade* panel = hero();
  data_->subCoin(data_->getCoin());
  harness_.stepFrames(2);
  auto* b = button(panel, tg::kLevelUpButton);
  EXPECT_FALSE(b->isEnabled());
  // Exactly the price of one level with no spare coin: having just enough must light the button.
  data_->addCoin(coinsFor(data_, 1));
  EXPECT_TRUE(data_->getReloadPlayerLvupBtn());
  // Adding nothing must not clear the pending redraw request, or the button would stay dark in the
  // next frame.
  data_->addCoin(BigInt(0));
  harness_.stepFrames(1);
  EXPECT_TRUE(b->isEnabled());
  EXPECT_TRUE(price_button::isLightVisible(b));
}

TEST_F(HeroPanel, SkillRowsOpenOneAfterTheOtherAndPricesFollowTheCoins) {
  startBattle();
  PlayerUpgrade* panel = hero();
  data_->subCoin(data_->getCoin());
  harness_.stepFrames(1);
  // Only the first row is open; the others show their lock and no button.
  EXPECT_NE(button(panel, tg::kSkillButtonFirst), nullptr);
  EXPECT_EQ(inList(panel, tg::kSkillFilterFirst), nullptr);
  for (int i = 1; i < rules::kSkillNum; ++i) {
    EXPECT_EQ(button(panel, tg::kSkillButtonFirst + i), nullptr) << i;
    EXPECT_NE(inList(panel, tg::kSkillFilterFirst + i), nullptr) << i;
  }
  auto* skill0 = button(panel, tg::kSkillButtonFirst);
  ASSERT_TRUE(press(panel, skill0));  // scrolls it into view; too poor to buy
  EXPECT_EQ(data_->getSkillLv(0), 0);
  EXPECT_FALSE(skill0->isEnabled());
  EXPECT_EQ(text(skill0, tg::kSkillPrice), "150");
  // Exactly the price, so the purchase below must leave zero coins.
  data_->addCoin(BigInt(150));
  harness_.stepFrames(1);
  EXPECT_TRUE(skill0->isEnabled());
  ASSERT_TRUE(press(panel, skill0));
  EXPECT_EQ(data_->getSkillLv(0), 1);
  EXPECT_EQ(data_->getCoin(), BigInt(0));
  // The new price and the disabled state are read after a frame, which lets the row catch up with
  // the purchase.
  harness_.stepFrames(1);
  EXPECT_EQ(text(skill0, tg::kSkillPrice), Utils::formatNumberK(BigInt(195000)));
  EXPECT_FALSE(skill0->isEnabled());
  // Learning skill 0 opened row 1.
  EXPECT_EQ(inList(panel, tg::kSkillFilterFirst + 1), nullptr);
  EXPECT_NE(button(panel, tg::kSkillButtonFirst + 1), nullptr);
  // One learned skill opens one row; row 2 keeps its lock.
  EXPECT_NE(inList(panel, tg::kSkillFilterFirst + 2), nullptr);
}

TEST_F(HeroPanel, TheFirstSkillLearnedPlaysItsHelpOnceAndTheBattleResumesAfterIt) {
  startBattle();
  // The battle has to be running first, or the pause and the resumption checked below would prove
  // nothing.
  game_->resumeMain();
  PlayerUpgrade* panel = hero();
  data_->addCoin(BigInt(1000));
  harness_.stepFrames(1);
  ASSERT_TRUE(press(panel, button(panel, tg::kSkillButtonFirst)));
  // The help is marked as spent at the purchase, not when the story ends.
  EXPECT_FALSE(data_->isShowHelp(rules::kHelpSkillUp));
  EXPECT_TRUE(game_->isPaused());
  auto* story = dynamic_cast<Story*>(game_->getChildByTag(tags::kStoryWindow));
  ASSERT_NE(story, nullptr);
  harness_.stepSeconds(3.0);
  auto* skip = story->getSkipButton();
  ASSERT_NE(skip, nullptr);
  harness_.tap(skip->convertToWorldSpace(
      engine::Vec2(skip->getContentSize().width / 2, skip->getContentSize().height / 2)));
  harness_.stepSeconds(1.0);
  EXPECT_EQ(game_->getChildByTag(tags::kStoryWindow), nullptr);
  EXPECT_FALSE(game_->isPaused());
  // The battle goes on directly after the story, with no overlay left in the layer.
  EXPECT_EQ(game_->getChildByTag(tags::kResumeOverlay), nullptr);
  // A second skill learned plays no help.
  data_->addCoin(BigInt(1000));
  harness_.stepFrames(1);
  // This button exists because learning skill 0 opened its row.
  ASSERT_TRUE(press(panel, button(panel, tg::kSkillButtonFirst + 1)));
  EXPECT_EQ(data_->getSkillLv(1), 1);
  EXPECT_EQ(game_->getChildByTag(tags::kStoryWindow), nullptr);
}

TEST_F(HeroPanel, ASkillAtItsLastLevelShowsMaxAndCannotBeBought) {
  startBattle();
  PlayerUpgrade* panel = hero();
  data_->setSkillLv(0, rules::kMaxSkillLv);
  data_->addCoin(BigInt("1000000000000000000000000000000000000000000000000000000"));
  // The level was written straight into the data, so the row is set up again before its button is
  // fetched.
  panel->initSkillBtn();
  auto* b = button(panel, tg::kSkillButtonFirst);
  ASSERT_TRUE(press(panel, b));
  EXPECT_EQ(data_->getSkillLv(0), rules::kMaxSkillLv);
  EXPECT_EQ(text(b, tg::kSkillPrice), "---");
  EXPECT_EQ(text(inList(panel, tg::kSkillRowBgFirst), tg::kSkillRowLevel), "Lv.Max");
  EXPECT_FALSE(b->isEnabled());
}

}  // namespace
}  // namespace panels_test
