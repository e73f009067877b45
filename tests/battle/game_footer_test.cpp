// The footer: tab buttons, their panels sliding over the raised field, the lock, the badges.
#include <gtest/gtest.h>

#include "engine/scene/menu_item.h"
#include "game/battle/footer_tabs.h"
#include "game/state/rule_book.h"
#include "tests/battle/game_fixture.h"

namespace battle_test {
namespace {

// Drives the battle footer through real taps on its tab buttons and through direct toggle calls,
// then reads back what the scene shows. Each test starts a fresh battle from the shared fixture,
// changes a tab, and steps the virtual clock far enough for the slide to end before it checks
// positions, colours and visibility. The saved help flags matter to the order of calls: tests
// about plain tab behaviour mark the helps as seen before they open a panel, while the help tests
// leave them unset.
const engine::Color3B kWhite(255, 255, 255);

class GameFooter : public GameTest {
 protected:
  engine::Node* panel(int tab) const { return game_->getChildByTag(kFooterTabs[tab].panelTag); }
  float fieldY() const { return game_->getChildByTag(tags::kCameraLayer)->getPositionY(); }
  // The menu item sits under the button node as child 0. Half its content size, converted to world
  // space, gives the middle of the button, so a tap there takes the same touch path as a player's
  // finger.
  engine::Vec2 buttonPoint(int tab) const {
    auto* item = game_->getChildByTag(kFooterTabs[tab].buttonTag)->getChildByTag(0);
    return item->convertToWorldSpace(
        engine::Vec2(item->getContentSize().width / 2, item->getContentSize().height / 2));
  }
  void pressTab(int tab) { harness_.tap(buttonPoint(tab)); }
  // The list is indexed by tab number and needs an entry for each of the kFooterTabCount tabs,
  // since it is read without a bounds check. The shop colour, for example, stands at index 3.
  void expectColours(const std::vector<engine::Color3B>& colours) {
    for (int tab = 0; tab < kFooterTabCount; ++tab) {
      const engine::Color3B c = game_->getTabButtonColor(tab);
      EXPECT_TRUE(c == colours[tab])
          << "tab " << tab << ": " << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
  }
  // Call this before opening a tab when help is not the subject. On a fresh save the first hero
  // visit adds a balloon to the panel and the first relic visit pauses the battle for a story
  // page, which would disturb the checks.
  void markHelpsSeen() {
    for (int help : {8, 13, 14}) data_->setShowHelp(help);
  }
};

TEST_F(GameFooter, EveryTabHasItsButtonAndAClosedHiddenPanel) {
  start(0.5);
  for (int tab = 0; tab < kFooterTabCount; ++tab) {
    SCOPED_TRACE(tab);
    ASSERT_NE(game_->getChildByTag(kFooterTabs[tab].buttonTag), nullptr);
    ASSERT_NE(panel(tab), nullptr);
    EXPECT_FALSE(panel(tab)->isVisible());
    // A closed panel is both hidden and parked 500 units down, so the opening slide starts from
    // there and ends at zero.
    EXPECT_EQ(panel(tab)->getPosition(), engine::Vec2(0, -500));
    EXPECT_EQ(panel(tab)->getLocalZOrder(), kFooterTabs[tab].panelTag);
    EXPECT_FALSE(game_->isTabOpen(tab));
  }
  EXPECT_EQ(game_->getTabButtonColor(kTabHero), kWhite);
}

TEST_F(GameFooter, OpeningOneTabClosesTheOtherAndRecoloursOnlyTheTwoButtons) {
  markHelpsSeen();
  start(0.5);
  pressTab(kTabHero);
  harness_.stepSeconds(0.4);
  EXPECT_TRUE(game_->isTabOpen(kTabHero));
  EXPECT_EQ(panel(kTabHero)->getPosition(), engine::Vec2::ZERO);
  EXPECT_FLOAT_EQ(fieldY(), 150.0f);
  expectColours({kFooterTabs[kTabHero].openColor, kWhite, kWhite, kWhite, kWhite});

  pressTab(kTabShop);
  harness_.stepSeconds(0.4);
  EXPECT_FALSE(game_->isTabOpen(kTabHero));
  EXPECT_TRUE(game_->isTabOpen(kTabShop));
  EXPECT_FALSE(panel(kTabHero)->isVisible()) << "slid down and hidden";
  EXPECT_EQ(panel(kTabHero)->getPosition(), engine::Vec2(0, -500));
  EXPECT_TRUE(panel(kTabShop)->isVisible());
  // The field sits at 150 while a panel is open and at 0 when none is. Switching tabs closes one
  // panel and opens another, so the close must not lower the field on its own.
  EXPECT_FLOAT_EQ(fieldY(), 150.0f) << "the field stays raised";
  expectColours({kWhite, kWhite, kWhite, kFooterTabs[kTabShop].openColor, kWhite});
}

TEST_F(GameFooter, ClosingTheLastTabLowersTheFieldAndClosingAnotherDoesNot) {
  markHelpsSeen();
  start(0.5);
  // Two tabs open at once only through code; closing one of them keeps the field up.
  game_->toggleTab(kTabRelic);
  harness_.stepSeconds(0.4);
  game_->toggleTab(kTabSetting);
  harness_.stepSeconds(0.4);
  ASSERT_TRUE(game_->isTabOpen(kTabSetting));
  ASSERT_FALSE(game_->isTabOpen(kTabRelic)) << "opening closes the others";
  game_->toggleTab(kTabSetting);
  harness_.stepSeconds(0.4);
  EXPECT_FLOAT_EQ(fieldY(), 0.0f);
  EXPECT_FALSE(game_->isAnyTabOpen());
  EXPECT_EQ(game_->getTabButtonColor(kTabSetting), kWhite);

  // No time passes between these two calls, so the relic panel is still on its way up when the
  // shop replaces it. If that close lowered the field, the height would end at 0 instead of 150.
  game_->toggleTab(kTabRelic);
  game_->toggleTab(kTabShop);  // closes relic first; the field must not go down meanwhile
  harness_.stepSeconds(0.4);
  EXPECT_FLOAT_EQ(fieldY(), 150.0f);
  EXPECT_TRUE(game_->isTabOpen(kTabShop));
}

TEST_F(GameFooter, ASecondTapWithinTheLockIsSwallowed) {
  markHelpsSeen();
  start(0.5);
  // Starting from zero lets the last check show that none of the presses in this test also counted
  // as a tap on the field.
  data_->setTapNum(BigInt(0));
  pressTab(kTabMercenary);
  EXPECT_NE(game_->getChildByTag(tags::kTabLock), nullptr);
  pressTab(kTabMercenary);  // one frame later: the lock takes it
  harness_.stepSeconds(0.1);
  // About 0.1 s after the first press the lock is still up. A single press slipping through would
  // toggle the panel shut, so an open tab here speaks for the lock.
  pressTab(kTabMercenary);
  EXPECT_TRUE(game_->isTabOpen(kTabMercenary));
  harness_.stepSeconds(0.3);
  EXPECT_EQ(game_->getChildByTag(tags::kTabLock), nullptr);
  pressTab(kTabMercenary);
  EXPECT_FALSE(game_->isTabOpen(kTabMercenary)) << "after the lock the button works again";
  EXPECT_EQ(data_->getTapNum(), BigInt(0)) << "tab buttons never tap the field";
}

TEST_F(GameFooter, TheFirstOpenAfterTheTutorialShowsTheHelpBalloonOnce) {
  start(0.5);
  ASSERT_TRUE(data_->isShowHelp(13));
  game_->togglePlayerUpgrade();
  harness_.stepSeconds(0.4);
  auto* balloon = panel(kTabHero)->getChildByName("help13");
  ASSERT_NE(balloon, nullptr);
  EXPECT_FALSE(data_->isShowHelp(13));
  harness_.tap(balloon->convertToWorldSpace(
      engine::Vec2(balloon->getContentSize().width / 2, balloon->getContentSize().height / 2)));
  EXPECT_EQ(panel(kTabHero)->getChildByName("help13"), nullptr) << "a touch removes it";
  // The first toggle closes the panel and the second opens it again, which is the moment a
  // repeated balloon would appear.
  game_->togglePlayerUpgrade();
  harness_.stepSeconds(0.4);
  game_->togglePlayerUpgrade();
  harness_.stepSeconds(0.4);
  EXPECT_EQ(panel(kTabHero)->getChildByName("help13"), nullptr) << "once";
}

TEST_F(GameFooter, TheFirstRelicVisitPlaysItsHelpPageOnce) {
  start(0.5);
  ASSERT_TRUE(data_->isShowHelp(rules::kHelpRelic));
  game_->toggleRelicUpgrade();
  harness_.stepSeconds(0.4);
  EXPECT_FALSE(data_->isShowHelp(rules::kHelpRelic));
  EXPECT_TRUE(game_->isPaused()) << "paused for the story";
  EXPECT_NE(game_->getChildByTag(tags::kStoryWindow), nullptr);
  EXPECT_TRUE(panel(kTabRelic)->isVisible());
}

TEST_F(GameFooter, TheMercenaryBadgeFollowsTheMercenaryNews) {
  start(0.5);
  auto* badge = game_->getChildByTag(tags::kMercenaryNewBadge);
  ASSERT_NE(badge, nullptr);
  // The badge is compared with the news state rather than with a fixed value, so the check holds
  // whichever way a fresh save starts.
  EXPECT_EQ(badge->isVisible(), data_->haveNewBadgeMercenary());
  ASSERT_NE(game_->getChildByTag(tags::kHeroNewBadge), nullptr);
}

}  // namespace
}  // namespace battle_test
