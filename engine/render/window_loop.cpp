#include "engine/render/window_loop.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/base/log.h"
#include "engine/platform/application.h"
#include "engine/platform/director.h"
#include "engine/platform/user_default.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/window_placement.h"

namespace engine {

namespace {

// Saves frames every `every` seconds of game time into `dir` (nothing when dir is empty).
class Recorder {
 public:
  // An existing directory is no error. When creation fails the recorder stays active, but failed_
  // already makes the run return 1.
  Recorder(const std::string& dir, double every) : dir_(dir), every_(every) {
    if (dir_.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    if (ec) {
      logError("cannot create screenshot directory %s: %s", dir_.c_str(), ec.message().c_str());
      failed_ = true;
    }
    if (dir_.back() != '/') dir_ += '/';
    next_ = every_ > 0 ? 0 : -1;
  }
  bool active() const { return !dir_.empty(); }
  // True when the frame about to run ends at or after the next shot time.
  bool due(double gameTimeAfter) const {
    // The 1e-9 absorbs rounding in summed frame times, so a frame ending a hair before the shot
    // time still counts.
    return active() && every_ > 0 && gameTimeAfter + 1e-9 >= next_;
  }
  void shoot(Renderer& r, double gameTime) {
    char name[64];
    // The counter keeps names unique and in order: a second shot at 1.25 s is
    // frame_00001_00001250ms.png.
    std::snprintf(name, sizeof name, "frame_%05d_%08lldms.png", count_++,
                  static_cast<long long>(std::llround(gameTime * 1000.0)));
    // A shot that can't be written fails the run: it was asked for.
    if (!r.screenshot(dir_ + name)) failed_ = true;
    last_ = gameTime;
    // Skips the shot times this frame has already passed. With a step of 0.5, a frame that jumps
    // from 0.4 to 1.3 gives one shot and moves next_ to 1.5, not a burst of late ones.
    if (every_ > 0)
      while (next_ <= gameTime + 1e-9) next_ += every_;
  }
  bool any() const { return count_ > 0; }
  bool failed() const { return failed_; }
  // The last moment is always kept, unless a shot of it was just taken.
  bool wantsFinal(double gameTime) const { return active() && (!any() || last_ != gameTime); }

 private:
  std::string dir_;
  double every_;
  double next_ = 0;
  // Compared exactly with the game time in wantsFinal, which works because both values come
  // unchanged from the Director.
  double last_ = -1;
  int count_ = 0;
  bool failed_ = false;
};

// The keys the game may bind: Space, the digits and the letters.
KeyCode keyOf(SDL_Keycode sym) {
  if (sym == SDLK_SPACE) return KeyCode::Space;
  if (sym >= SDLK_0 && sym <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Digit0) + (sym - SDLK_0));
  if (sym >= SDLK_a && sym <= SDLK_z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sym - SDLK_a));
  return KeyCode::None;
}

// A limit of 0 is off; with both set, whichever is reached first stops the run.
bool timeUp(const RunOptions& o, int64_t frames, double gameTime) {
  if (o.frames > 0 && frames >= o.frames) return true;
  if (o.seconds > 0 && gameTime + 1e-9 >= o.seconds) return true;
  return false;
}

}  // namespace

void trackPointer(const SDL_Event& e, const SdlRenderer& renderer) {
  Director* d = Director::getInstance();
  if (e.type == SDL_MOUSEMOTION && e.motion.which != SDL_TOUCH_MOUSEID) {
    float x, y;
    const bool inside = renderer.eventToDesign(static_cast<float>(e.motion.x),
                                               static_cast<float>(e.motion.y), x, y);
    d->setPointer(inside, Vec2(x, y));
  } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_LEAVE) {
    d->setPointer(false);
  }
}

