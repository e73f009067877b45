#pragma once
// The Director runs the frame loop and owns the engine's services. One per process.
//
// Frame order, each frame of dt: queued input (touch, back key) and HTTP replies, scheduler
// (updates, then timers), actions, the running scene's frame systems (physics), a pending scene
// change, release of removed nodes, then drawing when a renderer is set (in headless mode only
// when a frame was requested).
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/ref.h"
#include "engine/base/size.h"
#include "engine/base/vec2.h"
#include "engine/event/event.h"

namespace engine {

class FileUtils;
class UserDefault;
class AudioEngine;
class HttpClient;
class HostBridge;
class Clock;
class Random;
class Scheduler;
class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Touch;
class SpriteFrameCache;
class TextureCache;

class Director {
 public:
  static Director* getInstance();

  // ---- services (created on first use; tests may install their own) ----
  FileUtils* getFileUtils();
  UserDefault* getUserDefault();  // "settings.xml" in the writable directory
  AudioEngine* getAudioEngine();
  HttpClient* getHttpClient();
  HostBridge* getHostBridge();
  Clock* getClock();
  Random* getRandom();
  // The picture caches; SpriteFrameCache::getInstance() and TextureCache::getInstance() are these.
  SpriteFrameCache* getSpriteFrameCache();
  TextureCache* getTextureCache();

  void setFileUtils(std::unique_ptr<FileUtils> v);
  void setUserDefault(std::unique_ptr<UserDefault> v);
  void setAudioEngine(std::unique_ptr<AudioEngine> v);
  void setHttpClient(std::unique_ptr<HttpClient> v);
  void setHostBridge(std::unique_ptr<HostBridge> v);
  void setClock(std::unique_ptr<Clock> v);
  void setRandom(std::unique_ptr<Random> v);

  // Drops every service, the picture caches included (tests call this between cases).
  void resetServices();

  // ---- frame systems ----
  Scheduler* getScheduler() const { return scheduler_.get(); }
  ActionManager* getActionManager() const { return actionManager_.get(); }
  EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }

  // ---- scenes ----
  // Starts the first scene at once; with a scene running it is replaceScene.
  void runWithScene(Scene* scene);
  // The running scene leaves (and is released) at the end of the current frame.
  void replaceScene(Scene* scene);
  // Suspends the running scene under `scene` at the end of the frame.
  void pushScene(Scene* scene);
  // Ends the top scene at the end of the frame and resumes the one below; ends the loop when
  // there is none.
  void popScene();
  Scene* getRunningScene() const;

  // ---- design resolution ----
  void setDesignResolutionSize(float width, float height);
  const Size& getWinSize() const { return designSize_; }
  Size getVisibleSize() const { return designSize_; }
  Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
  // The window's size in pixels (the window backend sets it).
  void setFrameSize(const Size& s) { frameSize_ = s; }
  const Size& getFrameSize() const { return frameSize_; }

  // ---- the loop ----
  // Headless mode: step() runs one frame of the fixed animation interval and the device clock
  // follows game time.
  void setHeadless(bool on);
  bool isHeadless() const { return headless_; }
  // A run that never draws a frame (headless, no screenshots): effects nobody reads may leave out
  // their purely visual steps, as long as nodes come and go at the same moments.
  void setDrawsNothing(bool on) { drawsNothing_ = on; }
  bool drawsNothing() const { return drawsNothing_; }
  // Each frame first waits (up to `maxSeconds` of wall time) for the HTTP replies in flight, so a
  // reply arrives on the frame after its request: a run on a virtual clock then repeats itself
  // whatever the network's speed. 0 turns it off (the default: replies come when they come).
  void setAwaitHttpReplies(double maxSeconds) { awaitHttpReplies_ = maxSeconds; }
  // One frame of the animation interval. False (nothing done) while stopped or ending.
  bool step();
  // One frame of `dt` seconds: the window loop calls this with the measured time.
  void mainLoop(double dt);
  void setAnimationInterval(double seconds);
  double getAnimationInterval() const { return animationInterval_; }
  // Background: frames stop until startAnimation().
  void stopAnimation() { animating_ = false; }
  void startAnimation() { animating_ = true; }
  bool isAnimating() const { return animating_; }
  // Asks the loop to finish: scenes are torn down at the end of the frame; the loop then exits.
  void end() { ending_ = true; }
  bool isEnding() const { return ending_; }
  uint64_t getTotalFrames() const { return totalFrames_; }
  // Seconds of game time run so far, and the dt of the current (or last) frame.
  double getGameTime() const { return gameTime_; }
  float getDeltaTime() const { return static_cast<float>(deltaTime_); }

