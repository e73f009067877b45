#include "engine/platform/director.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/actions.h"
#include "engine/base/clock.h"
#include "engine/event/event_dispatcher.h"
#include "engine/platform/application.h"
#include "engine/platform/file_utils.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite_frame.h"
#include "engine/scene/sprite_frame_cache.h"
#include "engine/testing/harness.h"
#include "engine/testing/headless_test.h"

namespace engine {
namespace {

using engine::testing::Harness;
using engine::testing::HarnessOptions;

Director* director() {
  return Director::getInstance();
}

// The nodes drawn, in drawing order (tags).
struct DrawLog {
  std::vector<int> drawn;
};

// Notes that it was drawn, and with what transform and opacity, instead of drawing anything. It
// holds a plain pointer to the log, which has to outlive the node.
class DrawProbe : public Node {
 public:
  static DrawProbe* create(DrawLog* r, int tag) {
    auto* p = new DrawProbe();
    p->autorelease();
    p->r_ = r;
    p->setTag(tag);
    return p;
  }
  void draw(Renderer&, const AffineTransform& world, uint8_t opacity) override {
    r_->drawn.push_back(getTag());
    lastWorld = world;
    lastOpacity = opacity;
  }
  AffineTransform lastWorld;
  uint8_t lastOpacity = 0;

 private:
  DrawLog* r_ = nullptr;
};

// Logs entering, leaving and deletion, the first two with the frame count at that moment. The
// destructor writes too, so the log has to be declared before the harness and so be destroyed
// after it.
class SceneProbe : public Scene {
 public:
  static SceneProbe* create(std::vector<std::string>* log, std::string id) {
    auto* s = new SceneProbe();
    s->autorelease();
    s->log_ = log;
    s->id_ = std::move(id);
    return s;
  }
  void onEnter() override {
    log_->push_back("enter " + id_ + " @" + std::to_string(director()->getTotalFrames()));
    // The base call is still needed: the probe adds a log line to the normal entry and does not
    // replace it.
    Scene::onEnter();
  }
  void onExit() override {
    log_->push_back("exit " + id_ + " @" + std::to_string(director()->getTotalFrames()));
    Scene::onExit();
  }
  ~SceneProbe() override { log_->push_back("delete " + id_); }

 private:
  std::vector<std::string>* log_ = nullptr;
  std::string id_;
};

TEST(Director, ReplacedSceneLeavesAtTheEndOfTheFrame) {
  std::vector<std::string> log;  // outlives the harness, which may still log teardown
  Harness h(HarnessOptions::withoutFiles());
  director()->runWithScene(SceneProbe::create(&log, "splash"));
  h.stepFrames(2);
  Scene* next = SceneProbe::create(&log, "loading");
  Scene* seenDuringFrame = nullptr;
  // A delay of 0 fires on the next frame, the third, so the replacement is asked for in the middle
  // of a frame.
  director()->getRunningScene()->scheduleOnce(
      [&](float) {
        director()->replaceScene(next);
        seenDuringFrame = director()->getRunningScene();
      },
      0.0f, "go");
  Scene* splash = director()->getRunningScene();
  h.stepFrames(1);
  // The old scene has been deleted by now; its address is compared but not followed.
  EXPECT_EQ(seenDuringFrame, splash);  // still the old one for the rest of that frame
  EXPECT_EQ(director()->getRunningScene(), next);
  // The old scene leaves before the new one enters, and is deleted after that.
  EXPECT_EQ(log, (std::vector<std::string>{"enter splash @0", "exit splash @3", "enter loading @3",
                                           "delete splash"}));
}

TEST(Director, PushedSceneSuspendsTheOneBelow) {
  std::vector<std::string> log;  // outlives the harness, which may still log teardown
  Harness h(HarnessOptions::withoutFiles());
  Scene* base = SceneProbe::create(&log, "base");
  director()->runWithScene(base);
  int baseTicks = 0;
  base->schedule([&](float) { ++baseTicks; }, "tick");
  // Asked for between frames, the push waits for the end of frame 1, so base still ticks once.
  director()->pushScene(SceneProbe::create(&log, "top"));
  h.stepFrames(3);  // base ticks on the first frame only
  // Also asked for between frames, after the third: top stays for frame 4 and leaves at its end,
  // and base ticks again in frame 5.
  director()->popScene();
  h.stepFrames(2);
  EXPECT_EQ(director()->getRunningScene(), base);
  EXPECT_EQ(baseTicks, 2);  // the frame before the push and the one after the pop
  // There is no "delete base": the Director keeps the suspended scene, and its timer carries on
  // after the pop.
  EXPECT_EQ(log, (std::vector<std::string>{"enter base @0", "exit base @1", "enter top @1",
                                           "exit top @4", "enter base @4", "delete top"}));
  director()->popScene();  // the last scene: the loop ends
  // The pop needs one more frame to take effect.
  h.stepFrames(1);
  EXPECT_TRUE(director()->isEnding());
  EXPECT_EQ(director()->getRunningScene(), nullptr);
}

// A long action that notes each step.
class Recorder : public ActionInterval {
 public:
  static Recorder* create(std::vector<std::string>* out) {
    auto* r = new Recorder();
    r->out_ = out;
    return autoreleased(r);
  }
  Recorder* clone() const override { return create(out_); }
  void update(float) override { out_->push_back("action"); }

