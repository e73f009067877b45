// The achievement window: a goal reached enables its button, collecting pays the goal's diamonds
// once and moves the row to the next goal, the last goal leaves the row at "Max", and the
// mercenary tab's badge follows what is waiting.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "game/panels/achievement/achievement.h"
#include "game/panels/common/upgrade_rows.h"
#include "game/state/rule_book.h"
#include "game/state/translate_manager.h"
#include "game/state/utils.h"
#include "tests/panels/upgrade_fixture.h"

namespace panels_test {
namespace {

namespace tg = tags::achievement;
using engine::testing::findByName;
using engine::testing::labelText;

class AchievementTest : public UpgradeTest {
 protected:
  Achievement* openWindow() {
    if (!game_) startBattle();
    Achievement* window = Achievement::open(game_);
    harness_.stepSeconds(0.4);
    return window;
  }
  engine::Node* row(int i) const {
    auto* window = game_->getChildByTag(tags::kModalWindow);
    return window ? findByName(window, Utils::format(tg::kRowFormat, i)) : nullptr;
  }
  engine::ui::Button* button(int i) const {
    auto* r = row(i);
    return r ? dynamic_cast<engine::ui::Button*>(r->getChildByTag(tg::kButton)) : nullptr;
  }
  std::string progress(int i) const { return labelText(row(i)->getChildByTag(tg::kProgress)); }
  // Taps the button of row i where the player sees it, scrolling to it first.
  void collect(int i) {
    auto* scroll = dynamic_cast<engine::ui::ScrollView*>(
        findByName(game_->getChildByTag(tags::kModalWindow), tg::kScroll));
    ASSERT_NE(scroll, nullptr);
    upgrade_rows::scrollToNode(scroll, row(i));
    harness_.stepFrames(1);
    engine::ui::Button* b = button(i);
    ASSERT_NE(b, nullptr);
    harness_.tap(b->convertToWorldSpace(
        engine::Vec2(b->getContentSize().width / 2, b->getContentSize().height / 2)));
    harness_.stepFrames(1);
  }
  bool badgeShown() const {
    auto* badge = game_->getChildByTag(tags::kMercenaryNewBadge);
    return badge && badge->isVisible();
  }
};

TEST_F(AchievementTest, AGoalPaysOnceAndTheRowMovesToTheNextGoal) {
  data_->setShowHelp(rules::kHelpAchievement);
  data_->setZakoKillNum(99);
  data_->setDiamond(0);
  openWindow();
  EXPECT_EQ(progress(rules::kTrophyZakoKill), "99/100");
  EXPECT_FALSE(button(rules::kTrophyZakoKill)->isEnabled());
  collect(rules::kTrophyZakoKill);
  EXPECT_EQ(data_->getDiamond(), 0);

  // The hundredth kill: the open window hears of it and enables the button; the badge shows.
  data_->setZakoKillNum(100);
  data_->checkTrophy(rules::kTrophyZakoKill);
  EXPECT_TRUE(button(rules::kTrophyZakoKill)->isEnabled());
  EXPECT_TRUE(badgeShown());

  collect(rules::kTrophyZakoKill);
  collect(rules::kTrophyZakoKill);  // a second tap: nothing more
  EXPECT_EQ(data_->getDiamond(), 15);
  EXPECT_EQ(data_->getAchievementLv(rules::kTrophyZakoKill), 1);
  EXPECT_EQ(progress(rules::kTrophyZakoKill), "100/1.00K");
  EXPECT_FALSE(button(rules::kTrophyZakoKill)->isEnabled());
  EXPECT_FALSE(data_->haveNewBadgeTrophy());
  EXPECT_FALSE(badgeShown());
  EXPECT_EQ(labelText(findByName(game_->getChildByTag(tags::kModalWindow), tg::kComplete)),
            TranslateManager::getInstance()->getString("complete") + ":1%");

  // The next goal pays the next reward.
  data_->setZakoKillNum(1000);
  data_->checkTrophy(rules::kTrophyZakoKill);
  collect(rules::kTrophyZakoKill);
  EXPECT_EQ(data_->getDiamond(), 15 + 25);
  EXPECT_EQ(data_->getAchievementLv(rules::kTrophyZakoKill), 2);
}

TEST_F(AchievementTest, TheLastGoalLeavesTheRowAtMax) {
  data_->setShowHelp(rules::kHelpAchievement);
  data_->setAchievementLv(rules::kTrophyGoddessTap, 4);
  data_->setTapGoddessNum(100000);
  data_->setDiamond(0);
  openWindow();
  collect(rules::kTrophyGoddessTap);
  EXPECT_EQ(data_->getDiamond(), 200);
  EXPECT_EQ(data_->getAchievementLv(rules::kTrophyGoddessTap), 5);
  EXPECT_EQ(progress(rules::kTrophyGoddessTap), "Max");
  EXPECT_EQ(labelText(button(rules::kTrophyGoddessTap)->getChildByTag(tg::kReward)), "---");
  EXPECT_EQ(labelText(button(rules::kTrophyGoddessTap)->getChildByTag(tg::kButtonText)),
            TranslateManager::getInstance()->getString("achievievement"));
  EXPECT_FALSE(button(rules::kTrophyGoddessTap)->isEnabled());
  EXPECT_NEAR(data_->getAchivementPercent(rules::kTrophyGoddessTap), 99.9, 1e-4);
  collect(rules::kTrophyGoddessTap);
  EXPECT_EQ(data_->getDiamond(), 200);

  for (int i = 0; i < DataManager::kAchievementNum; ++i) data_->setAchievementLv(i, 5);
  EXPECT_EQ(Achievement::getCompleteText(),
            TranslateManager::getInstance()->getString("complete") + ":100%");
}

TEST_F(AchievementTest, TheFirstOpeningShowsItsHelpOnce) {
  startBattle();
  ASSERT_TRUE(data_->isShowHelp(rules::kHelpAchievement));
  openWindow();
  EXPECT_NE(game_->getChildByTag(tags::kStoryWindow), nullptr);
  EXPECT_FALSE(data_->isShowHelp(rules::kHelpAchievement));
  // A second window is not stacked on the first.
  EXPECT_EQ(Achievement::open(game_), nullptr);
}

}  // namespace
}  // namespace panels_test