  // ---- drawing ----
  // Not owned. Window mode draws every frame; headless only after requestFrame().
  void setRenderer(Renderer* renderer) { renderer_ = renderer; }
  Renderer* getRenderer() const { return renderer_; }
  void requestFrame() { frameRequested_ = true; }
  // Draws the running scene now (no-op without renderer or scene).
  void drawScene();

  // ---- input (queued, delivered at the start of the next frame) ----
  void dispatchTouchBegan(int id, const Vec2& designPoint);
  void dispatchTouchMoved(int id, const Vec2& designPoint);
  void dispatchTouchEnded(int id, const Vec2& designPoint);
  void dispatchTouchCancelled(int id, const Vec2& designPoint);
  // Press and release of the back key (Android back, Escape on the desktop).
  void dispatchBackKey();
  void dispatchKey(KeyCode key, bool pressed, bool repeat = false);
  // Where the mouse pointer is, in design space, as the window last saw it; false when it is
  // outside the design area or there is no pointer (headless).
  void setPointer(bool inside, const Vec2& designPoint = Vec2());
  bool getPointer(Vec2* designPoint) const;
  // The mouse wheel over `designPoint`, `amount` in notches (y > 0 away from the user).
  void dispatchScroll(const Vec2& designPoint, const Vec2& amount);
  // While held (a host screen such as a video covers the game) input reaches nothing: what is
  // queued or arrives is dropped, and touches in progress are cancelled at the next delivery.
  void setInputHeld(bool held) { inputHeld_ = held; }
  bool isInputHeld() const { return inputHeld_; }

  // Tears down scenes, timers, actions, listeners, queued input and counters; services stay.
  void resetForTests();

 private:
  Director();
  ~Director();

  enum class InputKind { TouchBegan, TouchMoved, TouchEnded, TouchCancelled, Key, Scroll };
  struct Input {
    InputKind kind;
    int id = 0;
    Vec2 point;
    KeyCode key = KeyCode::None;
    bool pressed = false;
    Vec2 amount = Vec2();
    bool repeat = false;
  };
  enum class SceneChange { None, Replace, Push, Pop };

  void deliverInput();
  void cancelTouches();
  void applySceneChange();
  void teardownScenes();
  void setSceneRootForInput();

  std::unique_ptr<FileUtils> fileUtils_;
  std::unique_ptr<UserDefault> userDefault_;
  std::unique_ptr<AudioEngine> audioEngine_;
  std::unique_ptr<HttpClient> httpClient_;
  std::unique_ptr<HostBridge> hostBridge_;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<SpriteFrameCache> spriteFrameCache_;
  std::unique_ptr<TextureCache> textureCache_;

  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<ActionManager> actionManager_;
  std::unique_ptr<EventDispatcher> eventDispatcher_;

  std::vector<RefPtr<Scene>> scenes_;  // the running scene is the last
  RefPtr<Scene> nextScene_;
  SceneChange sceneChange_ = SceneChange::None;

  Size designSize_;
  Size frameSize_;
  bool headless_ = false;
  bool drawsNothing_ = false;
  double awaitHttpReplies_ = 0.0;
  bool animating_ = true;
  bool ending_ = false;
  bool frameRequested_ = false;
  bool inputHeld_ = false;
  bool inFrame_ = false;
  double animationInterval_ = 1.0 / 60.0;
  double deltaTime_ = 0.0;
  double gameTime_ = 0.0;
  uint64_t totalFrames_ = 0;
  Renderer* renderer_ = nullptr;

  std::vector<Input> input_;
  bool pointerInside_ = false;
  Vec2 pointer_;
  std::unordered_map<int, RefPtr<Touch>> touches_;
};

}  // namespace engine
