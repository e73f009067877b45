// The tutorial on the battle layer: its start, the tab and scene-change steps, its end, what is
// (not) saved while it runs, and the help stories shown once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/pixels.h"
#include "game/autoplay/autoplay.h"
#include "game/battle/footer_tabs.h"
#include "game/panels/common/c_button.h"
#include "game/panels/hero/player_upgrade.h"
#include "game/panels/mercenary/mercenary_upgrade.h"
#include "game/panels/story/story.h"
#include "game/state/rule_book.h"
#include "tests/battle/game_fixture.h"
#include "tests/battle/screen_boxes.h"

namespace battle_test {
namespace {

class GameTutorial : public GameTest {
 protected:
  // A new player's battle, its first timer stopped, with the tutorial set to `state`.
  void startAt(int state) {
    data_->setTutorialState(0);
    start(1.0);
    game_->unschedule("tutorial0");
    game_->stopAllActions();
    if (auto* story = game_->getChildByTag(tags::kStoryWindow)) story->removeFromParent();
    data_->setTutorialState(state);
  }
  Story* story() const { return dynamic_cast<Story*>(game_->getChildByTag(tags::kStoryWindow)); }
  // True when the story window plays the catalogue entry `pattern`.
  bool playing(const std::string& pattern) const {
    return story() && story()->getTitle() == Story::titleOf(pattern);
  }
  int mobsOnField() const {
    int n = 0;
    for (int tag = tags::kMobFirst; tag <= tags::kMobLast; ++tag)
      if (game_->getMainLayer()->getChildByTag(tag)) ++n;
    return n;
  }
};

TEST_F(GameTutorial, ANewPlayerStartsItAtCreationAndTheFirstStoryOpensOneSecondLater) {
  data_->setTutorialState(0);
  start(0.0);
  EXPECT_EQ(data_->getTutorialState(), 1);
  EXPECT_EQ(story(), nullptr);
  harness_.stepSeconds(0.9);
  EXPECT_EQ(story(), nullptr);
  harness_.stepSeconds(0.2);
  EXPECT_TRUE(playing("_tutorial_00_%s.plist"));
  EXPECT_EQ(data_->getTutorialState(), 2);
  // No footer buttons, area panel or pause button until the end.
  EXPECT_EQ(game_->getChildByTag(tags::kHeroTabButton), nullptr);
  EXPECT_EQ(game_->getChildByTag(tags::kPauseButton), nullptr);
}

TEST_F(GameTutorial, OpeningTheHeroTabAdvancesItOnlyAtStateElevenAndOnce) {
  for (int state : {5, 10, 12, 19}) {
    startAt(state);
    game_->togglePlayerUpgrade();
    harness_.stepSeconds(0.5);
    EXPECT_EQ(data_->getTutorialState(), state) << "opened at state " << state;
  }
  startAt(11);
  game_->showPlayerBtn();
  game_->togglePlayerUpgrade();
  EXPECT_EQ(data_->getTutorialState(), 12);
  harness_.stepSeconds(0.5);
  game_->togglePlayerUpgrade();  // closed
  harness_.stepSeconds(0.5);
  game_->togglePlayerUpgrade();  // and open again
  EXPECT_EQ(data_->getTutorialState(), 12);
}

// The pointing hand rests its fingertip (its ink farthest from its middle) inside the button it
// shows, reaching towards it: on the footer's tab buttons and on the panels' first level-up.
TEST_F(GameTutorial, ThePointingHandRestsItsFingertipOnTheButtonItShows) {
  struct Case {
    int state;
    int panelTag;  // 0: a footer tab button
    int buttonTag;
  };
  for (const Case& c : {Case{10, 0, tags::kHeroTabButton}, Case{19, 0, tags::kMercenaryTabButton},
                        Case{11, tags::kHeroPanel, 0}, Case{20, tags::kMercenaryPanel, 0}}) {
    SCOPED_TRACE("state " + std::to_string(c.state));
    startAt(c.state);
    engine::Node* hand = nullptr;
    engine::Node* button = nullptr;
    if (c.panelTag == 0) {
      game_->tutorial();
      hand = game_->getChildByTag(tags::kTutorialPointer);
      auto* menu = game_->getChildByTag(c.buttonTag);
      button = menu ? menu->getChildByTag(0) : nullptr;
    } else if (c.panelTag == tags::kHeroPanel) {
      game_->showPlayerBtn();
      game_->togglePlayerUpgrade();
    } else {
      game_->showMercenaryBtn();
      game_->toggleMercenaryUpgrade();
    }
    harness_.stepSeconds(0.6);  // the panel slid up
    if (c.panelTag != 0) {
      auto* panel = game_->getChildByTag(c.panelTag);
      ASSERT_NE(panel, nullptr);
      hand = engine::testing::findByName(panel, "tutorialArrow");
      if (auto* hero = dynamic_cast<PlayerUpgrade*>(panel)) button = hero->lvUpButton();
      if (auto* mercenary = dynamic_cast<MercenaryUpgrade*>(panel))
        button = mercenary->lvUpButton(0);
    }
    ASSERT_NE(hand, nullptr);
    ASSERT_NE(button, nullptr);
    // The hand's ink: what changes when only the hand comes and goes.
    hand->stopAllActions();
    hand->setVisible(true);
    const engine::testing::Image with = engine::testing::drawFrame();
    hand->setVisible(false);
    const engine::testing::Image without = engine::testing::drawFrame();
    std::vector<engine::Vec2> ink;
    for (int y = 0; y < with.height(); ++y)
      for (int x = 0; x < with.width(); ++x) {
        const engine::testing::Pixel p = with.at(x, y);
        if (!without.at(x, y).near(p.r, p.g, p.b, 24)) ink.emplace_back(x + 0.5f, y + 0.5f);
      }
    ASSERT_GT(ink.size(), 500u);
    engine::Vec2 middle;
    for (const engine::Vec2& p : ink) middle = middle + p;
    middle = middle * (1.0f / static_cast<float>(ink.size()));
    engine::Vec2 tip = middle;
    for (const engine::Vec2& p : ink)
      if (p.distance(middle) > tip.distance(middle)) tip = p;
    const engine::Rect box = screenBox(button);
    EXPECT_TRUE(box.containsPoint(tip))
        << "fingertip at " << tip.x << "," << tip.y << "; button " << box.getMinX() << ".."
        << box.getMaxX() << " x " << box.getMinY() << ".." << box.getMaxY();
    const engine::Vec2 centre(box.getMidX(), box.getMidY());
    EXPECT_LT(tip.distance(centre), middle.distance(centre)) << "the hand points away";
  }
}

// The spotlight on a footer button is the lightest place on the screen: lighter than the dim
// around it, though the footer behind it is black.
TEST_F(GameTutorial, TheSpotlightIsLighterThanTheDimAroundIt) {
  for (int state : {10, 19}) {
    SCOPED_TRACE("state " + std::to_string(state));
    startAt(state);
    game_->tutorial();
    harness_.stepSeconds(0.1);
    auto* hand = game_->getChildByTag(tags::kTutorialPointer);
    ASSERT_NE(hand, nullptr);
    hand->stopAllActions();
    hand->setVisible(false);
    auto* menu =
        game_->getChildByTag(state == 10 ? tags::kHeroTabButton : tags::kMercenaryTabButton);
    ASSERT_NE(menu, nullptr);
    const engine::Rect box = screenBox(menu->getChildByTag(0));
    const engine::Vec2 spot(box.getMidX(), box.getMidY());
    const engine::testing::Image frame = engine::testing::drawFrame();
    // Mean lightness of the pixels between two distances from the spot, the button's own
    // left out: the disc around it is what showed black.
    auto lightness = [&](float from, float to) {
      double sum = 0;
      int n = 0;
      for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
          const engine::Vec2 at(x + 0.5f, y + 0.5f);
          const float d = at.distance(spot);
          if (d < from || d >= to || box.containsPoint(at)) continue;
          const engine::testing::Pixel p = frame.at(x, y);
          sum += 0.299 * p.r + 0.587 * p.g + 0.114 * p.b;
          ++n;
        }
      return n ? sum / n : 0.0;
    };
    const double hole = lightness(0, 65);
    const double around = lightness(80, 140);
    EXPECT_GT(hole, around + 20) << "the lit circle against the dim around it";
    EXPECT_GT(hole, lightness(80, 4000)) << "the lit circle against the dimmed screen";
  }
}

TEST_F(GameTutorial, StepSixteenLeavesTheBattleAndTheNewOneResumesAtSeventeen) {
  startAt(16);
  const BigInt coins = data_->getCoin();
  Game* first = game_;
  game_->tutorial();
  EXPECT_EQ(data_->getCoin(), coins + BigInt(50));
  harness_.stepSeconds(1.5);
  Game* second = Autoplay::findGame();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  game_ = second;
  EXPECT_EQ(data_->getTutorialState(), 18) << "the new layer performed step 17 when built";
  EXPECT_NE(game_->getMainLayer()->getChildByTag(tags::kPlayer), nullptr);
  EXPECT_FLOAT_EQ(game_->getGrayRate(), 1.0f);
  // Two seconds in colour, then the drain, then the next story five seconds later.
  harness_.stepSeconds(5.0);
  EXPECT_FLOAT_EQ(game_->getGrayRate(), 0.0f);
  EXPECT_EQ(story(), nullptr);
  harness_.stepSeconds(2.5);
  EXPECT_TRUE(playing("_tutorial_06_%s.plist"));
  EXPECT_EQ(data_->getTutorialState(), 19);
}

TEST_F(GameTutorial, TheFinishBuildsTheFullScreenSendsTheOldWaveOffAndLaterCallsDoNothing) {
  startAt(22);
  ASSERT_GT(mobsOnField(), 0) << "the wave met on entering";
  game_->tutorial();
  EXPECT_TRUE(data_->getTutorialEndFlg());
  EXPECT_EQ(data_->getTutorialState(), 23);
  // Only the new wave stands, and the living count is its size.
  EXPECT_EQ(mobsOnField(), game_->getLiveMobCount());
  EXPECT_EQ(game_->getLiveMobCount(), data_->getEnemyNum(data_->getArea(), data_->getStage()));
  for (int tab = 0; tab < kFooterTabCount; ++tab)
    EXPECT_NE(game_->getChildByTag(kFooterTabs[tab].buttonTag), nullptr) << "tab " << tab;
  EXPECT_NE(game_->getChildByTag(tags::kPauseButton), nullptr);
  EXPECT_NE(game_->getChildByTag(tags::kAreaPanel), nullptr);

  const int live = game_->getLiveMobCount();
  for (int i = 0; i < 3; ++i) game_->tutorial();
  harness_.stepSeconds(1.5);
  EXPECT_EQ(data_->getTutorialState(), 23);
  EXPECT_EQ(story(), nullptr);
  EXPECT_EQ(game_->getLiveMobCount(), live);
}

TEST_F(GameTutorial, NothingIsSavedBeforeTheEndSoQuittingDuringItStartsAgainAtZero) {
  data_->setTutorialState(0);
  start(3.0);
  ASSERT_GT(data_->getTutorialState(), 1);
  data_->setTutorialState(DataManager::kTutorialLastState);
  data_->addCoin(BigInt(777));
  data_->save();
  DataManager::waitForPendingSaves();
  harness_.runScene(engine::Scene::create());
  harness_.stepFrames(2);
  DataManager::destroyInstance();
  data_ = DataManager::getInstance();
  EXPECT_EQ(data_->getTutorialState(), 0);
  EXPECT_EQ(data_->getCoin(), BigInt(0));

  data_->setTutorialState(DataManager::kTutorialLastState + 1);
  data_->save();
  DataManager::destroyInstance();
  data_ = DataManager::getInstance();
  EXPECT_EQ(data_->getTutorialState(), DataManager::kTutorialLastState + 1);
}

TEST_F(GameTutorial, EachHelpStoryShowsOnce) {
  start();
  // The first boss fight lost.
  game_->lose();
  EXPECT_TRUE(playing("_help_00_%s.plist"));
  story()->removeFromParent();
  game_->tapResumeBtn();
  game_->lose();
  EXPECT_EQ(story(), nullptr);
  // The first opening of the relic tab.
  game_->toggleRelicUpgrade();
  EXPECT_TRUE(playing("_help_08_%s.plist"));
  story()->removeFromParent();
  harness_.stepSeconds(0.5);
  game_->toggleRelicUpgrade();
  harness_.stepSeconds(0.5);
  game_->toggleRelicUpgrade();
  EXPECT_EQ(story(), nullptr);
  // The pig and the goddess pages, through the shared entry.
  for (int page : {rules::kHelpSleepingPig, rules::kHelpGoddessReward}) {
    EXPECT_TRUE(game_->showHelp(page)) << page;
    EXPECT_TRUE(playing(Game::helpPattern(page)));
    story()->removeFromParent();
    EXPECT_FALSE(game_->showHelp(page)) << page;
    EXPECT_EQ(story(), nullptr);
  }
}

TEST_F(GameTutorial, TheFirstReturnFromAPrestigeShowsItsHelpAndLaterOnesTheShortStory) {
  for (const char* expected : {"_help_12_%s.plist", "_risutora_%s.plist"}) {
    data_->setPrestigeMovie(1);
    start();
    EXPECT_TRUE(playing(expected)) << expected;
    EXPECT_EQ(data_->getPrestigeMovie(), 0);
  }
}

}  // namespace
}  // namespace battle_test
