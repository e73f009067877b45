// The prestige row, its confirmation window and preview, the transition, the reset and the
// armour window on the way back.
#include <gtest/gtest.h>

#include "engine/platform/director.h"
#include "engine/scene/menu.h"
#include "engine/scene/menu_item.h"
#include "engine/ui/button.h"
#include "game/autoplay/autoplay.h"
#include "game/panels/common/modal.h"
#include "game/panels/story/story.h"
#include "game/state/rule_book.h"
#include "game/state/translate_manager.h"
#include "game/state/utils.h"
#include "tests/panels/upgrade_fixture.h"

namespace panels_test {
namespace {

namespace tg = tags::hero_panel;

// Drives a prestige through the taps a player makes: openConfirmation raises the window from the
// hero list, choice finds where an answer sits, and skipStories clears the stories in front of the
// battle. The window and story lookups ask Autoplay::findGame and not game_, because a confirmed
// prestige builds a new battle while game_ still points at the old one.
class PrestigeTest : public UpgradeTest {
 protected:
  // Null while the row is locked, which the lock test relies on. Look it up again after
  // refreshPrestigeButton instead of keeping the pointer.
  engine::ui::Button* prestigeButton() {
    return dynamic_cast<engine::ui::Button*>(inList(hero(), tg::kPrestigeButton));
  }
  // Null when there is no battle or no modal is open, so a closed window can be checked by
  // comparing with null.
  Modal* window() {
    Game* game = Autoplay::findGame();
    return game ? dynamic_cast<Modal*>(game->getChildByTag(tags::kModalWindow)) : nullptr;
  }
  // The centre of the only item of the window's menu named `name`, in world space.
  engine::Vec2 choice(const char* name) {
    // Needs an open window that has this menu, so call it after openConfirmation. The result is a
    // plain point and stays usable once the window has gone.
    auto* menu = window()->getChildLayer()->getChildByName(name);
    auto* item = menu->getChildren().front();
    return item->convertToWorldSpace(
        engine::Vec2(item->getContentSize().width / 2, item->getContentSize().height / 2));
  }
  // Ends whatever story plays on the battle now (the help pages a prestige shows first).
  void skipStories() {
    // Ends up to three stories in a row and returns at the first pass that finds none, so a call
    // with no story up steps no frames.
    for (int n = 0; n < 3; ++n) {
      Game* game = Autoplay::findGame();
      auto* story = game ? dynamic_cast<Story*>(game->getChildByTag(tags::kStoryWindow)) : nullptr;
      if (!story) return;
      harness_.stepSeconds(3.0);
      auto* skip = story->getSkipButton();
      harness_.tap(skip->convertToWorldSpace(
          engine::Vec2(skip->getContentSize().width / 2, skip->getContentSize().height / 2)));
      // Gives the ended story time to leave; one still attached would be taken for the next story
      // and use up a pass.
      harness_.stepSeconds(1.0);
    }
  }
  void openConfirmation() {
    data_->setArea(59);
    game_->refreshPrestigeButton();
    ASSERT_TRUE(press(hero(), prestigeButton()));
    // The help stories come before the confirmation, so they have to be ended before the window is
    // looked for.
    skipStories();
    harness_.stepSeconds(0.3);
    ASSERT_NE(window(), nullptr);
  }
};

TEST_F(PrestigeTest, TheRowIsLockedUpToTheFiftiethAreaAndOpensOnTheNextAreaChange) {
  startBattle();
  // Areas are stored from 0, so 49 is the fiftieth area and the last locked one, and 50 is the
  // first that opens the row.
  for (int area : {0, 48, 49}) {
    data_->setArea(area);
    game_->refreshPrestigeButton();
    auto* filter = inList(hero(), tg::kPrestigeFilter);
    ASSERT_NE(filter, nullptr) << area;
    EXPECT_EQ(engine::testing::labelText(filter->getChildren().front()),
              TranslateManager::getInstance()->getString("prestige_lock"));
    EXPECT_EQ(prestigeButton(), nullptr) << area;
  }
  data_->setArea(50);
  game_->refreshPrestigeButton();
  EXPECT_EQ(inList(hero(), tg::kPrestigeFilter), nullptr);
  ASSERT_NE(prestigeButton(), nullptr);
  harness_.stepFrames(1);
  EXPECT_TRUE(prestigeButton()->isEnabled());
}

TEST_F(PrestigeTest, ThePreviewShowsWhatThePrestigePaysAndTheBattleComesBackAtTheFirstArea) {
  startBattle();
  data_->setPlayerLv(400);
  data_->setMercenaryLv(0, 600);  // total level 1000: a level bonus of 2
  data_->setCrystalSeed(7);
  const int crystalBefore = data_->getCrystal();
  const std::string nextArmour = data_->getNextOpenMercenaryArmorName();
  openConfirmation();
  auto* layer = window()->getChildLayer();
  const int expected[3] = {2, 20, 7};  // level bonus, area bonus of area 59, seeds
  // Column p is the child tagged p + 1 and its label is tagged p: the area bonus is label 1 in
  // child 2. The armour sprite continues the pattern as 3 in child 4.
  for (int p = 0; p < 3; ++p) {
    EXPECT_EQ(engine::testing::labelText(layer->getChildByTag(p + 1)->getChildByTag(p)),
              Utils::formatNumberK(BigInt(expected[p])))
        << p;
  }
  ASSERT_FALSE(nextArmour.empty());
  auto* armour = dynamic_cast<engine::Sprite*>(layer->getChildByTag(4)->getChildByTag(3));
  ASSERT_NE(armour, nullptr);
  EXPECT_TRUE(armour->isFlippedX());

  // Kept alive, so the battle built on the way back cannot take the old one's address.
  engine::RefPtr<Game> before(game_);
  harness_.tap(choice(tags::kPrestigeYesMenu));
  harness_.stepSeconds(4.0);
  Game* back = Autoplay::findGame();
  ASSERT_NE(back, nullptr);
  EXPECT_NE(back, game_);
  // The payout is the sum of the three previewed figures, 29 crystals here.
  EXPECT_EQ(data_->getCrystal(), crystalBefore + 2 + 20 + 7);
  EXPECT_EQ(data_->getTotalPrestigeNum(), 1);
  EXPECT_EQ(data_->getArea(), 0);
  EXPECT_EQ(data_->getPlayerLv(), 1);
  EXPECT_EQ(data_->getMercenaryLv(0), 0);

  // The return plays its help page, then presents the new armour once.
  skipStories();
  Modal* armourWindow = window();
  ASSERT_NE(armourWindow, nullptr);
  // The pending armour is already cleared while its window is still open, so the battle started
  // further down finds nothing left to present.
  EXPECT_EQ(data_->getPrestigeArmor(), 0);
  EXPECT_EQ(data_->getPrestigeArmorMercenaryNo(), -1);
  armourWindow->requestClose();
  harness_.stepSeconds(1.0);
  EXPECT_EQ(window(), nullptr);
  harness_.runScene(Game::scene());
  harness_.stepSeconds(2.0);
  EXPECT_EQ(window(), nullptr);
}

TEST_F(PrestigeTest, NoClosesTheWindowAndChangesNothing) {
  startBattle();
  openConfirmation();
  harness_.tap(choice(tags::kPrestigeNoMenu));
  harness_.stepSeconds(1.0);
  EXPECT_EQ(window(), nullptr);
  EXPECT_EQ(data_->getTotalPrestigeNum(), 0);
  EXPECT_EQ(data_->getArea(), 59);
}

TEST_F(PrestigeTest, ADoubleTapOnYesPrestigesOnce) {
  startBattle();
  openConfirmation();
  // Worked out once, because the window may be gone by the time the later taps land on the same
  // point.
  const engine::Vec2 yes = choice(tags::kPrestigeYesMenu);
  harness_.tap(yes);
  harness_.tap(yes);
  harness_.stepFrames(5);
  harness_.tap(yes);
  harness_.stepSeconds(5.0);
  EXPECT_EQ(data_->getTotalPrestigeNum(), 1);
}

}  // namespace
}  // namespace panels_test