 private:
  // 100 seconds is far longer than the few frames stepped, so the action does not finish during
  // the test.
  Recorder() : ActionInterval(100.0f) {}
  std::vector<std::string>* out_ = nullptr;
};

TEST(Director, FrameRunsInputTimersActionsSystemsInOrder) {
  Harness h(HarnessOptions::withoutFiles());
  std::vector<std::string> order;
  Scene* scene = Scene::create();
  h.runScene(scene);
  Node* node = Node::create();
  scene->addChild(node);
  struct Updater : Node {
    std::vector<std::string>* out;
    void update(float) override { out->push_back("update"); }
  };
  auto* u = new Updater();
  u->autorelease();
  u->out = &order;
  // Added after the node that carries the timer and the action, yet its update comes first: the
  // order follows the kind of work, not the position in the tree.
  scene->addChild(u);
  u->scheduleUpdate();
  node->schedule([&](float) { order.push_back("timer"); }, "t");
  node->runAction(Recorder::create(&order));
  scene->addFrameSystem("physics", [&](float) { order.push_back("physics"); });
  auto* touch = EventListenerTouchOneByOne::create();
  touch->onTouchBegan = [&](Touch*, Event*) {
    order.push_back("input");
    // Refusing the touch means that no later events of it are delivered here.
    return false;
  };
  director()->getEventDispatcher()->addEventListenerWithFixedPriority(touch, 1);
  director()->dispatchTouchBegan(0, Vec2(1, 1));
  EXPECT_TRUE(order.empty());  // queued, not delivered at once
  h.stepFrames(1);
  // The queued touch is handed out at the start of the frame, ahead of the updates; frame systems
  // run last.
  EXPECT_EQ(order, (std::vector<std::string>{"input", "update", "timer", "action", "physics"}));

  // A system registered again under its key replaces the first; removing it stops it.
  order.clear();
  scene->addFrameSystem("physics", [&](float) { order.push_back("physics2"); });
  h.stepFrames(1);
  // Checking the last entry is enough because systems run at the end of the frame.
  EXPECT_EQ(order.back(), "physics2");
  scene->removeFrameSystem("physics");
  order.clear();
  h.stepFrames(1);
  // "input" is missing as well, since the single queued touch has already been delivered.
  EXPECT_EQ(order, (std::vector<std::string>{"update", "timer", "action"}));
}

TEST(Director, HeldInputReachesNothingAndCancelsTouchesInProgress) {
  Harness h(HarnessOptions::withoutFiles());
  h.runScene(Scene::create());
  std::vector<std::string> seen;
  auto* touch = EventListenerTouchOneByOne::create();
  touch->onTouchBegan = [&](Touch* t, Event*) {
    seen.push_back("began " + std::to_string(t->getId()));
    // A press that starts the video: what follows it in the same frame is dropped too.
    if (t->getId() == 7) director()->setInputHeld(true);
    return true;
  };
  touch->onTouchEnded = [&](Touch* t, Event*) {
    seen.push_back("ended " + std::to_string(t->getId()));
  };
  touch->onTouchCancelled = [&](Touch* t, Event*) {
    seen.push_back("cancelled " + std::to_string(t->getId()));
  };
  director()->getEventDispatcher()->addEventListenerWithFixedPriority(touch, 1);
  auto* keys = EventListenerKeyboard::create();
  keys->onKeyReleased = [&](KeyCode, Event*) { seen.push_back("key"); };
  director()->getEventDispatcher()->addEventListenerWithFixedPriority(keys, 1);

  director()->dispatchTouchBegan(1, Vec2(5, 5));  // held down across the video
  h.stepFrames(1);
  director()->dispatchTouchBegan(7, Vec2(5, 5));
  director()->dispatchTouchEnded(7, Vec2(5, 5));
  director()->dispatchBackKey();
  h.stepFrames(1);
  director()->dispatchTouchBegan(2, Vec2(5, 5));
  director()->dispatchTouchEnded(2, Vec2(5, 5));
  director()->dispatchTouchEnded(1, Vec2(5, 5));
  director()->dispatchBackKey();
  director()->dispatchScroll(Vec2(5, 5), Vec2(0, 1));
  h.stepFrames(2);
  EXPECT_EQ(seen, (std::vector<std::string>{"began 1", "began 7", "cancelled 1", "cancelled 7"}));

  // Released, input flows again; nothing held back comes late.
  seen.clear();
  director()->setInputHeld(false);
  director()->dispatchTouchBegan(3, Vec2(5, 5));
  director()->dispatchTouchEnded(3, Vec2(5, 5));
  director()->dispatchBackKey();
  h.stepFrames(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"began 3", "ended 3", "key"}));
}

