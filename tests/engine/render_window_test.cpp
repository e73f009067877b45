// The run loops and input mapping: events to touches and keys, letterboxing, screenshots.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/application.h"
#include "engine/platform/director.h"
#include "engine/platform/user_default.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/window_loop.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/scene.h"
#include "engine/testing/harness.h"
#include "engine/testing/pixels.h"

namespace engine {
namespace {

using Kind = InputAction::Kind;

// SDL_Event is a union, so motion and button events need their own fields filled in. For motion
// the button argument is not used.
SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
  }
  return e;
}

SDL_Event key(SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

SDL_Event window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

TEST(RenderInput, EventsBecomeTouchesKeysAndLifecycleSteps) {
  std::string error;
  auto r = SdlRenderer::createHeadless(200, 100, error);
  ASSERT_NE(r, nullptr) << error;
  bool down = false;
  struct Case {
    const char* what;
    SDL_Event event;
    Kind kind;
    int id;
    Vec2 point;
  };
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 4;
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.25f;
  const Case cases[] = {
      {"motion, nothing pressed", mouse(SDL_MOUSEMOTION, 5, 5), Kind::None, 0, {}},
      {"right button", mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT), Kind::None, 0, {}},
      {"left press", mouse(SDL_MOUSEBUTTONDOWN, 10, 20), Kind::TouchBegan, 0, {10, 80}},
      {"drag", mouse(SDL_MOUSEMOTION, 30, 40), Kind::TouchMoved, 0, {30, 60}},
      {"touch-made mouse", mouse(SDL_MOUSEMOTION, 1, 1, 0, SDL_TOUCH_MOUSEID), Kind::None, 0, {}},
      {"release", mouse(SDL_MOUSEBUTTONUP, 30, 40), Kind::TouchEnded, 0, {30, 60}},
      {"motion after release", mouse(SDL_MOUSEMOTION, 31, 41), Kind::None, 0, {}},
      {"finger", finger, Kind::TouchBegan, 5, {100, 75}},
      {"escape", key(SDLK_ESCAPE), Kind::Back, 0, {}},
      {"backspace", key(SDLK_BACKSPACE), Kind::Back, 0, {}},
      {"held escape repeats nothing", key(SDLK_ESCAPE, true), Kind::None, 0, {}},
      {"a key the game may bind", key(SDLK_a), Kind::Key, 0, {}},
      {"space held", key(SDLK_SPACE, true), Kind::Key, 0, {}},
      {"full screen", key(SDLK_F11), Kind::Fullscreen, 0, {}},
      {"held full screen", key(SDLK_F11, true), Kind::None, 0, {}},
      {"a key nothing binds", key(SDLK_F3), Kind::None, 0, {}},
      {"minimised", window(SDL_WINDOWEVENT_MINIMIZED), Kind::Background, 0, {}},
      {"focus lost", window(SDL_WINDOWEVENT_FOCUS_LOST), Kind::Background, 0, {}},
      {"restored", window(SDL_WINDOWEVENT_RESTORED), Kind::Foreground, 0, {}},
      {"closed", window(SDL_WINDOWEVENT_CLOSE), Kind::Quit, 0, {}},
  };
  for (const Case& c : cases) {
    InputAction a = translateEvent(c.event, *r, down);
    EXPECT_EQ(a.kind, c.kind) << c.what;
    if (c.kind >= Kind::TouchBegan && c.kind <= Kind::TouchCancelled) {
      EXPECT_EQ(a.touchId, c.id) << c.what;
      EXPECT_EQ(a.point, c.point) << c.what;
    }
  }
}

// Events go through SDL's own queue, as in the window loop: the renderer's logical size makes
// SDL map mouse and finger points through the letterbox before they reach translateEvent.
SDL_Event throughQueue(SDL_Event e) {
  SDL_PumpEvents();
  // Clears what is already waiting, such as events from opening the window, so that the first
  // event of the right type below is the one pushed here.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_PushEvent(&e);
  SDL_Event out{};
  while (SDL_PollEvent(&out))
    if (out.type == e.type) return out;
  // Marks the test as failed but still returns an event, so the caller can carry on.
  ADD_FAILURE() << "event " << e.type << " lost";
  return e;
}

