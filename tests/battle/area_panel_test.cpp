// The area panel as drawn: at the boss stage the time, the area number and the escape button
// must each be seen, none hidden under another.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/director.h"
#include "engine/testing/pixels.h"
#include "tests/battle/game_fixture.h"

namespace battle_test {
namespace {

using engine::testing::drawFrame;
using engine::testing::Image;

class AreaPanelDrawn : public GameTest {
 protected:
  // The node's box on screen, in design pixels.
  static engine::Rect screenBox(engine::Node* node) {
    engine::Node* parent = node->getParent();
    engine::Rect box = node->getBoundingBox();
    engine::Vec2 a = parent->convertToWorldSpace(box.origin);
    engine::Vec2 b = parent->convertToWorldSpace(
        engine::Vec2(box.origin.x + box.size.width, box.origin.y + box.size.height));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                        std::abs(b.y - a.y));
  }

  // Pixels of `node`'s box that change when the node is hidden: what of it the player sees.
  static int seenPixels(engine::Node* node) {
    const engine::Rect box = screenBox(node);
    Image shown = drawFrame();
    node->setVisible(false);
    Image hidden = drawFrame();
    node->setVisible(true);
    int seen = 0;
    for (int y = int(box.getMinY()); y < int(box.getMaxY()); ++y)
      for (int x = int(box.getMinX()); x < int(box.getMaxX()); ++x) {
        engine::testing::Pixel p = shown.at(x, y), q = hidden.at(x, y);
        seen += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60;
      }
    return seen;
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
  engine::Node* escape = panelChild(tags::kEscapeMenu);
  ASSERT_NE(time, nullptr);
  ASSERT_NE(area, nullptr);
  ASSERT_NE(escape, nullptr);
  engine::Node* button = escape->getChildByTag(0);
  if (!button && !escape->getChildren().empty()) button = escape->getChildren().front();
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

}  // namespace
}  // namespace battle_test
