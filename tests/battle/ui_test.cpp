// The header's figures fit where they are drawn: up to the widest a figure can be, each ends
// inside its plate (crystals inside the screen) and short of the next icon.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/platform/director.h"
#include "game/battle/ui.h"
#include "game/state/utils.h"
#include "tests/battle/game_fixture.h"
#include "tests/battle/screen_boxes.h"

namespace battle_test {
namespace {

class HeaderFit : public GameTest {
 protected:
  engine::Rect boxOf(int tag) const {
    engine::Node* node = game_->getHeader()->getChildByTag(tag);
    EXPECT_NE(node, nullptr) << "header child " << tag;
    return node ? screenBox(node) : engine::Rect();
  }
};

TEST_F(HeaderFit, EveryFigureEndsInsideItsPlateUpToTheWidest) {
  struct Case {
    const char* coins;  // decimal
    int count;          // diamonds, crystal seeds and crystals
    const char* shownCoins;
    bool fullSize;  // drawn at the header's usual size
  };
  const Case cases[] = {
      {"12", 7, "12", true},
      {"123450000", 1234, "123.45M", false},
      {"999990000000000000", 999999, "999.99AA", false},
      {"", INT_MAX, "999.99WWW", false},  // the widest suffix
  };
  const float right = engine::Director::getInstance()->getVisibleOrigin().x +
                      engine::Director::getInstance()->getVisibleSize().width;
  ASSERT_NE(start(0.2), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shownCoins);
    const BigInt coins(*c.coins ? std::string(c.coins) : std::string(162, '9'));
    data_->addCoin(coins - data_->getCoin());
    data_->setDiamond(c.count);
    data_->setCrystalSeed(c.count);
    data_->setCrystal(c.count);
    harness_.stepFrames(1);
    ASSERT_EQ(data_->getFormatCoin(), c.shownCoins);
    struct Slot {
      int value, plate, nextIcon;  // -1: none
    };
    const Slot slots[] = {{UI::kCoinValue, UI::kCoinPlate, UI::kDiamondIcon},
                          {UI::kDiamondValue, UI::kDiamondPlate, UI::kSeedIcon},
                          {UI::kSeedValue, UI::kSeedPlate, UI::kCrystalIcon},
                          {UI::kCrystalValue, -1, -1}};
    for (const Slot& s : slots) {
      SCOPED_TRACE(s.value);
      const engine::Rect value = boxOf(s.value);
      const float end = s.plate >= 0 ? boxOf(s.plate).getMaxX() : right;
      EXPECT_LE(value.getMaxX(), end - 4) << "the figure runs past its plate";
      if (s.nextIcon >= 0) {
        EXPECT_LT(value.getMaxX(), boxOf(s.nextIcon).getMinX());
      }
    }
    const float coinScale = game_->getHeader()->getChildByTag(UI::kCoinValue)->getScaleX();
    if (c.fullSize) {
      EXPECT_FLOAT_EQ(coinScale, 0.8f) << "a short figure is not shrunk";
    }
    EXPECT_GE(coinScale, 0.45f) << "too small to read";
  }
}

}  // namespace
}  // namespace battle_test