TEST(RenderInput, WindowPointsMapThroughTheLetterbox) {
  std::string error;
  // The dummy video driver gives a window without a display.
  auto r = SdlRenderer::createWindow("test", 200, 100, 400, 400, error);
  if (!r) GTEST_SKIP() << "no window: " << error;
  EXPECT_FALSE(r->isHeadless());
  // SDL maps a mouse event only when it names the window that the renderer draws to, so the
  // hand-made events need this id.
  const Uint32 windowId = SDL_GetWindowID(r->getWindow());
  struct Case {
    float wx, wy;  // window pixels
    bool inside;
    Vec2 design;
  };
  // 200 x 100 in 400 x 400: scale 2, bars of 100 pixels above and below.
  const Case cases[] = {{200, 200, true, {100, 50}}, {0, 100, true, {0, 100}},
                        {400, 300, true, {200, 0}},  {300, 150, true, {150, 75}},
                        {200, 50, false, {}},        {200, 350, false, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.wx << "," << c.wy);
    bool down = false;
    SDL_Event press = mouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(c.wx), static_cast<int>(c.wy));
    press.button.windowID = windowId;
    InputAction a = translateEvent(throughQueue(press), *r, down);
    // A press in the bars is no touch.
    EXPECT_EQ(a.kind, c.inside ? Kind::TouchBegan : Kind::None);
    // A press in the bars must leave the flag off too, or the next mouse motion would count as a
    // drag.
    EXPECT_EQ(down, c.inside);
    if (c.inside) {
      // For window point (300, 150), x is 300 / 2 = 150 and y is (150 - 100) / 2 = 25 from the
      // top, so 75 from the bottom. The tolerance of 1 leaves room for rounding to whole pixels.
      EXPECT_NEAR(a.point.x, c.design.x, 1.0);
      EXPECT_NEAR(a.point.y, c.design.y, 1.0);
    }
    // SDL pulls a finger in the bars to the design area's edge, so only points inside are checked.
    if (!c.inside) continue;
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 2;
    finger.tfinger.windowID = windowId;
    // Fractions are taken over the whole 400 x 400 window, bars included: row 150 becomes 0.375.
    finger.tfinger.x = c.wx / 400;
    finger.tfinger.y = c.wy / 400;
    a = translateEvent(throughQueue(finger), *r, down);
    EXPECT_EQ(a.kind, Kind::TouchBegan);
    EXPECT_NEAR(a.point.x, c.design.x, 1.0);
    EXPECT_NEAR(a.point.y, c.design.y, 1.0);
    // The wheel's pointer goes through the letterbox the same way.
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = windowId;
    wheel.wheel.mouseX = static_cast<Sint32>(c.wx);
    wheel.wheel.mouseY = static_cast<Sint32>(c.wy);
    wheel.wheel.y = -1;
    wheel.wheel.preciseY = -1;
    a = translateEvent(throughQueue(wheel), *r, down);
    EXPECT_EQ(a.kind, Kind::Scroll);
    EXPECT_NEAR(a.point.x, c.design.x, 1.0);
    EXPECT_NEAR(a.point.y, c.design.y, 1.0);
    // Only the pointer is mapped. The amount stays in wheel notches and is not divided by the
    // scale of 2.
    EXPECT_EQ(a.amount, Vec2(0, -1));
  }
}

// A tiny game: a blue scene with a red square, 100 x 80.
class TinyApp : public Application {
 public:
  // Sets the design size before building the scene. The square is added after the blue layer, so
  // it is drawn on top, in the lower left corner.
  bool applicationDidFinishLaunching() override {
    Director* d = Director::getInstance();
    d->setDesignResolutionSize(100, 80);
    Scene* s = Scene::create();
    s->addChild(LayerColor::create(Color4B(0, 0, 255, 255), 100, 80));
    LayerColor* square = LayerColor::create(Color4B(255, 0, 0, 255), 10, 10);
    square->setPosition(0, 0);
    s->addChild(square);
    d->runWithScene(s);
    ++launches;
    return true;
  }
  void applicationDidEnterBackground() override { ++backgrounds; }
  int launches = 0, backgrounds = 0;
};

// Creates a harness with the same 100 x 80 design size as TinyApp before each run, and a temporary
// folder for the pictures.
class RenderRunLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::testing::HarnessOptions o;
    o.designWidth = 100;
    o.designHeight = 80;
    harness_ = std::make_unique<engine::testing::Harness>(o);
  }
  void TearDown() override { harness_.reset(); }
  std::vector<std::string> shots() const {
    std::vector<std::string> names;
    for (auto& f : std::filesystem::directory_iterator(dir_.path() + "shots"))
      names.push_back(f.path().filename().string());
    // A directory is listed in no fixed order. The names are padded with zeros, so sorting them as
    // text puts the shots in the order they were taken.
    std::sort(names.begin(), names.end());
    return names;
  }
  engine::testing::TempDir dir_;
  std::unique_ptr<engine::testing::Harness> harness_;
};

