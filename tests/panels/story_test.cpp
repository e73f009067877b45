// The story player: steps in order, what each key does, ending exactly once, the touch shield,
// episodes unlocked by areas, help pages shown once, and every script played in every language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/clock.h"
#include "engine/platform/director.h"
#include "engine/platform/file_utils.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/scene/sprite_frame_cache.h"
#include "engine/ui/button.h"
#include "game/panels/story/story.h"
#include "game/state/event_names.h"
#include "game/state/rule_book.h"
#include "game/state/translate_manager.h"
#include "tests/panels/panel_tap_fixture.h"

namespace panel_test {
namespace {

using engine::testing::labelText;

// Opens the plist up to the scenario array, one dict per step. Joined directly with kFooter it
// makes a valid story without steps.
const char* kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
    "<key>title</key><string>Fixture</string><key>scenario</key><array>";
const char* kFooter = "</array></dict></plist>";

// Three steps: the first sets everything; the second leaves most keys out, empties some and tries
// a shade without a new figure; the third brings a new shaded figure and no balloon key.
const char* kThreeSteps =
    "<dict><key>color_r</key><integer>10</integer><key>color_g</key><integer>20</integer>"
    "<key>color_b</key><integer>30</integer><key>text</key><string>one\\ntwo</string>"
    "<key>name</key><string>Pico</string><key>r_chara</key><string>story_chara_02.png</string>"
    "<key>l_chara</key><string>story_chara_00.png</string>"
    "<key>l_look</key><string>story_look_00.png</string>"
    "<key>l_shade</key><integer>1</integer>"
    "<key>balloon</key><integer>0</integer><key>line</key><integer>1</integer></dict>"
    "<dict><key>color_r</key><integer>200</integer><key>text</key><string>second</string>"
    "<key>name</key><string></string><key>l_look</key><string></string>"
    "<key>r_shade</key><integer>1</integer><key>balloon</key><integer>1</integer></dict>"
    "<dict><key>r_chara</key><string>story_chara_03.png</string>"
    "<key>r_shade</key><integer>1</integer><key>line</key><integer>0</integer></dict>";

// Plays small scripts written by the tests themselves, so each expected value can be read off the
// step text. The helpers look elements up again on every call, because a step may remove or
// replace them.
class StoryTest : public PanelTest {
 protected:
  // A story of `steps` on the battle layer at the story tag, its callback counted.
  Story* play(const std::string& steps) {
    // The script goes through a real file, so loading and parsing are tested together with
    // playing.
    const std::string path = writeFile("fixture_story.plist", kHeader + steps + kFooter);
    auto* story = Story::create();
    story->loadFile(path);
    // The callback and the place in the tree are set before start(), which already shows the first
    // step.
    story->setCallBack([this] { ++ended_; });
    game_->addChild(story, tags::kStoryWindow, tags::kStoryWindow);
    story->start();
    return story;
  }
  // Gives null when the element is not on screen; the tests use that to check that a step removed
  // it.
  engine::Node* element(Story* story, int tag) const {
    return engine::testing::findByTags(story, {tags::story::kContent, tag});
  }
  engine::Sprite* sprite(Story* story, int tag) const {
    return dynamic_cast<engine::Sprite*>(element(story, tag));
  }
  // False when there is no sprite under the tag, so a missing figure fails the check instead of
  // crashing it.
  bool showsFrame(Story* story, int tag, const std::string& frame) const {
    auto* s = sprite(story, tag);
    return s && s->isFrameDisplayed(
                    engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame));
  }
  // Counts how often the end callback ran. Tests that play several stories set it back to 0 for
  // each.
  int ended_ = 0;
};

TEST_F(StoryTest, StepsPlayInOrderAndEachKeyKeepsRemovesOrReplacesItsElement) {
  start();
  // The text holds a backslash followed by an n, not a line break, since the C++ literal escapes
  // the backslash. The story turns the pair into a real break, hence the expected two lines.
  Story* story = play(kThreeSteps);
  ASSERT_EQ(story->getStepCount(), 3);
  EXPECT_EQ(story->getNextStep(), 1);
  const engine::Color3B white(255, 255, 255), shade(100, 100, 100);

  // Step 1.
  EXPECT_EQ(labelText(element(story, tags::story::kText)), "one\ntwo");
  // The name element is a container, and its text is the label that is its first child.
  EXPECT_EQ(
      labelText(engine::testing::findByTags(story, {tags::story::kContent, tags::story::kName})
                    ->getChildren()
                    .front()),
      "Pico");
  auto* tint = element(story, tags::story::kTint);
  ASSERT_NE(tint, nullptr);
  EXPECT_EQ(tint->getColor(), engine::Color3B(10, 20, 30));
  // The script has no key for the opacity; 150 comes from the story itself.
  EXPECT_EQ(tint->getOpacity(), 150);
  EXPECT_TRUE(showsFrame(story, tags::story::kRightChara, "story_chara_02.png"));
  EXPECT_EQ(sprite(story, tags::story::kRightChara)->getColor(), white);
  // One l_shade key darkens both the left figure and its look, while the right figure, without a
  // shade key, stays white.
  EXPECT_EQ(sprite(story, tags::story::kLeftChara)->getColor(), shade);
  EXPECT_EQ(sprite(story, tags::story::kLeftLook)->getColor(), shade);
  EXPECT_TRUE(sprite(story, tags::story::kLeftChara)->isFlippedX());
  EXPECT_FALSE(sprite(story, tags::story::kRightChara)->isFlippedX());
  // For balloon and line the value picks the direction: 0 leaves the picture as it is, 1 mirrors
  // it.
  EXPECT_FALSE(sprite(story, tags::story::kBalloon)->isFlippedX());
  EXPECT_TRUE(sprite(story, tags::story::kLine)->isFlippedX());
  // Kept to check in step 3 that the line is still the same node and was not built anew.
  engine::Node* firstLine = element(story, tags::story::kLine);

  // Step 2: the next button waits its first second.
  tapNode(story->getNextButton());
  // The tap came before the first second was over, so it is dropped, not saved for later.
  EXPECT_EQ(story->getNextStep(), 1);
  harness_.stepSeconds(1.0);
  tapNode(story->getNextButton());
  EXPECT_EQ(story->getNextStep(), 2);
  EXPECT_EQ(labelText(element(story, tags::story::kText)), "second");
  // An empty string removes an element, here the name and the left look, whereas a missing key
  // such as l_chara leaves the old one standing.
  EXPECT_EQ(element(story, tags::story::kName), nullptr);
  EXPECT_EQ(element(story, tags::story::kLeftLook), nullptr);
  EXPECT_NE(element(story, tags::story::kLeftChara), nullptr);
  // Step 2 gives only color_r, 200, and the tint stays at 10, 20, 30: one colour key alone changes
  // nothing.
  EXPECT_EQ(element(story, tags::story::kTint)->getColor(), engine::Color3B(10, 20, 30));
  // A shade is applied only together with a new figure. This step sets r_shade without r_chara, so
  // the right figure stays white.
  EXPECT_EQ(sprite(story, tags::story::kRightChara)->getColor(), white);
  EXPECT_TRUE(sprite(story, tags::story::kBalloon)->isFlippedX());

  // Step 3.
  tapNode(story->getNextButton());
  EXPECT_TRUE(showsFrame(story, tags::story::kRightChara, "story_chara_03.png"));
  EXPECT_EQ(sprite(story, tags::story::kRightChara)->getColor(), shade);
  // The balloon does not carry over: without its key it returns to the unmirrored side, although
  // step 2 had mirrored it.
  EXPECT_FALSE(sprite(story, tags::story::kBalloon)->isFlippedX());
  // Once the line exists, its key has no further effect. Step 3 asks for 0, yet the same node
  // stays and is still mirrored.
  EXPECT_EQ(element(story, tags::story::kLine), firstLine);
  EXPECT_TRUE(sprite(story, tags::story::kLine)->isFlippedX());
  EXPECT_EQ(labelText(element(story, tags::story::kText)), "second");
  EXPECT_EQ(ended_, 0);

  // Past the last step the story ends and leaves.
  tapNode(story->getNextButton());
  // The callback runs within the tap itself, while the story node leaves only afterwards, so both
  // moments are checked.
  EXPECT_EQ(ended_, 1);
  EXPECT_TRUE(story->isEnding());
  harness_.stepSeconds(1.0);
  EXPECT_EQ(game_->getChildByTag(tags::kStoryWindow), nullptr);
  EXPECT_EQ(ended_, 1);
}

TEST_F(StoryTest, TheEndCallbackRunsOnceHoweverQuicklyNextAndCloseAreTapped) {
  // Each case is a different way to ask for the end twice. The script has a single step, so the
  // first accepted next already ends it.
  enum class Taps { DoubleClose, CloseRightAfterTheLastNext, NextAndCloseTogether, NextTwice };
  for (Taps taps : {Taps::DoubleClose, Taps::CloseRightAfterTheLastNext, Taps::NextAndCloseTogether,
                    Taps::NextTwice}) {
    SCOPED_TRACE(static_cast<int>(taps));
    ended_ = 0;
    start();
    Story* story = play("<dict><key>text</key><string>only</string></dict>");
    harness_.stepSeconds(1.0);
    engine::Node* next = story->getNextButton();
    engine::Node* close = story->getSkipButton();
    switch (taps) {
      case Taps::DoubleClose:
        tapNode(close);
        tapNode(close);
        break;
      case Taps::CloseRightAfterTheLastNext:
        tapNode(next);
        harness_.stepSeconds(0.3);
        tapNode(close);
        break;
      case Taps::NextAndCloseTogether:
        // Two fingers with their own ids, both down before either lifts. Both buttons are
        // therefore pressed before one of them ends the story.
        harness_.touchDown(centreOf(next), 0);
        harness_.touchDown(centreOf(close), 1);
        harness_.touchUp(centreOf(next), 0);
        harness_.touchUp(centreOf(close), 1);
        break;
      case Taps::NextTwice:
        tapNode(next);
        tapNode(next);
        break;
    }
    EXPECT_EQ(ended_, 1);
    // Both buttons are switched off as soon as the end begins. They can still be read here because
    // the story is in the tree until the following wait.
    EXPECT_FALSE(story->getNextButton()->isEnabled());
    EXPECT_FALSE(story->getSkipButton()->isEnabled());
    harness_.stepSeconds(1.0);
    EXPECT_EQ(ended_, 1);
    EXPECT_EQ(game_->getChildByTag(tags::kStoryWindow), nullptr);
  }
}

TEST_F(StoryTest, NoTouchReachesTheBattleWhileAStoryRuns) {
  start();
  // Taken before the story opens, so any tap that gets through to the battle shows as a
  // difference.
  const BigInt taps = data_->getTotalTapNum();
  Story* story = play(kThreeSteps);
  harness_.stepSeconds(1.0);
  for (const engine::Vec2& p : {centre(), centre() + engine::Vec2(0, 300), engine::Vec2(20, 20)})
    harness_.tap(p);
  EXPECT_EQ(data_->getTotalTapNum(), taps);
  // None of these taps may count as next either: the step moves only through the button.
  EXPECT_EQ(story->getNextStep(), 1);
  EXPECT_EQ(ended_, 0);
}

TEST_F(StoryTest, AnEmptyOrUnreadableSceneEndsAtTheFirstNext) {
  // The first round loads a valid file with no steps, the second a file that does not exist. Both
  // must behave alike: the story stays open until next is tapped.
  for (bool readable : {true, false}) {
    SCOPED_TRACE(readable);
    ended_ = 0;
    start();
    Story* story = Story::create();
    story->loadFile(readable ? writeFile("empty.plist", std::string(kHeader) + kFooter)
                             : "_no_such_story_%s.plist");
    story->setCallBack([this] { ++ended_; });
    game_->addChild(story, tags::kStoryWindow, tags::kStoryWindow);
    story->start();
    harness_.stepSeconds(1.0);
    // Having no steps must not end the story by itself, or the callback would run during start().
    EXPECT_EQ(ended_, 0);
    tapNode(story->getNextButton());
    EXPECT_EQ(ended_, 1);
  }
  EXPECT_EQ(Story::titleOf("_no_such_story_%s.plist"), Story::kUnknownTitle);
  EXPECT_EQ(Story::titleOf("_help_10_%s.plist"), "Help: Planet Book");
}

// ---- catalogue, unlocking and help pages
// ---------------------------------------------------------

TEST_F(StoryTest, EpisodesUnlockWithTheAreaReachedOnItsBackground) {
  struct Case {
    int bg, areaIndex;
    const char* unlocked;  // null: nothing
  };
  // The area index counts from 0 and the file names from 1, so index 10 unlocks an episode named
  // 11. Some indices have episodes only for certain backgrounds: 25 gives one on background 0 but
  // none on 3. The names for 100 and 600 carry no background number. Index 11 shows that passing a
  // threshold is not enough; the index must match.
  const Case cases[] = {
      {0, 10, "_story_bg_0_11_%s.plist"},
      {5, 10, "_story_bg_5_11_%s.plist"},
      {0, 20, "_story_bg_0_21_%s.plist"},
      {0, 25, "_story_bg_0_26_%s.plist"},
      {3, 25, nullptr},
      {0, 50, "_story_bg_0_51_%s.plist"},
      {13, 50, "_story_bg_13_51_%s.plist"},
      {7, 50, nullptr},
      {2, 100, "_story_101_%s.plist"},
      {9, 600, "_story_601_%s.plist"},
      {0, 700, nullptr},
      {0, 11, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.areaIndex);
    // New state for each case, so haveNewStoryFiles can only report what this one call unlocked.
    // No battle is running that could still hold the old instance.
    DataManager::destroyInstance();
    data_ = DataManager::getInstance();
    data_->checkNewStoryFile(c.bg, c.areaIndex);
    EXPECT_EQ(data_->haveNewStoryFiles(), c.unlocked != nullptr);
    if (c.unlocked) {
      EXPECT_TRUE(data_->isNewStoryFile(c.unlocked));
    }
  }
}

TEST_F(StoryTest, ClearingTheTenthAreaMarksItsEpisodeNewOnceWithTheFirstDate) {
  const char* episode = "_story_bg_0_11_%s.plist";
  data_->setCurrentBgNo(0);
  // Area 9 with stage 9 is the last step before area 10, so clearing this one stage changes the
  // area.
  data_->setArea(9);
  data_->setStage(9);
  data_->setEscape(0);
  start();
  watch({events::kToggleStoryNewBadge});
  const int live = game_->getLiveMobCount();
  // Posts one removal per living monster and at least one, so the stage is cleared even if none
  // has appeared yet: 3 living give 3 events, 0 give 1.
  for (int i = 0; i < (live > 1 ? live : 1); ++i) DataManager::postEvent(events::kRemoveMob);
  // Everything after this depends on the area change, so the test stops here if it did not happen.
  ASSERT_EQ(data_->getArea(), 10);
  EXPECT_TRUE(data_->isNewStoryFile(episode));
  EXPECT_EQ(posted_, std::vector<std::string>{events::kToggleStoryNewBadge});
  const int date = data_->getShowStoryFileDate(episode);
  EXPECT_EQ(date, static_cast<int>(engine::Director::getInstance()->getClock()->now()));

  // Reached again later (after a prestige): the first date stays; once read it stays read.
  harness_.stepSeconds(5.0);
  // The clock has moved on by five seconds, so a date written again would differ from the first.
  data_->checkNewStoryFile(0, 10);
  EXPECT_EQ(data_->getShowStoryFileDate(episode), date);
  // Marking the episode as read takes it off the new list, and reaching the area again must not
  // put it back.
  data_->setShowStoryFile(episode);
  data_->checkNewStoryFile(0, 10);
  EXPECT_FALSE(data_->isNewStoryFile(episode));
  EXPECT_TRUE(data_->isShowStoryFile(episode));
  EXPECT_FALSE(data_->haveNewStoryFiles());
}

TEST_F(StoryTest, AHelpPageShowsOnceAndIsRecordedAsRead) {
  start();
  int closed = 0;
  EXPECT_TRUE(game_->showHelp(rules::kHelpPlanetBook, [&] { ++closed; }));
  auto* story = dynamic_cast<Story*>(game_->getChildByTag(tags::kStoryWindow));
  ASSERT_NE(story, nullptr);
  EXPECT_EQ(story->getTitle(), "Help: Planet Book");
  EXPECT_TRUE(game_->isPaused());
  // Despite its name, this tells whether the page is still to be shown, so it turns false once the
  // page has opened.
  EXPECT_FALSE(data_->isShowHelp(rules::kHelpPlanetBook));
  EXPECT_TRUE(data_->isShowStoryFile("_help_10_%s.plist"));
  EXPECT_FALSE(data_->isNewStoryFile("_help_10_%s.plist"));

  harness_.stepSeconds(1.0);
  tapNode(story->getSkipButton());
  EXPECT_EQ(closed, 1);
  harness_.stepSeconds(1.0);
  // When the page was already shown, showHelp returns false and does not run the callback, so
  // closed stays at 1. A caller must then carry on by itself.
  EXPECT_FALSE(game_->showHelp(rules::kHelpPlanetBook, [&] { ++closed; }));
  EXPECT_EQ(game_->getChildByTag(tags::kStoryWindow), nullptr);
  EXPECT_EQ(closed, 1);
}

TEST_F(StoryTest, ThePrestigeReturnPlaysHelpTwelveFirstAndThePrestigeSceneAfter) {
  // The order of the list matters. Both rounds share the same data_, and the first one records
  // help 12 as read, which lets the second round go on to the prestige scene.
  for (const char* expected : {"_help_12_%s.plist", "_risutora_%s.plist"}) {
    SCOPED_TRACE(expected);
    // Set again before each start, which is where the pending scene is picked up.
    data_->setPrestigeMovie(1);
    start();
    auto* story = dynamic_cast<Story*>(game_->getChildByTag(tags::kStoryWindow));
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->getTitle(), Story::titleOf(expected));
    EXPECT_TRUE(data_->isShowStoryFile(expected));
  }
}