InputAction translateEvent(const SDL_Event& e, const SdlRenderer& renderer, bool& mouseDown) {
  InputAction a;
  auto at = [&](float ex, float ey, InputAction::Kind kind, int id) {
    float dx, dy;
    bool inside = renderer.eventToDesign(ex, ey, dx, dy);
    if (!inside && kind == InputAction::Kind::TouchBegan) return;  // the letterbox bars
    a.kind = kind;
    a.touchId = id;
    a.point = Vec2(std::clamp(dx, 0.0f, static_cast<float>(renderer.getWidth())),
                   std::clamp(dy, 0.0f, static_cast<float>(renderer.getHeight())));
  };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
      at(static_cast<float>(e.button.x), static_cast<float>(e.button.y),
         InputAction::Kind::TouchBegan, 0);
      mouseDown = a.kind == InputAction::Kind::TouchBegan;
      break;
    case SDL_MOUSEMOTION:
      if (!mouseDown || e.motion.which == SDL_TOUCH_MOUSEID) break;
      at(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y),
         InputAction::Kind::TouchMoved, 0);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button != SDL_BUTTON_LEFT || !mouseDown || e.button.which == SDL_TOUCH_MOUSEID)
        break;
      mouseDown = false;
      at(static_cast<float>(e.button.x), static_cast<float>(e.button.y),
         InputAction::Kind::TouchEnded, 0);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions are fractions of the design area (SDL maps them through the letterbox).
      const float ww = static_cast<float>(renderer.getWidth());
      const float wh = static_cast<float>(renderer.getHeight());
      const int id = static_cast<int>(e.tfinger.fingerId % 1000) + 1;
      const auto kind = e.type == SDL_FINGERDOWN     ? InputAction::Kind::TouchBegan
                        : e.type == SDL_FINGERMOTION ? InputAction::Kind::TouchMoved
                                                     : InputAction::Kind::TouchEnded;
      at(e.tfinger.x * ww, e.tfinger.y * wh, kind, id);
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      float dx, dy;
      // SDL maps button and motion points through the letterbox, but not the wheel's pointer.
      if (!renderer.windowToDesign(e.wheel.mouseX, e.wheel.mouseY, dx, dy)) break;
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      a.kind = InputAction::Kind::Scroll;
      a.point = Vec2(dx, dy);
      a.amount = Vec2(e.wheel.preciseX * flip, e.wheel.preciseY * flip);
      break;
    }
    case SDL_KEYDOWN:
      if (const KeyCode key = keyOf(e.key.keysym.sym); key != KeyCode::None) {
        a.kind = InputAction::Kind::Key;
        a.key = key;
        a.repeat = e.key.repeat != 0;
        break;
      }
      if (e.key.repeat) break;
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
          e.key.keysym.sym == SDLK_AC_BACK)
        a.kind = InputAction::Kind::Back;
      if (e.key.keysym.sym == SDLK_F11) a.kind = InputAction::Kind::Fullscreen;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_HIDDEN:
          a.kind = InputAction::Kind::Background;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_SHOWN:
          a.kind = InputAction::Kind::Foreground;
          break;
        case SDL_WINDOWEVENT_CLOSE:
          a.kind = InputAction::Kind::Quit;
          break;
        default:
          break;
      }
      break;
    case SDL_QUIT:
      a.kind = InputAction::Kind::Quit;
      break;
    default:
      break;
  }
  return a;
}

void deliverAction(const InputAction& a, Application& app, const RunOptions& o) {
  Director* d = Director::getInstance();
  switch (a.kind) {
    case InputAction::Kind::TouchBegan:
      d->dispatchTouchBegan(a.touchId, a.point);
      break;
    case InputAction::Kind::TouchMoved:
      d->dispatchTouchMoved(a.touchId, a.point);
      break;
    case InputAction::Kind::TouchEnded:
      d->dispatchTouchEnded(a.touchId, a.point);
      break;
    case InputAction::Kind::TouchCancelled:
      d->dispatchTouchCancelled(a.touchId, a.point);
      break;
    case InputAction::Kind::Back:
      d->dispatchBackKey();
      break;
    case InputAction::Kind::Scroll:
      d->dispatchScroll(a.point, a.amount);
      break;
    case InputAction::Kind::Key:
      d->dispatchKey(a.key, true, a.repeat);
      d->dispatchKey(a.key, false, a.repeat);
      break;
    case InputAction::Kind::Fullscreen:
      // The window loop switches the window itself.
      break;
    case InputAction::Kind::Background:
      app.enterBackground();
      break;
    case InputAction::Kind::Foreground:
      app.enterForeground();
      break;
    case InputAction::Kind::Quit:
      if (o.onQuitRequest)
        o.onQuitRequest();
      else
        d->end();
      break;
    case InputAction::Kind::None:
      break;
  }
}

