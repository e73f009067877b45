#include "engine/platform/director.h"

#include <algorithm>

#include "engine/action/action_manager.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/event/event_dispatcher.h"
#include "engine/event/touch.h"
#include "engine/platform/audio_engine.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/host_bridge.h"
#include "engine/platform/http_client.h"
#include "engine/platform/scheduler.h"
#include "engine/platform/user_default.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite_frame_cache.h"

namespace engine {

Director* Director::getInstance() {
  static Director* instance = new Director();  // never destroyed: services outlive static teardown
  return instance;
}

namespace {
// Until the launch step sizes it from the screen.
constexpr Size kDefaultDesignSize{640.0f, 1024.0f};
}  // namespace

// These three exist from the start and are never replaced, so the loop uses them without a null
// check; the other services wait for their getters.
Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()),
      designSize_(kDefaultDesignSize),
      frameSize_(kDefaultDesignSize) {}

Director::~Director() = default;

FileUtils* Director::getFileUtils() {
  if (!fileUtils_) fileUtils_ = std::make_unique<FileUtils>();
  return fileUtils_.get();
}

UserDefault* Director::getUserDefault() {
  // The path comes from the FileUtils in place at this moment; installing another one later does
  // not move the settings.
  if (!userDefault_)
    userDefault_ =
        std::make_unique<UserDefault>(getFileUtils()->getWritablePath() + "settings.xml");
  return userDefault_.get();
}

AudioEngine* Director::getAudioEngine() {
  if (!audioEngine_) {
    audioEngine_ = std::make_unique<AudioEngine>();
    // Headless means no sound device: the silent driver at once, without asking the real ones.
    audioEngine_->setSilent(headless_);
  }
  return audioEngine_.get();
}

HttpClient* Director::getHttpClient() {
  if (!httpClient_) httpClient_ = std::make_unique<HttpClient>();
  return httpClient_.get();
}

HostBridge* Director::getHostBridge() {
  if (!hostBridge_) hostBridge_ = std::make_unique<HostBridge>();
  return hostBridge_.get();
}

Clock* Director::getClock() {
  if (!clock_) clock_ = std::make_unique<Clock>();
  return clock_.get();
}

SpriteFrameCache* Director::getSpriteFrameCache() {
  if (!spriteFrameCache_) spriteFrameCache_ = std::make_unique<SpriteFrameCache>();
  return spriteFrameCache_.get();
}

TextureCache* Director::getTextureCache() {
  if (!textureCache_) textureCache_ = std::make_unique<TextureCache>();
  return textureCache_.get();
}

Random* Director::getRandom() {
  if (!random_) random_ = std::make_unique<Random>();
  return random_.get();
}

// As with the other setters here, the service held before is destroyed, so pointers from its
// getter go stale. Passing null makes the getter build a default one next time.
void Director::setFileUtils(std::unique_ptr<FileUtils> v) {
  fileUtils_ = std::move(v);
}
void Director::setUserDefault(std::unique_ptr<UserDefault> v) {
  userDefault_ = std::move(v);
}
void Director::setAudioEngine(std::unique_ptr<AudioEngine> v) {
  audioEngine_ = std::move(v);
}
void Director::setHttpClient(std::unique_ptr<HttpClient> v) {
  httpClient_ = std::move(v);
}
void Director::setHostBridge(std::unique_ptr<HostBridge> v) {
  hostBridge_ = std::move(v);
}
void Director::setClock(std::unique_ptr<Clock> v) {
  clock_ = std::move(v);
}
void Director::setRandom(std::unique_ptr<Random> v) {
  random_ = std::move(v);
}

void Director::resetServices() {
  // Frames hold their sheets: the frames go first.
  spriteFrameCache_.reset();
  textureCache_.reset();
  httpClient_.reset();
  audioEngine_.reset();
  userDefault_.reset();
  fileUtils_.reset();
  hostBridge_.reset();
  clock_.reset();
  random_.reset();
}

// ---- scenes ------------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
  if (!scene) return;
  if (!scenes_.empty()) {
    replaceScene(scene);
    return;
  }
  // No scene is running that could be in the middle of a callback, so this one enters at once.
  scenes_.emplace_back(scene);
  setSceneRootForInput();
  scene->onEnter();
}

void Director::replaceScene(Scene* scene) {
  if (!scene) return;
  if (scenes_.empty()) {
    runWithScene(scene);
    return;
  }
  // Just recorded here, because the caller may be code of the running scene, which the change may
  // release. There is one slot: a later replace, push or pop in the same frame overrides this one.
  nextScene_.reset(scene);
  sceneChange_ = SceneChange::Replace;
}

void Director::pushScene(Scene* scene) {
  if (!scene) return;
  if (scenes_.empty()) {
    runWithScene(scene);
    return;
  }
  nextScene_.reset(scene);
  sceneChange_ = SceneChange::Push;
}

