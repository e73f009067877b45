// The story book and the planet book, opened as their buttons open them and used by taps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/director.h"
#include "engine/render/texture.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "game/battle/game.h"
#include "game/panels/story/story.h"
#include "game/panels/story/story_list.h"
#include "game/panels/windows/planet_book.h"
#include "game/state/event_names.h"
#include "game/state/rule_book.h"
#include "tests/panels/panel_tap_fixture.h"

namespace panel_test {
namespace {

using engine::testing::labelText;

// The texts on a row, in the order they were added (title, date).
std::vector<std::string> rowTexts(StoryList* list, int index) {
  std::vector<std::string> texts;
  engine::Node* row = list->getRow(index);
  if (!row) return texts;
  // The texts are not children of the row button but siblings added after it, so the walk goes
  // over the parent's children and starts collecting once it has passed the button.
  const auto& siblings = row->getParent()->getChildren();
  bool after = false;
  for (engine::Node* n : siblings) {
    if (n == row) {
      after = true;
      continue;
    }
    if (!after) continue;
    if (n->getTag() >= 100) break;  // the next row
    // Siblings that are not labels are skipped, so a badge sprite would not count as a text.
    if (auto* label = dynamic_cast<engine::Label*>(n)) texts.push_back(label->getString());
  }
  return texts;
}

using StoryBookTest = PanelTest;

// Three states are set up: one entry never unlocked, one marked new and then shown, and one only
// marked new. The first row stays in the unknown state because nothing here unlocks its file.
TEST_F(StoryBookTest, LockedEntriesAreHiddenAndUnlockedOnesShowTitleAndDate) {
  data_->setNewStoryFile("_tutorial_01_%s.plist");
  data_->setShowStoryFile("_tutorial_01_%s.plist");
  data_->setNewStoryFile("_story_bg_0_11_%s.plist");
  start();
  StoryList* list = StoryList::open(game_);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(game_->getChildByTag(tags::kModalWindow), list);
  EXPECT_EQ(StoryList::open(game_), nullptr) << "one window at a time";

  const auto& names = DataManager::getStoryFileNames();
  // The key of a file is its index in getStoryFileNames, which is also its row index. That is why
  // the same number picks both the row and the name below.
  const int read = data_->getStoryFileKey("_tutorial_01_%s.plist");
  const int fresh = data_->getStoryFileKey("_story_bg_0_11_%s.plist");
  EXPECT_EQ(rowTexts(list, 0), (std::vector<std::string>{Story::kUnknownTitle, "--/--/--"}));
  EXPECT_FALSE(dynamic_cast<engine::ui::Button*>(list->getRow(0))->isEnabled());
  EXPECT_EQ(rowTexts(list, read),
            (std::vector<std::string>{Story::titleOf(names[read]), "01-01-2026"}));
  EXPECT_TRUE(dynamic_cast<engine::ui::Button*>(list->getRow(read))->isEnabled());
  // The new one carries the blinking badge after its texts.
  std::vector<std::string> freshTexts = rowTexts(list, fresh);
  ASSERT_EQ(freshTexts.size(), 2u);
  EXPECT_EQ(freshTexts[0], "Rose Planet: First Steps");
  EXPECT_NE(list->getRow(fresh + 1), nullptr);
  // Row indices run from 0, so the number of names is one past the last row and must give null.
  EXPECT_EQ(list->getRow(static_cast<int>(names.size())), nullptr);
}

TEST_F(StoryBookTest, AnEntryPlaysFromTheBookAndTheBookComesBackOnTheBattleLayer) {
  const char* pattern = "_tutorial_00_%s.plist";
  data_->setNewStoryFile(pattern);
  start();
  // Watching begins after start(), so posted_ is compared with what opening the book and reading
  // the entry post, not with the battle's own setup.
  watch({events::kToggleStoryNewBadge, events::kTogglePlayerNewBadge});
  StoryList* list = StoryList::open(game_);
  harness_.stepSeconds(0.5);
  tapNode(list->getRow(0));
  tapNode(list->getRow(0));  // a second tap while it closes plays nothing more

  auto* story = dynamic_cast<Story*>(game_->getChildByTag(tags::kStoryWindow));
  ASSERT_NE(story, nullptr);
  EXPECT_EQ(story->getTitle(), Story::titleOf(pattern));
  // The first step is already on screen when the story starts; this number is the index of the
  // step that the next button would play.
  EXPECT_EQ(story->getNextStep(), 1);
  EXPECT_FALSE(data_->isNewStoryFile(pattern));
  EXPECT_TRUE(data_->isShowStoryFile(pattern));
  EXPECT_EQ(posted_, (std::vector<std::string>{events::kToggleStoryNewBadge,
                                               events::kTogglePlayerNewBadge}));
  // Looking up a tag returns a single node, so a second story under the same tag would go
  // unnoticed. Counting the children by type catches it.
  int stories = 0;
  for (auto* child : game_->getChildren()) stories += dynamic_cast<Story*>(child) ? 1 : 0;
  EXPECT_EQ(stories, 1);

  harness_.stepSeconds(1.0);
  EXPECT_EQ(game_->getChildByTag(tags::kModalWindow), nullptr) << "the book closed";
  // Ending the story is what brings the book back. The pointer is used here while the story is
  // still open and not again after the wait.
  tapNode(story->getSkipButton());
  harness_.stepSeconds(1.0);
  auto* again = dynamic_cast<StoryList*>(game_->getChildByTag(tags::kModalWindow));
  ASSERT_NE(again, nullptr) << "the book reopens on the battle layer";

  // So the back key closes it like any window instead of ending the game.
  int ends = 0;
  Voxmanager::getInstance()->setEndHandler([&ends] { ++ends; });
  Voxmanager::getInstance()->quitDirectly = true;
  harness_.pressBack();
  harness_.stepSeconds(0.5);
  EXPECT_EQ(game_->getChildByTag(tags::kModalWindow), nullptr);
  EXPECT_EQ(ends, 0);
}

// ---- planet book
// ---------------------------------------------------------------------------------

class PlanetBookTest : public PanelTest {
 protected:
  // Starts a battle only when none is running, so a test can prepare data_ first and open the book
  // on a battle that was built from that state. The result is passed on unchecked, and the short
  // wait lets the opening finish before any tap.
  PlanetBook* openBook() {
    if (!game_) start();
    auto* book = PlanetBook::open(game_);
    harness_.stepSeconds(0.3);
    return book;
  }
  static engine::ui::Button* planet(PlanetBook* book, int i) {
    return dynamic_cast<engine::ui::Button*>(book->getPlanetButton(i));
  }
};

TEST_F(PlanetBookTest, PlanetIOpensAfterIPrestigesAndOffersTravelAwayFromTheCurrentOne) {
  for (int prestiges : {0, 1, 3}) {
    SCOPED_TRACE(prestiges);
    freshState();
    data_->setShowHelp(rules::kHelpPlanetBook);
    for (int i = 0; i < prestiges; ++i) data_->prestige();
    data_->setPrestigeMovie(0);
    data_->setPrestigeArmor(0);  // no new-armour window over the book
    data_->setCurrentBgNo(0);
    PlanetBook* book = openBook();
    ASSERT_NE(book, nullptr);
    for (int i = 0; i < PlanetBook::kPlanetCount; ++i) {
      SCOPED_TRACE(i);
      auto* button = planet(book, i);
      ASSERT_NE(button, nullptr);
      const bool unlocked = i <= prestiges;
      EXPECT_EQ(button->isEnabled(), unlocked && i != 0);
      EXPECT_EQ(button->getColor() == engine::Color3B(50, 50, 50), !unlocked);
    }
  }
}

TEST_F(PlanetBookTest, TheTotalsCountTheCharactersFoundOnEveryPlanet) {
  data_->setShowHelp(rules::kHelpPlanetBook);
  data_->openHiddenChara(0, 1);
  data_->openHiddenChara(13, 4);  // on a planet still locked: found all the same
  PlanetBook* book = openBook();
  // Two of 70 is 2.86 percent and is shown as 2, so the percentage is cut off, not rounded.
  EXPECT_EQ(book->getTotalsText(), "Complete:2/70(2%)");
  book->close();
  harness_.stepSeconds(0.5);
  // This opens the two characters found earlier once more. The total still ends at 70, so a
  // repeated find counts once.
  for (int p = 0; p < PlanetBook::kPlanetCount; ++p)
    for (int k = 0; k < PlanetBook::kCharasPerPlanet; ++k) data_->openHiddenChara(p, k);
  book = openBook();
  EXPECT_EQ(book->getTotalsText(), "Complete:70/70(100%)");
  EXPECT_GT(book->getSprite("bg_3_obj_2.png")->getContentSize().width, 0);
  // An unknown frame name gives a sprite of zero width, not null, so the result can be used
  // without a check.
  EXPECT_EQ(book->getSprite("no_such_frame.png")->getContentSize().width, 0);
}

TEST_F(PlanetBookTest, TravellingToAnUnlockedPlanetRebuildsTheBattleThere) {
  data_->setShowHelp(rules::kHelpPlanetBook);
  // Two prestiges unlock planets 0 to 2, so planet 2 is the furthest one that can be reached here.
  data_->prestige();
  data_->prestige();
  data_->setPrestigeMovie(0);
  data_->setPrestigeArmor(0);  // no new-armour window over the book
  data_->setCurrentBgNo(0);
  PlanetBook* book = openBook();
  tapNode(planet(book, 2));
  harness_.stepSeconds(3.0);
  Game* battle = nullptr;
  // Travelling replaces the battle, so game_ still holds the old address. The new one is found by
  // type among the children of the running scene, and the old pointer is only compared, not
  // followed.
  for (auto* child : engine::Director::getInstance()->getRunningScene()->getChildren())
    if (auto* g = dynamic_cast<Game*>(child)) battle = g;
  ASSERT_NE(battle, nullptr);
  EXPECT_NE(battle, game_);
  EXPECT_EQ(data_->getCurrentBgNo(), 2);
  // The new battle's ground is the second planet's picture.
  auto* ground = dynamic_cast<engine::Sprite*>(
      engine::testing::findByTags(battle, {tags::kCameraLayer, tags::kMainLayer, tags::kGround}));
  ASSERT_NE(ground, nullptr);
  ASSERT_NE(ground->getTexture(), nullptr);
  EXPECT_NE(ground->getTexture()->getName().find("bg_2"), std::string::npos)
      << ground->getTexture()->getName();
  // Hands the new battle to the fixture, whose pointer would otherwise keep naming the replaced
  // one.
  game_ = battle;
}

// Unlike the other planet book tests, this one leaves the help page unmarked, so opening the book
// also starts the help story.
TEST_F(PlanetBookTest, TheFirstOpeningAlsoShowsItsHelpPage) {
  PlanetBook* book = openBook();
  ASSERT_NE(book, nullptr);
  auto* story = dynamic_cast<Story*>(game_->getChildByTag(tags::kStoryWindow));
  ASSERT_NE(story, nullptr);
  EXPECT_EQ(story->getTitle(), Story::titleOf("_help_10_%s.plist"));
  // The story sits over the book and takes the taps meant for it.
  harness_.stepSeconds(1.0);
  tapNode(story->getNextButton());
  // The step moved from 1 to 2, which shows that the tap reached the story and not the book
  // beneath.
  EXPECT_EQ(story->getNextStep(), 2);
  tapNode(story->getSkipButton());
  harness_.stepSeconds(1.0);
  EXPECT_EQ(game_->getChildByTag(tags::kModalWindow), book) << "the book stays open under it";
  book->close();
  harness_.stepSeconds(0.5);
  openBook();
  EXPECT_EQ(game_->getChildByTag(tags::kStoryWindow), nullptr) << "only the first time";
}

}  // namespace
}  // namespace panel_test
