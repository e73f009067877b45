// Splash, then the loading scene: atlases, sounds, the bar, the label, the movie wait, the start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/audio_engine.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/user_default.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"
#include "korvel/build_config.h"
#include "tests/app/app_fixture.h"

namespace apptest {
namespace {

namespace fs = std::filesystem;

// Takes the app from launch through the splash and the loading scene into the battle, checking
// times, bar, label, sounds and missing files. Calling enterLoading() comes first, because it
// marks the moment the loading layer appears; recordLoading() then samples once per frame until
// that layer is gone, and firstSeen() searches the samples for when a step was reached. The step
// count rises to 10 with the atlases and stands at 20 when the bar is full. Time tolerances are
// mostly given in frames, since scenes advance only on frames.
constexpr double kFrame = 1.0 / 60.0;

// One frame of the loading scene as the player would see it.
struct Sample {
  double time;  // since the loading scene started
  // A step is worth 5 % of the bar: 10 stands for 50 % and 20 for 100 %.
  int stepCount;
  float bar;
};

class LoadingTest : public AppTest {
 protected:
  // Launches, lets the splash go and returns the loading layer (null on failure).
  Loading* enterLoading() {
    launch();
    harness_.stepFrames(1);
    // Null here, like null at the end, makes the caller's assertion fail at once instead of
    // waiting for a scene that will not come.
    if (runningLayer<Splash>() == nullptr) return nullptr;
    runUntil<Loading>(2.0);
    // runUntil() stops at the first frame that shows the loading layer, so this is the scene's
    // start to within a frame.
    loadingStart_ = now();
    return runningLayer<Loading>();
  }

  float barPercent() {
    auto* layer = runningLayer<Loading>();
    auto* bar =
        layer ? dynamic_cast<engine::ProgressTimer*>(layer->getChildByName("timer")) : nullptr;
    // -1 lies outside the 0 to 100 range, so a missing bar cannot pass for an empty one.
    return bar ? bar->getPercentage() : -1.0f;
  }

  // Frames of the loading scene until the battle replaces it (or `limit` seconds).
  std::vector<Sample> recordLoading(double limit = 8.0) {
    std::vector<Sample> samples;
    // The loop ends as soon as the layer is gone, so after it now() is the time the battle was
    // first seen; the bar test relies on that.
    while (now() - loadingStart_ < limit) {
      auto* layer = runningLayer<Loading>();
      if (!layer) break;
      // Sampled before the step, so the first entry shows the scene at time 0.
      samples.push_back({now() - loadingStart_, layer->getStepCount(), barPercent()});
      harness_.stepFrames(1);
    }
    return samples;
  }

  // The time the step count first reached `stepCount` (the movie wait may jump past it).
  static double firstSeen(const std::vector<Sample>& samples, int stepCount) {
    // Samples are in time order, so the first match is the earliest. A step never reached gives
    // -1, which fails the time checks.
    for (const Sample& s : samples)
      if (s.stepCount >= stepCount) return s.time;
    return -1;
  }

  double loadingStart_ = 0;
};

TEST_F(LoadingTest, SplashGivesWayToLoadingAfterOneAndAHalfSeconds) {
  startHost();
  launch();
  Splash* splash = runningLayer<Splash>();
  ASSERT_NE(splash, nullptr);
  // The one picture, centred on the visible area.
  ASSERT_EQ(splash->getChildren().size(), 1u);
  auto* director = engine::Director::getInstance();
  const engine::Size size = director->getVisibleSize();
  const engine::Vec2 origin = director->getVisibleOrigin();
  EXPECT_EQ(splash->getChildren().front()->getPosition(),
            engine::Vec2(origin.x + size.width / 2, origin.y + size.height / 2));
  harness_.stepSeconds(1.4);
  EXPECT_EQ(runningLayer<Splash>(), splash);
  auto* textures = engine::TextureCache::getInstance();
  EXPECT_NE(textures->getTextureForKey("portrait.png"), nullptr);
  const double left = runUntil<Loading>(1.0);
  ASSERT_NE(runningLayer<Loading>(), nullptr);
  EXPECT_NEAR(left, 1.5, 2 * kFrame);
  EXPECT_EQ(textures->getTextureForKey("portrait.png"), nullptr) << "shown once, not kept";
}

struct BarCase {
  const char* name;
  bool offline;
  double full;  // when the bar's target reaches 100 %
};

class LoadingBarTest : public LoadingTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(LoadingBarTest, FillsPerAtlasThenAfterTheMovieWaitOrAtOnceOffline) {
  const BarCase& c = GetParam();
  startHost(c.offline);
  ASSERT_NE(enterLoading(), nullptr);
  const std::vector<Sample> samples = recordLoading();
  ASSERT_FALSE(samples.empty());