void Director::popScene() {
  if (scenes_.empty()) return;
  nextScene_.reset();
  sceneChange_ = SceneChange::Pop;
}

Scene* Director::getRunningScene() const {
  return scenes_.empty() ? nullptr : scenes_.back().get();
}

void Director::applySceneChange() {
  // The slot is emptied before any scene code runs, so a change requested from onExit or onEnter
  // is kept for the next frame.
  SceneChange change = sceneChange_;
  sceneChange_ = SceneChange::None;
  RefPtr<Scene> next = std::move(nextScene_);
  nextScene_.reset();
  if (change == SceneChange::None || scenes_.empty()) return;

  RefPtr<Scene> old = scenes_.back();
  if (old->isRunning()) old->onExit();
  switch (change) {
    case SceneChange::Replace:
      old->cleanup();
      scenes_.back() = next;
      break;
    // The covered scene has exited but is not cleaned up, so a pop can enter it again.
    case SceneChange::Push:
      scenes_.push_back(next);
      break;
    case SceneChange::Pop:
      old->cleanup();
      scenes_.pop_back();
      // Popping the last scene leaves nothing to run; mainLoop sees the flag and tears down in
      // this same frame.
      if (scenes_.empty()) ending_ = true;
      break;
    case SceneChange::None:
      break;
  }
  setSceneRootForInput();
  if (Scene* running = getRunningScene(); running && !running->isRunning()) running->onEnter();
}

void Director::teardownScenes() {
  while (!scenes_.empty()) {
    RefPtr<Scene> top = scenes_.back();
    // Taken off the stack first, so getRunningScene no longer returns the scene while it exits.
    scenes_.pop_back();
    if (top->isRunning()) top->onExit();
    top->cleanup();
  }
  if (nextScene_) nextScene_->cleanup();
  nextScene_.reset();
  sceneChange_ = SceneChange::None;
  setSceneRootForInput();
}

void Director::setSceneRootForInput() {
  eventDispatcher_->setSceneRoot(getRunningScene());
}

// ---- design resolution -----------------------------------------------------------------------

void Director::setDesignResolutionSize(float width, float height) {
  if (width <= 0.0f || height <= 0.0f) {
    logWarning("setDesignResolutionSize: %g x %g ignored", width, height);
    return;
  }
  designSize_ = Size(width, height);
}

// ---- the loop --------------------------------------------------------------------------------

void Director::setHeadless(bool on) {
  headless_ = on;
  // Creates the clock if needed. A clock installed later is not made virtual by this call, so use
  // setClock first.
  if (on) getClock()->setVirtual(true);
  if (audioEngine_) audioEngine_->setSilent(on);  // only before its device is opened
}

void Director::setAnimationInterval(double seconds) {
  if (seconds > 0.0) animationInterval_ = seconds;
}

bool Director::step() {
  // False also inside a frame, so a callback cannot run a nested one. mainLoop does not look at
  // animating_, so a caller that uses it directly has to check isAnimating itself.
  if (ending_ || !animating_ || inFrame_) return false;
  mainLoop(animationInterval_);
  return true;
}

void Director::mainLoop(double dt) {
  if (ending_ || inFrame_) return;
  inFrame_ = true;
  // Counters move before any callback, so handlers read the values of the frame they run in.
  deltaTime_ = dt;
  gameTime_ += dt;
  ++totalFrames_;
  getClock()->advance(dt);  // only a virtual clock moves

  deliverInput();
  // The member is tested instead of calling the getter, so a game without HTTP does not create a
  // client.
  if (httpClient_) {
    if (awaitHttpReplies_ > 0.0) httpClient_->awaitResponses(awaitHttpReplies_);
    httpClient_->dispatchResponses();
  }
  scheduler_->update(static_cast<float>(dt));
  actionManager_->update(static_cast<float>(dt));
  if (RefPtr<Scene> scene = getRunningScene()) scene->runFrameSystems(static_cast<float>(dt));
  // By now the frame's input, timers, actions and systems are done, so the old scene can go. The
  // pool drains after the change and any teardown, and before drawing.
  applySceneChange();
  if (ending_) teardownScenes();
  ReleasePool::drain();

  if (renderer_ && (!headless_ || frameRequested_)) {
    // Cleared before drawing, so a request made while drawing counts for the next frame. Without a
    // renderer the request stays pending.
    frameRequested_ = false;
    drawScene();
  }
  inFrame_ = false;
}

void Director::drawScene() {
  Scene* scene = getRunningScene();
  if (!renderer_ || !scene) return;
  renderer_->beginFrame();
  scene->visit(*renderer_, AffineTransform::IDENTITY);
  renderer_->endFrame();
}

// ---- input -----------------------------------------------------------------------------------

