// Background layers: the overlays by layer number, the fever backdrop and the colour filter.
#include <gtest/gtest.h>

#include "engine/scene/sprite.h"
#include "engine/scene/sprite_frame_cache.h"
#include "tests/battle/game_fixture.h"

namespace battle_test {
namespace {

// Walks one battle through a table of layer numbers and checks the ground node's children after
// each switch. Since the battle is kept between cases, leftovers show up too: going from layer 7
// to 8 must remove all eight overlays.
class GameBg : public GameTest {
 protected:
  engine::Sprite* ground() const {
    return dynamic_cast<engine::Sprite*>(game_->getMainLayer()->getChildByTag(tags::kGround));
  }
  // False as well when the frame is not in the cache, so a missing atlas fails the check and does
  // not crash it.
  bool showsFrame(const std::string& name) const {
    auto* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    return frame && ground()->isFrameDisplayed(frame);
  }
};

TEST_F(GameBg, EachLayerNumberShowsItsOverlaysAndGround) {
  start(0.0);
  const std::string bg = "bg_" + std::to_string(data_->getCurrentBgNo());
  struct Case {
    int layer;
    // Layer 3 gives tags 12 to 15, so 4 overlays; layer 7 gives 8 to 15, so 8.
    int overlays;  // tags 15 - k for k = layer .. 0
    bool fever, filter;
    const char* groundFrame;  // after "bg_<current>"
  };
  const Case cases[] = {
      {0, 1, false, true, "_base_g.png"},  {3, 4, false, true, "_base_g.png"},
      {7, 8, false, true, "_base_g.png"},  {8, 0, false, false, "_base.png"},
      {9, 0, false, true, "_base_g.png"},  {10, 0, true, true, nullptr},
      {12, 0, false, true, "_base_g.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layer);
    game_->showBg(c.layer);
    EXPECT_EQ(game_->getShownBgLayerNo(), c.layer);
    int overlays = 0;
    for (int tag = 8; tag <= 15; ++tag) overlays += ground()->getChildByTag(tag) != nullptr;
    EXPECT_EQ(overlays, c.overlays);
    // The count above and these tags together rule out both a gap and a stray overlay.
    for (int k = 0; k < c.overlays; ++k) EXPECT_NE(ground()->getChildByTag(15 - k), nullptr);
    EXPECT_EQ(ground()->getChildByTag(4) != nullptr, c.fever);
    EXPECT_EQ(ground()->getChildByTag(6) != nullptr, c.fever);
    ASSERT_NE(ground()->getChildByTag(7), nullptr);
    EXPECT_EQ(ground()->getChildByTag(7)->isVisible(), c.filter);
    if (c.groundFrame) {
      EXPECT_TRUE(showsFrame(bg + c.groundFrame));
    }
  }
  // The same layer again changes nothing.
  game_->showBg(10);
  // The table ended on layer 12, so the backdrop has just been built anew. Finding the same node
  // after the second call shows it was not rebuilt.
  auto* glow = ground()->getChildByTag(6);
  ASSERT_NE(glow, nullptr);
  game_->showBg(10);
  EXPECT_EQ(ground()->getChildByTag(6), glow);
}

}  // namespace
}  // namespace battle_test