  // One atlas every 0.3 s; just before the next atlas the bar shows 5 % per atlas so far.
  for (int step = 1; step <= 10; ++step) {
    SCOPED_TRACE(step);
    const double at = firstSeen(samples, step);
    // Each 0.3 s wait can end up to a frame late and the delays add up, so the allowance grows
    // with the step: one frame at step 1, ten frames (about 0.17 s) at step 10.
    EXPECT_NEAR(at, 0.3 * step, step * kFrame + 1e-6);
  }
  for (int step = 1; step < 10; ++step) {
    const double next = firstSeen(samples, step + 1);
    for (const Sample& s : samples) {
      // Picks the last sample before the next atlas, when the bar has had time to catch up with
      // its target. At step 3 it should read 15, give or take 0.6.
      if (s.stepCount == step && s.time + kFrame >= next) {
        EXPECT_NEAR(s.bar, 5.0f * step, 0.6f) << "step " << step;
      }
    }
  }
  // The bar rests at 50 % after the last atlas while the movie wait runs.
  if (!c.offline) {
    // Checked with the network only: offline the steps go from 10 to 20 without the wait, so the
    // bar need not rest at 50.
    bool sawHalf = false;
    for (const Sample& s : samples)
      if (s.stepCount == 10 && std::abs(s.bar - 50.0f) < 0.01f) sawHalf = true;
    EXPECT_TRUE(sawHalf);
  }
  const double full = firstSeen(samples, 20);
  // Ten atlas steps may each run a frame late, plus one frame for the final jump. The target is
  // 3.0 s offline and 3.5 s with the movie wait.
  EXPECT_NEAR(full, c.full, 11 * kFrame);
  EXPECT_FLOAT_EQ(samples.back().bar, 100.0f);
  // The battle 0.5 s after the bar is full.
  EXPECT_EQ(runningLayer<Loading>(), nullptr);
  EXPECT_NE(runningLayer<Game>(), nullptr);
  EXPECT_NEAR(now() - loadingStart_, full + 0.5, 2 * kFrame);
}

INSTANTIATE_TEST_SUITE_P(Network, LoadingBarTest,
                         ::testing::Values(BarCase{"network", false, 3.0 + 0.5},
                                           BarCase{"offline", true, 3.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadingTest, BattleIsScheduledOnceEvenIfProgressRunsAgainAtFull) {
  startHost(true);
  Loading* loading = enterLoading();
  ASSERT_NE(loading, nullptr);
  while (runningLayer<Loading>() && !loading->isStarted()) harness_.stepFrames(1);
  ASSERT_TRUE(loading->isStarted());
  const double full = now();
  // Half of the 0.5 s pause before the battle. If the call below scheduled the start anew, the
  // battle would come 0.75 s after the bar filled, far outside the two-frame allowance.
  harness_.stepSeconds(0.25);
  ASSERT_EQ(runningLayer<Loading>(), loading);
  loading->progress();  // at 100 % again: must not push the start back
  runUntil<Game>(2.0);
  Game* game = runningLayer<Game>();
  ASSERT_NE(game, nullptr);
  EXPECT_NEAR(now() - full, 0.5, 2 * kFrame);
  // And no second battle replaces the first.
  harness_.stepSeconds(1.0);
  EXPECT_EQ(runningLayer<Game>(), game);
}

class AtlasReadinessTest : public LoadingTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AtlasReadinessTest, InAWindowTheBattlesAtlasesAreReadyBeforeItTheOthersWaitForTheirDraw) {
  const bool window = GetParam();
  auto* director = engine::Director::getInstance();
  director->setHeadless(!window);
  startHost(true);
  Loading* loading = enterLoading();
  ASSERT_NE(loading, nullptr);
  while (runningLayer<Loading>() && !loading->isStarted()) harness_.stepFrames(1);
  ASSERT_TRUE(loading->isStarted());
  struct Case {
    const char* atlas;
    bool battleShowsIt;
  };
  const Case cases[] = {{"images/main.png", true},
                        {"images/main_hq.png", true},
                        {"images/image_en.png", true},
                        {"images/hero.png", true},
                        {"images/friend.png", true},
                        {"images/story.png", false},
                        {"images/hidden.png", false},
                        {"images/hero_avatar.png", false},
                        {"images/friend_avatar_0.png", false},
                        {"images/friend_avatar_1.png", false}};
  auto* textures = engine::TextureCache::getInstance();
  for (const Case& c : cases) {
    auto texture = textures->getTextureForKey(c.atlas);
    ASSERT_NE(texture, nullptr) << c.atlas;
    EXPECT_EQ(texture->hasDeviceCopy(), window && c.battleShowsIt) << c.atlas;
    EXPECT_FALSE(texture->hasPixelsInMemory()) << c.atlas << ": decoded only to be uploaded";
  }
  director->setHeadless(true);
}

INSTANTIATE_TEST_SUITE_P(Display, AtlasReadinessTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Window" : "Headless"; });

TEST_F(LoadingTest, LoadImageAgainAfterTheLastAtlasChangesNothing) {
  startHost(true);
  Loading* loading = enterLoading();
  ASSERT_NE(loading, nullptr);
  while (runningLayer<Loading>() && !loading->isStarted()) harness_.stepFrames(1);
  ASSERT_TRUE(loading->isStarted());
  const double full = now();
  std::vector<std::string> errors;
  // The sink holds a reference to the local `errors`, so it has to be removed before the test
  // returns. That is why it is reset ahead of the next assertion, which may leave early.
  engine::setLogSink([&errors](engine::LogLevel level, const std::string& line) {
    if (level == engine::LogLevel::Error) errors.push_back(line);
  });
  loading->loadImage();
  // Longer than the 0.3 s between atlases, so a restarted atlas chain would show up, yet shorter
  // than the 0.5 s until the battle replaces the scene.
  harness_.stepSeconds(0.35);
  engine::setLogSink({});
  ASSERT_EQ(runningLayer<Loading>(), loading);
  EXPECT_EQ(loading->getStepCount(), 20);
  // Nothing past the atlas list is looked for.
  EXPECT_TRUE(errors.empty()) << errors.front();
  runUntil<Game>(2.0);
  EXPECT_NE(runningLayer<Game>(), nullptr);
  EXPECT_NEAR(now() - full, 0.5, 2 * kFrame);
}

TEST_F(LoadingTest, BarLabelAndBackdropSitWhereThePlayerLooks) {
  startHost();
  Loading* loading = enterLoading();
  ASSERT_NE(loading, nullptr);
  auto* director = engine::Director::getInstance();
  const engine::Size size = director->getVisibleSize();
  const engine::Vec2 origin = director->getVisibleOrigin();
  const engine::Vec2 barAt(origin.x + size.width / 2, origin.y + size.height / 2 + 60);

  auto* bar = dynamic_cast<engine::ProgressTimer*>(loading->getChildByName("timer"));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->getPosition(), barAt);
  EXPECT_EQ(bar->getAnchorPoint(), engine::Vec2(0.5f, 1.0f));
  EXPECT_EQ(bar->getType(), engine::ProgressTimer::Type::BAR);
  auto* label = loading->getChildByName("label");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getPosition(), engine::Vec2(barAt.x - 70, barAt.y));
  EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.0f, 0.0f));