void Director::dispatchTouchBegan(int id, const Vec2& p) {
  input_.push_back(Input{InputKind::TouchBegan, id, p});
}
void Director::dispatchTouchMoved(int id, const Vec2& p) {
  input_.push_back(Input{InputKind::TouchMoved, id, p});
}
void Director::dispatchTouchEnded(int id, const Vec2& p) {
  input_.push_back(Input{InputKind::TouchEnded, id, p});
}
void Director::dispatchTouchCancelled(int id, const Vec2& p) {
  input_.push_back(Input{InputKind::TouchCancelled, id, p});
}
void Director::dispatchBackKey() {
  dispatchKey(KeyCode::Back, true);
  dispatchKey(KeyCode::Back, false);
}
void Director::dispatchKey(KeyCode key, bool pressed, bool repeat) {
  Input in{InputKind::Key, 0, Vec2()};
  in.key = key;
  in.pressed = pressed;
  in.repeat = repeat;
  input_.push_back(in);
}

void Director::setPointer(bool inside, const Vec2& designPoint) {
  pointerInside_ = inside;
  pointer_ = designPoint;
}

bool Director::getPointer(Vec2* designPoint) const {
  if (pointerInside_ && designPoint) *designPoint = pointer_;
  return pointerInside_;
}

void Director::dispatchScroll(const Vec2& p, const Vec2& amount) {
  Input in{InputKind::Scroll, 0, p};
  in.amount = amount;
  input_.push_back(in);
}

void Director::deliverInput() {
  if (inputHeld_) {
    input_.clear();
    cancelTouches();
    return;
  }
  // Handlers may queue more input; that waits for the next frame.
  std::vector<Input> batch;
  batch.swap(input_);
  for (const Input& in : batch) {
    if (ending_) break;
    // A handler may have started a video: the rest of the batch goes too.
    if (inputHeld_) {
      cancelTouches();
      return;
    }
    switch (in.kind) {
      case InputKind::TouchBegan: {
        // A second press of a finger still down: the old touch ends first.
        if (auto it = touches_.find(in.id); it != touches_.end()) {
          RefPtr<Touch> old = it->second;
          touches_.erase(it);
          eventDispatcher_->dispatchTouch(EventTouch::Code::Cancelled, old.get());
        }
        RefPtr<Touch> touch(new Touch(in.id, in.point));
        touch->release();  // RefPtr holds the only reference
        touches_[in.id] = touch;
        eventDispatcher_->dispatchTouch(EventTouch::Code::Began, touch.get());
        break;
      }
      case InputKind::TouchMoved: {
        auto it = touches_.find(in.id);
        if (it == touches_.end()) break;  // no press seen: ignore
        RefPtr<Touch> touch = it->second;
        touch->moveTo(in.point);
        eventDispatcher_->dispatchTouch(EventTouch::Code::Moved, touch.get());
        break;
      }
      case InputKind::TouchEnded:
      case InputKind::TouchCancelled: {
        auto it = touches_.find(in.id);
        if (it == touches_.end()) break;
        RefPtr<Touch> touch = it->second;
        touches_.erase(it);
        if (touch->getLocation() != in.point) touch->moveTo(in.point);
        eventDispatcher_->dispatchTouch(in.kind == InputKind::TouchEnded
                                            ? EventTouch::Code::Ended
                                            : EventTouch::Code::Cancelled,
                                        touch.get());
        break;
      }
      case InputKind::Key:
        eventDispatcher_->dispatchKey(in.key, in.pressed, in.repeat);
        break;
      case InputKind::Scroll:
        eventDispatcher_->dispatchScroll(in.point, in.amount);
        break;
    }
  }
}

void Director::cancelTouches() {
  // In the order the fingers are numbered, so a run repeats itself.
  std::vector<std::pair<int, RefPtr<Touch>>> held(touches_.begin(), touches_.end());
  touches_.clear();
  std::sort(held.begin(), held.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& entry : held)
    eventDispatcher_->dispatchTouch(EventTouch::Code::Cancelled, entry.second.get());
}

// ---- tests -----------------------------------------------------------------------------------

void Director::resetForTests() {
  teardownScenes();
  input_.clear();
  touches_.clear();
  pointerInside_ = false;
  scheduler_->unscheduleAll();
  actionManager_->removeAllActions();
  eventDispatcher_->removeAllEventListeners();
  ReleasePool::drain();
  scheduler_->setTimeScale(1.0f);
  designSize_ = kDefaultDesignSize;
  frameSize_ = kDefaultDesignSize;
  headless_ = false;
  drawsNothing_ = false;
  animating_ = true;
  ending_ = false;
  frameRequested_ = false;
  inputHeld_ = false;
  animationInterval_ = 1.0 / 60.0;
  deltaTime_ = 0.0;
  gameTime_ = 0.0;
  totalFrames_ = 0;
  renderer_ = nullptr;
}

}  // namespace engine