TEST(Director, HeadlessStepsAdvanceGameTimeAndTheDeviceClock) {
  Harness h(HarnessOptions::withoutFiles());
  h.runScene(Scene::create());
  const double start = director()->getClock()->nowPrecise();
  h.stepSeconds(30);
  // 30 seconds at 60 frames a second.
  EXPECT_EQ(director()->getTotalFrames(), 1800u);
  EXPECT_NEAR(director()->getGameTime(), 30.0, 1e-6);
  EXPECT_NEAR(director()->getClock()->nowPrecise() - start, 30.0, 1e-3);

  director()->setAnimationInterval(0.1);
  h.stepFrames(5);
  // Five frames of 0.1 s add 0.5 s to the 30 already passed.
  EXPECT_NEAR(director()->getGameTime(), 30.5, 1e-6);

  director()->stopAnimation();
  // While stopped, a step reports false and game time stands still.
  EXPECT_FALSE(director()->step());
  EXPECT_NEAR(director()->getGameTime(), 30.5, 1e-6);
  director()->startAnimation();
  EXPECT_TRUE(director()->step());
}

TEST(Director, HeadlessDrawsOnlyWhenAskedInTreeOrder) {
  Harness h(HarnessOptions::withoutFiles());
  std::string error;
  auto backend = SdlRenderer::createHeadless(640, 1024, error);
  ASSERT_TRUE(backend) << error;
  // The Director gets a plain pointer while the test keeps ownership, so it has to be cleared
  // before the backend is destroyed.
  director()->setRenderer(backend.get());
  DrawLog renderer;
  Scene* scene = Scene::create();
  h.runScene(scene);
  DrawProbe* parent = DrawProbe::create(&renderer, 1);
  parent->setPosition(10, 20);
  parent->setOpacity(128);
  // A negative order puts this child behind its parent, although it is added first.
  parent->addChild(DrawProbe::create(&renderer, 2), -1);
  DrawProbe* front = DrawProbe::create(&renderer, 3);
  parent->addChild(front, 1);
  DrawProbe* hidden = DrawProbe::create(&renderer, 4);
  hidden->setVisible(false);
  // Its own visible flag is left alone, so its absence from the log shows that hiding a node skips
  // the whole subtree.
  hidden->addChild(DrawProbe::create(&renderer, 5));
  parent->addChild(hidden, 0);
  scene->addChild(parent);

  h.stepFrames(3);
  EXPECT_EQ(backend->getFramesDrawn(), 0);
  // One request is good for one drawing: of the two steps that follow, just one draws.
  director()->requestFrame();
  h.stepFrames(2);
  EXPECT_EQ(backend->getFramesDrawn(), 1);
  EXPECT_EQ(renderer.drawn, (std::vector<int>{2, 1, 3}));  // behind, self, in front; hidden skipped
  EXPECT_EQ(front->lastOpacity, 255);                      // the parent does not cascade
  // The child has no position of its own, so its origin lands on the parent's position.
  EXPECT_TRUE(front->lastWorld.apply(Vec2()).equals(Vec2(10, 20)));
  parent->setCascadeOpacityEnabled(true);
  // Draws at once, without a step or a request. The child's 255 is now scaled by the parent's 128
  // / 255, which gives 128.
  director()->drawScene();
  EXPECT_EQ(front->lastOpacity, 128);
  director()->setRenderer(nullptr);
}

TEST(Director, EndTearsTheScenesDown) {
  std::vector<std::string> log;  // outlives the harness, which may still log teardown
  Harness h(HarnessOptions::withoutFiles());
  director()->runWithScene(SceneProbe::create(&log, "game"));
  // runWithScene has already made the scene current, so it can take a timer before the first
  // frame.
  director()->getRunningScene()->scheduleOnce([&](float) { director()->end(); }, 0.0f, "quit");
  h.stepFrames(1);
  EXPECT_TRUE(director()->isEnding());
  EXPECT_FALSE(director()->step());
  // The scene leaves and is deleted within the same step in which end() was called.
  EXPECT_EQ(log, (std::vector<std::string>{"enter game @0", "exit game @1", "delete game"}));
}

