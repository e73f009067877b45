// The transit scene that re-enters the battle on a new background.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "game/app/change_bg.h"
#include "tests/app/app_fixture.h"

namespace apptest {
namespace {

std::string bgBase(int no) {
  return "images/bg_" + std::to_string(no);
}

class ChangeBgTest : public AppTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    DataManager::getInstance()->setTutorialState(kTutorialDone);
    quietBattle();
  }
};

TEST_P(ChangeBgTest, UnloadsEveryBackgroundAndEntersANewBattle) {
  const int next = GetParam();
  startHost(true);
  auto* frames = engine::SpriteFrameCache::getInstance();
  auto* textures = engine::TextureCache::getInstance();
  auto* data = DataManager::getInstance();
  data->setCurrentBgNo(3);
  data->setShowAreaCutinFlg(false);
  harness_.runScene(Game::scene());
  Game* before = runningLayer<Game>();
  ASSERT_NE(before, nullptr);
  // Every background of earlier areas is still in memory.
  std::vector<std::shared_ptr<engine::Texture>> sheets;
  for (int i = 0; i < ChangeBg::kBackgroundCount; ++i) {
    ASSERT_TRUE(frames->addSpriteFramesWithFile(bgBase(i) + ".plist", bgBase(i) + ".png"));
    sheets.push_back(textures->getTextureForKey(bgBase(i) + ".png"));
    ASSERT_NE(sheets.back(), nullptr);
  }

  harness_.runScene(ChangeBg::scene(next));
  harness_.stepFrames(1);

  EXPECT_EQ(data->getCurrentBgNo(), next);
  EXPECT_TRUE(data->getShowAreaCutinFlg());
  Game* after = runningLayer<Game>();
  ASSERT_NE(after, nullptr);
  EXPECT_NE(after, before);
  for (int i = 0; i < ChangeBg::kBackgroundCount; ++i) {
    SCOPED_TRACE(i);
    // The new battle loads its own background again, from a fresh sheet.
    const bool current = i == next;
    EXPECT_EQ(frames->isSpriteFramesWithFileLoaded(bgBase(i) + ".plist"), current);
    auto sheet = textures->getTextureForKey(bgBase(i) + ".png");
    if (current) {
      EXPECT_NE(sheet, nullptr);
      EXPECT_NE(sheet, sheets[i]);
    } else {
      EXPECT_EQ(sheet, nullptr);
    }
  }
}

// The same background, a later one and the tutorial's background 0.
INSTANTIATE_TEST_SUITE_P(Backgrounds, ChangeBgTest, ::testing::Values(3, 7, 0, 13));

}  // namespace
}  // namespace apptest