  // The tiled backdrop: one repeating sprite over the whole frame.
  engine::Sprite* backdrop = nullptr;
  // The backdrop is recognised by its texture, the one set to repeat, because it is not looked up
  // by name like the bar and the label.
  for (engine::Node* child : loading->getChildren()) {
    auto* sprite = dynamic_cast<engine::Sprite*>(child);
    if (sprite && sprite->getTexture() &&
        sprite->getTexture()->getWrap() == engine::Texture::Wrap::Repeat)
      backdrop = sprite;
  }
  ASSERT_NE(backdrop, nullptr);
  EXPECT_EQ(backdrop->getTexture()->getFilter(), engine::Texture::Filter::Linear);
  // The visible area plus its origin offset on both sides gives the whole frame, so no bare strip
  // is left at the edges.
  EXPECT_EQ(backdrop->getContentSize(),
            engine::Size(size.width + 2 * origin.x, size.height + 2 * origin.y));
  EXPECT_EQ(backdrop->getPosition(),
            engine::Vec2(origin.x + size.width / 2, origin.y + size.height / 2));

  // The notice is drawn above everything else.
  int topZ = 0;
  for (engine::Node* child : loading->getChildren()) topZ = std::max(topZ, child->getLocalZOrder());
  EXPECT_EQ(topZ, 2);
}

