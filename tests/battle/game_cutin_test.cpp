// The area cut-in as drawn: in every language, neither a planet's name nor the area-clear text
// runs across the planet's icon or past the title picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/state/translate_manager.h"
#include "tests/battle/game_fixture.h"
#include "tests/battle/screen_boxes.h"

namespace battle_test {
namespace {

class AreaCutinDrawn : public GameTest {
 protected:
  void TearDown() override {
    // The translations are process-wide: the next tests read English again.
    data_->setLanguageType(0);
    TranslateManager::getInstance()->load();
    GameTest::TearDown();
  }
};

TEST_F(AreaCutinDrawn, TheNameStaysOffTheIconAndOnTheTitleInEveryLanguage) {
  ASSERT_NE(start(1.0), nullptr);
  constexpr int kPlanets = 14;
  for (int language : {0, 5, 8, 9, 19, 20}) {
    data_->setLanguageType(language);
    TranslateManager::getInstance()->load();
    SCOPED_TRACE(TranslateManager::getInstance()->getLocale());
    for (int bg = 0; bg <= kPlanets; ++bg) {
      // bg == kPlanets: the area-clear text on the first planet's title.
      SCOPED_TRACE(bg);
      data_->setCurrentBgNo(bg % kPlanets);
      if (bg < kPlanets) {
        game_->areaCutin();
      } else {
        data_->setArea(990);
        game_->areaClearCutin();
      }
      data_->setCurrentBgNo(0);   // the battle's own planet, whose atlas is loaded
      harness_.stepSeconds(1.0);  // both have arrived and stay a while
      engine::Node* title = game_->getChildByTag(tags::kAreaCutinPicture);
      engine::Node* name = game_->getChildByTag(tags::kAreaCutinName);
      ASSERT_NE(title, nullptr);
      ASSERT_NE(name, nullptr);
      ASSERT_EQ(title->getChildren().size(), 1u);
      engine::Node* icon = title->getChildren().front();
      engine::Rect ink;
      ASSERT_GT(seenPixels(name, &ink), 50) << "the name draws nothing";
      const engine::Rect iconBox = screenBox(icon), titleBox = screenBox(title);
      EXPECT_FALSE(ink.intersectsRect(iconBox))
          << "name from x " << ink.getMinX() << ", icon to x " << iconBox.getMaxX();
      EXPECT_LE(ink.getMaxX(), titleBox.getMaxX() - 10) << "the name runs off the title";
      EXPECT_GE(ink.getMaxY(), titleBox.getMinY());
      EXPECT_LE(ink.getMaxY(), titleBox.getMaxY() - 10) << "the name runs over the title's top";
      game_->removeChildByTag(tags::kAreaCutinPicture);
      game_->removeChildByTag(tags::kAreaCutinName);
      game_->removeChildByTag(tags::kCutinDimmer);
    }
  }
}

}  // namespace
}  // namespace battle_test
