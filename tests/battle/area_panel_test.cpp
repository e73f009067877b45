// The area panel as drawn: at the boss stage the time, the area number and the escape button
// must each be seen, none hidden under another; and the buttons under the panel (the warnings,
// the sleeping pig, the login bonus) cover none of its contents, nor it the armour-skill row.
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/director.h"
#include "game/state/rule_book.h"
#include "tests/battle/game_fixture.h"
#include "tests/battle/screen_boxes.h"

namespace battle_test {
namespace {

class AreaPanelDrawn : public GameTest {
 protected:
  // The picture of a menu button (its item).
  static engine::Node* itemOf(engine::Node* menu) {
    if (!menu) return nullptr;
    if (auto* item = menu->getChildByTag(0)) return item;
    return menu->getChildren().empty() ? nullptr : menu->getChildren().front();
  }
};

TEST_F(AreaPanelDrawn, BossTimeAreaNumberAndEscapeButtonAllShow) {
  data_->setArea(4);
  data_->setStage(9);
  data_->setEscape(0);
  data_->setBossKillFlg(false);
  ASSERT_NE(start(1.5), nullptr);
  engine::Node* time = panelChild(tags::kBossTimeLabel);
  engine::Node* area = panelChild(tags::kAreaLabel);
  engine::Node* button = itemOf(panelChild(tags::kEscapeMenu));
  ASSERT_NE(time, nullptr);
  ASSERT_NE(area, nullptr);
  ASSERT_NE(button, nullptr);

  // Most of the time label's glyph pixels reach the screen.
  const int timeSeen = seenPixels(time);
  button->setVisible(false);
  const int timeAlone = seenPixels(time);
  button->setVisible(true);
  EXPECT_GT(timeAlone, 15) << "the time label draws nothing";
  EXPECT_GE(timeSeen, timeAlone * 9 / 10) << "the escape button covers the boss time";
  // The area number is not under the ring, and the escape button shows.
  EXPECT_GT(seenPixels(area), 30) << "the area number is covered";
  EXPECT_GT(seenPixels(button), 500) << "the escape button is hidden";
  EXPECT_FALSE(screenBox(button).intersectsRect(screenBox(time)));
}

TEST_F(AreaPanelDrawn, TheButtonsUnderThePanelCoverNoneOfItsContents) {
  const int contents[] = {tags::kStageLabel,    tags::kStageOfLabel,    tags::kAreaLabel,
                          tags::kBossTimeLabel, tags::kAreaTimeBarBack, tags::kAreaRadial,
                          tags::kEscapeMenu,    tags::kChallengeMenu};
  data_->setArea(4);
  data_->setStage(3);
  data_->setSleepCoin(BigInt(100000));
  data_->setShowHelp(rules::kHelpSleepingPig);
  data_->setShowHelp(rules::kHelpLostBoss);
  ASSERT_NE(start(1.5), nullptr);
  ASSERT_TRUE(data_->canReceiveLoginBonus());
  game_->showLoginBonusBtn();
  // A stage with its number; the boss with its time and escape button; the retry after the
  // boss got away.
  for (int step = 0; step < 3; ++step) {
    SCOPED_TRACE(step);
    if (step == 1) game_->challenge();
    if (step == 2) game_->lose();
    harness_.stepSeconds(1.1);
    ASSERT_EQ(panelChild(tags::kStageLabel) != nullptr, step == 0);
    ASSERT_EQ(panelChild(tags::kBossTimeLabel) != nullptr, step == 1);
    ASSERT_EQ(panelChild(tags::kChallengeMenu) != nullptr, step == 2);
    // The warning buttons and the sleeping pig take turns in one place.
    for (int shown = 0; shown < 3; ++shown) {
      if (shown == 0) game_->showNetWorkWarning();
      if (shown == 1) game_->showDeviceTimeWarning();
      if (shown == 2) game_->showSleepCoin();
      harness_.stepFrames(1);
      std::vector<engine::Node*> buttons = {itemOf(game_->getChildByTag(tags::kWarningButton)),
                                            itemOf(game_->getChildByTag(tags::kLoginBonusButton))};
      for (engine::Node* button : buttons) {
        ASSERT_NE(button, nullptr);
        for (int tag : contents) {
          engine::Node* content = panelChild(tag);
          if (tag == tags::kEscapeMenu || tag == tags::kChallengeMenu) content = itemOf(content);
          if (!content) continue;
          EXPECT_FALSE(screenBox(button).intersectsRect(screenBox(content)))
              << "button " << button->getParent()->getTag() << " over panel child " << tag
              << " (shown " << shown << ")";
        }
      }
    }
  }
}

TEST_F(AreaPanelDrawn, TheArmourSkillRowEndsLeftOfThePanel) {
  ASSERT_NE(start(1.0), nullptr);
  const engine::Rect panel = screenBox(game_->getChildByTag(tags::kAreaPanel));
  for (int t = 1; t <= 5; ++t) {
    engine::Node* icon = game_->getChildByTag(tags::kArmorSkillIconFirst + t);
    ASSERT_NE(icon, nullptr) << t;
    EXPECT_FALSE(screenBox(icon).intersectsRect(panel)) << "armour skill " << t;
  }
}

}  // namespace
}  // namespace battle_test