TEST_F(LoadingTest, NowLoadingLabelCyclesEveryHalfSecond) {
  startHost();
  Loading* loading = enterLoading();
  ASSERT_NE(loading, nullptr);
  auto* label = loading->getChildByName("label");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(engine::testing::labelText(label), "Now Loading");
  // Each half second shows the text at the index, then moves it on (0, 1, 2, 3, 0, ...).
  const char* expected[] = {"Now Loading",     "Now Loading .", "Now Loading ..",
                            "Now Loading ...", "Now Loading",   "Now Loading ."};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    // The step runs to an absolute time, 0.6 s, 1.1 s and so on up to 3.1 s, so rounding to frames
    // does not build up. The extra 0.1 s lands safely past each change of text.
    harness_.stepSeconds(loadingStart_ + 0.5 * (i + 1) + 0.1 - now());
    // The label pointer belongs to the loading scene, so it must not be read once another scene
    // has taken over.
    if (runningLayer<Loading>() != loading) break;  // the battle came first
    EXPECT_EQ(engine::testing::labelText(label), expected[i]);
  }
}

class VersionLabelTest : public LoadingTest, public ::testing::WithParamInterface<bool> {};

TEST_P(VersionLabelTest, ReadsTheHostVersionOrJustTheSuffix) {
  const bool withHost = GetParam();
  // Without a host there is nothing to answer the version request, and the label is left with its
  // suffix alone.
  if (withHost) startHost();
  const std::string expected = withHost ? std::string(korvel::build::kVersion) + "-p" : "-p";
  Loading* loading = enterLoading();
  ASSERT_NE(loading, nullptr);
  std::vector<std::string> texts;
  for (engine::Node* child : loading->getChildren())
    texts.push_back(engine::testing::labelText(child));
  EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end());
}

INSTANTIATE_TEST_SUITE_P(Host, VersionLabelTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "DesktopHost" : "NoHost"; });

class SoundPreloadTest : public LoadingTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SoundPreloadTest, EverySoundIsPreloadedWhenEffectsAreOn) {
  const bool effectsOn = GetParam();
  auto* director = engine::Director::getInstance();
  // Set before the scene starts, because the preload consults the switch while the scene is being
  // set up.
  director->getUserDefault()->setBoolForKey("key_se", effectsOn);
  startHost();
  ASSERT_NE(enterLoading(), nullptr);
  // No further frame is stepped, so the sounds must already be loaded when the layer first
  // appears. With effects off none of them may be.
  for (const char* se : Loading::LOAD_SE) {
    EXPECT_EQ(director->getAudioEngine()->isEffectLoaded(se), effectsOn) << se;
  }
}

