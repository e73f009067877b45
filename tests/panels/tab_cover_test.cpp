// The footer tabs cover the field's lower part: nothing of the battle beneath shows through a
// tab's panel, however little the tab holds (an empty relic list, the settings' few switches).
#include <gtest/gtest.h>

#include "engine/platform/director.h"
#include "engine/testing/pixels.h"
#include "game/battle/footer_tabs.h"
#include "tests/panels/panel_tap_fixture.h"

namespace panel_test {
namespace {

using TabCoverTest = PanelTest;

TEST_F(TabCoverTest, NothingOfTheBattleShowsThroughAnOpenTab) {
  for (int tab : {kTabHero, kTabMercenary, kTabRelic, kTabShop, kTabSetting}) {
    SCOPED_TRACE(tab);
    start();
    game_->toggleTab(tab);
    harness_.stepSeconds(0.5);
    auto* panel = game_->getChildByTag(kFooterTabs[tab].panelTag);
    ASSERT_NE(panel, nullptr);
    const engine::testing::Image before = engine::testing::drawFrame();
    ASSERT_FALSE(before.empty());
    // Hide everything drawn before the panel; what is drawn over it stays as it was.
    const int panelZ = panel->getLocalZOrder();
    for (auto* child : game_->getChildren())
      if (child->getLocalZOrder() < panelZ) child->setVisible(false);
    for (auto* child : game_->getParent()->getChildren())
      if (child != game_) child->setVisible(false);
    const engine::testing::Image after = engine::testing::drawFrame();
    auto* director = engine::Director::getInstance();
    const engine::Vec2 o = director->getVisibleOrigin();
    const engine::Size v = director->getVisibleSize();
    // Every tab's panel: 581 x 653, its centre 200 below the screen's.
    const int x0 = static_cast<int>(o.x + v.width / 2 - 290), x1 = x0 + 580;
    const int y0 = static_cast<int>(o.y + v.height / 2 - 200 - 326), y1 = y0 + 652;
    int differing = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const engine::testing::Pixel p = before.at(x, y);
        if (!after.at(x, y).near(p.r, p.g, p.b, 2)) ++differing;
      }
    EXPECT_EQ(differing, 0);
  }
}

}  // namespace
}  // namespace panel_test