TEST_F(RenderRunLoop, HeadlessRunSavesAFrameEveryInterval) {
  TinyApp app;
  RunOptions o;
  o.seconds = 1.0;
  o.screenshotDir = dir_.path() + "shots";
  o.screenshotEvery = 0.25;
  ASSERT_EQ(runHeadless(app, o), 0);
  EXPECT_EQ(app.launches, 1);
  EXPECT_NEAR(Director::getInstance()->getGameTime(), 1.0, 1e-6);
  // One second at a shot per 0.25 s gives five pictures, not four, because the first frame is
  // saved too. That frame ends at 1/60 s, which rounds to 17 ms.
  EXPECT_EQ(shots(),
            (std::vector<std::string>{"frame_00000_00000017ms.png", "frame_00001_00000250ms.png",
                                      "frame_00002_00000500ms.png", "frame_00003_00000750ms.png",
                                      "frame_00004_00001000ms.png"}));
  auto img = engine::testing::Image::load(dir_.path() + "shots/frame_00002_00000500ms.png");
  ASSERT_EQ(img.width(), 100) << "the design size, not the frame size";
  ASSERT_EQ(img.height(), 80);
  // (5, 5) lies in the 10 x 10 square at the lower left corner, so image points count from the
  // bottom here, as in the scene.
  EXPECT_TRUE(img.at(5, 5).near(255, 0, 0));
  EXPECT_TRUE(img.at(50, 50).near(0, 0, 255));
}

TEST_F(RenderRunLoop, WindowRunOpensDrawsAndSavesItsLastFrame) {
  TinyApp app;
  RunOptions o;
  o.frames = 5;
  o.windowWidth = 100;
  o.windowHeight = 80;
  o.screenshotDir = dir_.path() + "shots";
  // The run returns non-zero when it could not work, for instance where no window can be opened;
  // the test is then skipped and not failed.
  if (runWindowed(app, o) != 0) GTEST_SKIP() << "no window on this machine";
  EXPECT_EQ(Director::getInstance()->getTotalFrames(), 5u);
  // One shot, of the last frame; its name carries the game time of that frame.
  ASSERT_EQ(shots().size(), 1u);
  // rfind with position 0 matches at the very start only, so this is a test for the prefix. The
  // rest of the name is left open.
  EXPECT_EQ(shots()[0].rfind("frame_00000_", 0), 0u) << shots()[0];
  auto img = engine::testing::Image::load(dir_.path() + "shots/" + shots()[0]);
  ASSERT_FALSE(img.empty());
  // The centre is taken from the picture's own size, so the test does not depend on how large the
  // saved frame is.
  EXPECT_TRUE(img.at(img.width() / 2, img.height() / 2).near(0, 0, 255));
  EXPECT_TRUE(img.at(2, 2).near(255, 0, 0));
}