// ---- every script in every language
// --------------------------------------------------------------

TEST_F(StoryTest, EveryStoryAndHelpScriptPlaysToItsEndInEveryLanguage) {
  // A bare scene without a battle is enough here, since a story needs only a running parent.
  engine::Scene* scene = engine::Scene::create();
  harness_.runScene(scene);
  auto* files = engine::Director::getInstance()->getFileUtils();
  for (int language : {0, 5, 8, 9, 19, 20}) {
    data_->setLanguageType(language);
    // The language type alone does not change the texts; load() has to follow it before any script
    // of that language is opened.
    TranslateManager::getInstance()->load();
    const std::string locale = TranslateManager::getInstance()->getLocale();
    for (const std::string& pattern : DataManager::getStoryFileNames()) {
      SCOPED_TRACE(Story::pathOf(pattern));
      // Stops at a missing file, because a story that cannot be loaded would still open, with no
      // steps.
      ASSERT_TRUE(files->isFileExist(Story::pathOf(pattern)));
      int ended = 0;
      auto* story = Story::create();
      story->loadFile(pattern);
      story->setCallBack([&] { ++ended; });
      scene->addChild(story, tags::kStoryWindow, tags::kStoryWindow);
      story->start();
      const int steps = story->getStepCount();
      ASSERT_GT(steps, 0);
      EXPECT_NE(story->getTitle(), "");
      // The waiting time of the next button applies once per story, so one wait covers all the
      // taps that follow.
      harness_.stepSeconds(1.0);
      // The next step index equals the number of steps shown so far. With 3 steps the taps at 1
      // and 2 move on and the tap at 3 ends the story, so the callback count is checked after the
      // loop.
      for (int shown = 1; shown <= steps; ++shown) {
        ASSERT_EQ(story->getNextStep(), shown);
        auto* text =
            engine::testing::findByTags(story, {tags::story::kContent, tags::story::kText});
        EXPECT_NE(labelText(text), "") << "step " << shown;
        // A step may leave out the name and keep the earlier one, so this asks only that some
        // speaker is on screen at every step.
        EXPECT_NE(engine::testing::findByTags(story, {tags::story::kContent, tags::story::kName}),
                  nullptr)
            << "step " << shown;
        tapNode(story->getNextButton());
      }
      EXPECT_EQ(ended, 1);
      // Taken out at once instead of waiting for it to leave, so the next script starts on an
      // empty scene.
      story->removeFromParent();
    }
  }
}

}  // namespace
}  // namespace panel_test