int runWindowed(Application& app, const RunOptions& o) {
  Director* d = Director::getInstance();
  d->setHeadless(false);
  d->setFrameSize(Size(static_cast<float>(o.frameWidth), static_cast<float>(o.frameHeight)));
  int ww = o.windowWidth, wh = o.windowHeight;
  WindowPlacement placement;
  if (o.rememberWindow) {
    placement = WindowPlacement::load(*d->getUserDefault());
    // Opened at its stored size at once; apply() then cuts it to the display and places it.
    if (placement.stored()) {
      ww = placement.width;
      wh = placement.height;
    }
  }
  std::string error;
  auto renderer = SdlRenderer::createWindow(o.title, o.frameWidth, o.frameHeight, ww, wh, error);
  if (!renderer) {
    logError("%s", error.c_str());
    return 1;
  }
  d->setRenderer(renderer.get());
  if (o.overlay) renderer->setOverlay(o.overlay);
  if (o.rememberWindow) placement.apply(renderer->getWindow());
  if (!app.applicationDidFinishLaunching()) {
    d->setRenderer(nullptr);
    return 1;
  }
  // The game chose its design size while launching.
  const Size design = d->getWinSize();
  if (design.width > 0 && design.height > 0)
    renderer->setDesignSize(static_cast<int>(std::lround(design.width)),
                            static_cast<int>(std::lround(design.height)));
  Recorder recorder(o.screenshotDir, o.screenshotEvery);
  bool mouseDown = false;
  int64_t frames = 0;
  Uint64 last = SDL_GetPerformanceCounter();
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  while (!d->isEnding()) {
    SDL_Event e;
    // In the background nothing runs: wait for the window to come back. The event stays in the
    // queue: taken out and pushed back it would be handled after those behind it, and a stale
    // focus loss would then undo the focus gain that followed it.
    if (!d->isAnimating()) SDL_WaitEventTimeout(nullptr, 100);
    while (SDL_PollEvent(&e)) {
      trackPointer(e, *renderer);
      const InputAction action = translateEvent(e, *renderer, mouseDown);
      if (action.kind == InputAction::Kind::Fullscreen)
        placement.toggleFullscreen(renderer->getWindow());
      deliverAction(action, app, o);
      if (e.type == SDL_WINDOWEVENT) placement.follow(renderer->getWindow());
    }
    if (o.poll) o.poll();
    const Uint64 now = SDL_GetPerformanceCounter();
    double dt = (now - last) / freq;
    last = now;
    if (d->isEnding()) break;
    if (!d->isAnimating()) continue;
    // A long stall (a dragged window) counts as one ordinary frame, not a jump in game time.
    if (dt > 0.25) dt = d->getAnimationInterval();
    const bool shoot = recorder.due(d->getGameTime() + dt);
    if (o.beforeFrame) o.beforeFrame(dt);
    d->mainLoop(dt);
    ++frames;
    if (shoot) recorder.shoot(*renderer, d->getGameTime());
    if (timeUp(o, frames, d->getGameTime())) break;
    // Vsync paces the loop; without it, keep to the animation interval.
    const double spent = (SDL_GetPerformanceCounter() - now) / freq;
    const double rest = d->getAnimationInterval() - spent;
    if (rest > 0.002) SDL_Delay(static_cast<Uint32>(rest * 1000));
  }
  // A window's shots are read while a frame is drawn: draw once more for those still waiting.
  if (recorder.wantsFinal(d->getGameTime())) recorder.shoot(*renderer, d->getGameTime());
  if (renderer->hasPendingScreenshots()) d->drawScene();
  if (o.rememberWindow) {
    placement.follow(renderer->getWindow());
    placement.save(*d->getUserDefault());
    d->getUserDefault()->flush();
  }
  d->setRenderer(nullptr);
  return recorder.failed() ? 1 : 0;
}

int runHeadless(Application& app, const RunOptions& o) {
  Director* d = Director::getInstance();
  d->setHeadless(true);
  d->setFrameSize(Size(static_cast<float>(o.frameWidth), static_cast<float>(o.frameHeight)));
  std::string error;
  auto renderer = SdlRenderer::createHeadless(o.frameWidth, o.frameHeight, error);
  if (!renderer) {
    logError("%s", error.c_str());
    return 1;
  }
  // Render textures need a renderer even when no frame is ever shown.
  d->setRenderer(renderer.get());
  d->setDrawsNothing(o.screenshotDir.empty());
  if (!app.applicationDidFinishLaunching()) {
    d->setRenderer(nullptr);
    d->setDrawsNothing(false);
    return 1;
  }
  const Size design = d->getWinSize();
  if (design.width > 0 && design.height > 0)
    renderer->setDesignSize(static_cast<int>(std::lround(design.width)),
                            static_cast<int>(std::lround(design.height)));
  Recorder recorder(o.screenshotDir, o.screenshotEvery);
  int64_t frames = 0;
  while (!d->isEnding() && !timeUp(o, frames, d->getGameTime())) {
    if (o.poll) o.poll();
    if (d->isEnding()) break;
    const bool shoot = recorder.due(d->getGameTime() + d->getAnimationInterval());
    if (shoot) d->requestFrame();
    if (o.beforeFrame) o.beforeFrame(d->getAnimationInterval());
    if (!d->step()) break;
    ++frames;
    if (shoot) recorder.shoot(*renderer, d->getGameTime());
    if (o.frames <= 0 && o.seconds <= 0 && frames >= 60 * 60 * 60) break;  // an hour at most
  }
  if (recorder.wantsFinal(d->getGameTime())) {
    d->drawScene();
    recorder.shoot(*renderer, d->getGameTime());
  }
  d->setRenderer(nullptr);
  d->setDrawsNothing(false);
  return recorder.failed() ? 1 : 0;
}

}  // namespace engine