TEST_F(RenderRunLoop, InTheBackgroundThePollRunsAndEventsKeepTheirOrder) {
  // Gone to the background, the loop waits for events. A focus loss still queued ahead of the
  // focus gain must not be handled after it: the window would stay frozen in the background.
  // Meanwhile the poll runs on every pass, so a stop request is heard without frames.
  struct PausingApp : TinyApp {
    void applicationDidEnterBackground() override {
      TinyApp::applicationDidEnterBackground();
      Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override { Director::getInstance()->startAnimation(); }
  } app;
  RunOptions o;
  o.frames = 6;
  o.windowWidth = 100;
  o.windowHeight = 80;
  int backgroundPolls = 0;
  bool sentBack = false;
  o.beforeFrame = [&](double) {
    if (Director::getInstance()->getTotalFrames() != 2) return;
    SDL_Event lost = window(SDL_WINDOWEVENT_FOCUS_LOST);
    SDL_PushEvent(&lost);
  };
  o.poll = [&] {
    if (Director::getInstance()->isAnimating()) return;
    ++backgroundPolls;
    if (!sentBack) {
      sentBack = true;
      SDL_Event lost = window(SDL_WINDOWEVENT_FOCUS_LOST);
      SDL_Event gained = window(SDL_WINDOWEVENT_FOCUS_GAINED);
      SDL_PushEvent(&lost);
      SDL_PushEvent(&gained);
    }
    // Never wait forever: a loop stuck in the background is the fault shown.
    if (backgroundPolls > 20) Director::getInstance()->end();
  };
  if (runWindowed(app, o) != 0) GTEST_SKIP() << "no window on this machine";
  EXPECT_EQ(Director::getInstance()->getTotalFrames(), 6u) << "back in the foreground";
  EXPECT_GE(backgroundPolls, 1);
  EXPECT_LE(backgroundPolls, 2);
}

TEST_F(RenderRunLoop, BeforeFrameRunsOncePerFrameAheadOfIt) {
  TinyApp app;
  RunOptions o;
  o.frames = 7;
  std::vector<uint64_t> framesSeen;
  std::vector<double> dts;
  o.beforeFrame = [&](double dt) {
    // Before the first frame the total is 0, so the seven calls should see 0 to 6. A hook that ran
    // after its frame would see 1 to 7.
    framesSeen.push_back(Director::getInstance()->getTotalFrames());
    dts.push_back(dt);
  };
  ASSERT_EQ(runHeadless(app, o), 0);
  // Has to stop the test on a wrong count, since the loop below indexes both lists by the same i.
  ASSERT_EQ(framesSeen.size(), 7u);
  for (size_t i = 0; i < framesSeen.size(); ++i) {
    EXPECT_EQ(framesSeen[i], i) << "the hook runs before frame " << i;
    // The headless run steps by a fixed amount, so each dt equals the director's frame interval
    // and does not depend on the machine's speed.
    EXPECT_DOUBLE_EQ(dts[i], Director::getInstance()->getAnimationInterval());
  }
}

// A key press as SDL queues one.
void pushKey(SDL_Keycode sym) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  SDL_PushEvent(&e);
}

SDL_Window* runningWindow() {
  auto* r = dynamic_cast<SdlRenderer*>(Director::getInstance()->getRenderer());
  return r ? r->getWindow() : nullptr;
}

TEST_F(RenderRunLoop, TheWindowKeepsItsSizeAndFullScreenBetweenRunsAndF11SwitchesIt) {
  TinyApp app;
  RunOptions o;
  o.frames = 6;
  o.windowWidth = 100;
  o.windowHeight = 80;
  o.rememberWindow = true;
  bool fullscreenSeen = false;
  // The player makes the window larger, then presses F11.
  int frame = -1;
  o.beforeFrame = [&](double) {
    SDL_Window* w = runningWindow();
    ++frame;
    if (frame == 1) SDL_SetWindowSize(w, 150, 120);
    if (frame == 3) pushKey(SDLK_F11);
    if (frame == 5) fullscreenSeen = (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN) != 0;
  };
  if (runWindowed(app, o) != 0) GTEST_SKIP() << "no window on this machine";
  EXPECT_TRUE(fullscreenSeen) << "F11 fills the screen";
  UserDefault stored(Director::getInstance()->getUserDefault()->getFilePath());
  EXPECT_EQ(stored.getIntegerForKey("window_width"), 150) << "the windowed size, not the screen";
  EXPECT_EQ(stored.getIntegerForKey("window_height"), 120);
  EXPECT_TRUE(stored.getBoolForKey("window_fullscreen"));
  EXPECT_EQ(stored.getIntegerForKey("window_display", -1), 0);

  // The next run opens full screen; F11 gives back the window at the size it had.
  bool openedFull = false;
  int width = 0, height = 0;
  o.frames = 4;
  frame = -1;
  o.beforeFrame = [&](double) {
    SDL_Window* w = runningWindow();
    ++frame;
    if (frame == 0) {
      openedFull = (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN) != 0;
      pushKey(SDLK_F11);
    }
    if (frame == 3) SDL_GetWindowSize(w, &width, &height);
  };
  ASSERT_EQ(runWindowed(app, o), 0);
  EXPECT_TRUE(openedFull);
  EXPECT_EQ(width, 150);
  EXPECT_EQ(height, 120);
  UserDefault again(Director::getInstance()->getUserDefault()->getFilePath());
  EXPECT_FALSE(again.getBoolForKey("window_fullscreen", true));
}

}  // namespace
}  // namespace engine