class TestApp : public Application {
 public:
  bool applicationDidFinishLaunching() override {
    Scene* s = Scene::create();
    s->schedule([this](float) { ++ticks; }, "tick");
    // One second is 60 frames, which is where the run has to stop.
    s->scheduleOnce([](float) { Director::getInstance()->end(); }, 1.0f, "stop");
    Director::getInstance()->runWithScene(s);
    return true;
  }
  void applicationDidEnterBackground() override { ++backgrounds; }
  void applicationWillEnterForeground() override { ++foregrounds; }
  int ticks = 0;
  int backgrounds = 0;
  int foregrounds = 0;
};

TEST(Application, HeadlessRunStopsWhenTheGameEnds) {
  Harness h(HarnessOptions::withoutFiles());
  TestApp app;
  EXPECT_EQ(Application::getInstance(), &app);
  // 600 is the upper limit on frames; the result is the number actually run, 60, because the game
  // ended first.
  EXPECT_EQ(app.runHeadless(600), 60);
  EXPECT_EQ(app.ticks, 60);
  app.enterBackground();
  app.enterBackground();  // repeated: told once
  app.enterForeground();
  EXPECT_EQ(app.backgrounds, 1);
  EXPECT_EQ(app.foregrounds, 1);
}

TEST(Director, DesignResolutionSetsTheVisibleArea) {
  Harness h(HarnessOptions::withoutFiles());
  director()->setDesignResolutionSize(720, 1024);
  EXPECT_EQ(director()->getVisibleSize(), Size(720, 1024));
  EXPECT_EQ(director()->getVisibleOrigin(), Vec2(0, 0));
  // A zero width must not get through, as the scene created below takes its size from this
  // setting.
  director()->setDesignResolutionSize(0, 1024);  // nonsense: kept as it was
  EXPECT_EQ(director()->getWinSize(), Size(720, 1024));
  EXPECT_EQ(Scene::create()->getContentSize(), Size(720, 1024));
}

TEST(Director, ResettingTheServicesEmptiesThePictureCaches) {
  Harness h(HarnessOptions::withoutFiles());
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(surface, nullptr);
  auto texture = Texture::createWithSurface(surface, "probe.png");  // takes the surface
  ASSERT_NE(texture, nullptr);
  TextureCache::getInstance()->addTexture("probe.png", texture);
  SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::createWithTexture(texture), "probe");
  // Both ways of reaching a cache lead to the same object, so resetting through the Director also
  // affects code that uses getInstance().
  EXPECT_EQ(TextureCache::getInstance(), director()->getTextureCache());
  EXPECT_EQ(SpriteFrameCache::getInstance(), director()->getSpriteFrameCache());
  director()->resetServices();
  // The caches are fetched again after the reset instead of reusing earlier pointers, which might
  // refer to replaced objects.
  EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("probe.png"), nullptr);
  EXPECT_FALSE(SpriteFrameCache::getInstance()->hasSpriteFrame("probe"));
}

}  // namespace
}  // namespace engine

namespace engine::testing {
namespace {

class HarnessFixture : public HeadlessTest {};

TEST_F(HarnessFixture, FindsNodesAndWaitsForConditions) {
  Scene* scene = Scene::create();
  harness().runScene(scene);
  Node* window = Node::create();
  scene->addChild(window, 0, 11358);
  Node* button = Node::create();
  window->addChild(button, 0, 3);
  button->setName("close");
  // The list is a path with one tag for each level: 11358 below the scene, then 3 below that
  // window.
  EXPECT_EQ(findByTags(scene, {11358, 3}), button);
  // A tag that is not found gives null, and so does a null root, so callers can pass on the result
  // of an earlier search.
  EXPECT_EQ(findByTags(scene, {11358, 4}), nullptr);
  EXPECT_EQ(findByTags(nullptr, {1}), nullptr);
  EXPECT_EQ(findByName(scene, "close"), button);
  // A node without text gives an empty string.
  EXPECT_EQ(labelText(button), "");

  bool fired = false;
  button->scheduleOnce([&](float) { fired = true; }, 2.0f, "later");
  // The timer needs 2 seconds, so a limit of 1 runs out and the wait reports false.
  EXPECT_FALSE(stepUntil(
      harness(), [&] { return fired; }, 1.0));
  EXPECT_TRUE(stepUntil(
      harness(), [&] { return fired; }, 5.0));
  // The two waits add up: 1 second used by the first and about 1 by the second. A total near 2,
  // not 6, shows that waiting stops once the condition holds; 0.02 allows for one frame of 1/60 s.
  EXPECT_NEAR(Director::getInstance()->getGameTime(), 2.0, 0.02);
  // The temporary directory is the writable path.
  EXPECT_EQ(Director::getInstance()->getFileUtils()->getWritablePath(), harness().writablePath());
}

}  // namespace
}  // namespace engine::testing
