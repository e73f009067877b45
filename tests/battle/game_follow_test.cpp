// The camera follow: the field moves on x only, within the world's bounds.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/battle/custom_follow.h"
#include "tests/battle/game_fixture.h"

namespace battle_test {
namespace {

class GameFollow : public GameTest {};

TEST_F(GameFollow, TheLayerCentresTheHeroWithinTheWorldBounds) {
  // Design width 640, world 808 wide: the layer's x runs from 640 - 724 = -84 to 84.
  auto* hero = engine::Node::create();
  const engine::Rect world((640 - 808) / 2.0f, 0, 808, 1024);
  auto* follow = CustomFollow::create(hero, world);
  EXPECT_FLOAT_EQ(follow->getLeftBoundary(), -84.0f);
  EXPECT_FLOAT_EQ(follow->getRightBoundary(), 84.0f);
  struct Case {
    float heroX, layerX;
  };
  for (const Case& c : {Case{320, 0}, Case{350, -30}, Case{1000, -84}, Case{-500, 84}}) {
    SCOPED_TRACE(c.heroX);
    EXPECT_FLOAT_EQ(follow->layerX(c.heroX), c.layerX);
  }
  // A world narrower than the screen collapses both bounds to their mean.
  auto* narrow = CustomFollow::create(hero, engine::Rect(100, 0, 300, 1024));
  EXPECT_FLOAT_EQ(narrow->getLeftBoundary(), narrow->getRightBoundary());
  EXPECT_FLOAT_EQ(narrow->layerX(0), narrow->getLeftBoundary());
}

TEST_F(GameFollow, TheFieldFollowsTheHeroSidewaysAndNeverVertically) {
  start(1.5);
  auto* main = game_->getMainLayer();
  auto* hero = main->getChildByTag(tags::kPlayer);
  ASSERT_NE(hero, nullptr);
  for (int i = 0; i < 6; ++i) {
    harness_.tap(centre() + engine::Vec2(200, 150));
    harness_.stepSeconds(0.3);
  }
  EXPECT_FLOAT_EQ(main->getPositionY(), 0.0f);
  const float expected = std::clamp(320.0f - hero->getPositionX(), -84.0f, 84.0f);
  EXPECT_NEAR(main->getPositionX(), expected, 20.0f);
}

}  // namespace
}  // namespace battle_test