INSTANTIATE_TEST_SUITE_P(Effects, SoundPreloadTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

TEST_F(LoadingTest, OtherLanguageAtlasesAreUnloadedBeforeTheCurrentOneLoads) {
  // A previous run in Japanese and one in Korean left their atlases behind.
  auto* frames = engine::SpriteFrameCache::getInstance();
  auto* textures = engine::TextureCache::getInstance();
  for (const char* locale : {"ja", "ko"}) {
    const std::string base = std::string("images/image_") + locale;
    ASSERT_TRUE(frames->addSpriteFramesWithFile(base + ".plist", base + ".png"));
  }
  ASSERT_NE(textures->getTextureForKey("images/image_ja.png"), nullptr);
  startHost();
  launch();
  // Changed after the launch but before the loading scene begins, so the scene sees Spanish when
  // it chooses which atlases to drop and which to load.
  DataManager::getInstance()->setLanguageType(5);  // Spanish now
  runUntil<Loading>(2.0);
  auto* loading = runningLayer<Loading>();
  ASSERT_NE(loading, nullptr);
  while (runningLayer<Loading>() == loading && loading->getStepCount() < 2) harness_.stepFrames(1);
  ASSERT_EQ(loading->getStepCount(), 2);

  // Goes through every supported locale, not just the two loaded above, so exactly one language
  // atlas may remain, in the frame cache and the texture cache alike.
  for (const char* locale : Loading::LANGUAGE_LOCALES) {
    SCOPED_TRACE(locale);
    const std::string base = std::string("images/image_") + locale;
    const bool current = std::string(locale) == "es";
    EXPECT_EQ(frames->isSpriteFramesWithFileLoaded(base + ".plist"), current);
    EXPECT_EQ(textures->getTextureForKey(base + ".png") != nullptr, current);
  }
}

// The generated assets without some of the loading's files.
class MissingAssetsTest : public LoadingTest {
 protected:
  // Mirrors the asset tree with real directories and a symbolic link per file, leaving out the
  // paths in `hidden`. Entries there are relative to the asset root, use forward slashes and must
  // match exactly. Call it before launching, so the scenes look for their files in the reduced
  // tree.
  void hideAssets(const std::vector<std::string>& hidden) {
    const fs::path source = engine::testing::testAssetsDir();
    const fs::path copy = fs::path(dir_.path()) / "assets";
    for (const auto& entry : fs::recursive_directory_iterator(source)) {
      const fs::path rel = fs::relative(entry.path(), source);
      if (entry.is_directory()) {
        // The iterator reaches a directory before its contents, so the parent of each link already
        // exists.
        fs::create_directories(copy / rel);
      } else if (std::find(hidden.begin(), hidden.end(), rel.generic_string()) == hidden.end()) {
        fs::create_symlink(entry.path(), copy / rel);
      }
    }
    // Replaces the search paths instead of adding one; with the full tree still listed, the hidden
    // files would be found there.
    engine::Director::getInstance()->getFileUtils()->setSearchPaths({copy.string() + "/"});
  }
  engine::testing::TempDir dir_;
};

TEST_F(MissingAssetsTest, LoadingGoesOnWithoutAnAtlasOrAPicture) {
  // The list mixes plain pictures, an atlas without its frame list and one without its image, so
  // several ways of failing to load are covered in a single run.
  hideAssets({"portrait.png", "bg/window_bg2.png", "op/loading_bar_1.png", "images/story.plist",
              "images/friend_avatar_1.png", "images/image_en.plist"});
  startHost(true);
  ASSERT_NE(enterLoading(), nullptr);
  // Offline the battle is due about 3.5 s after loading starts, so 6 s leaves room while still
  // catching a scene that stalls on a missing file.
  runUntil<Game>(6.0);
  EXPECT_NE(runningLayer<Game>(), nullptr);
  EXPECT_FALSE(
      engine::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded("images/story.plist"));
  EXPECT_TRUE(
      engine::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded("images/main.plist"));
}

}  // namespace
}  // namespace apptest
