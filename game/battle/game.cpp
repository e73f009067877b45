// The battle layer's creation, entering and leaving, the frame step and the back key.
#include "game/battle/game.h"

#include <string>

#include "engine/event/event_dispatcher.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/director.h"
#include "engine/scene/sprite_frame_cache.h"
#include "game/app/audio_manager.h"
#include "game/battle/battle_tags.h"
#include "game/battle/footer_tabs.h"
#include "game/panels/common/modal.h"
#include "game/services/device_time_checker.h"
#include "game/services/voxmanager.h"
#include "game/state/data_manager.h"
#include "game/state/event_names.h"
#include "game/state/rule_book.h"

namespace {

// Frame time between two periodic saves.
constexpr float kSaveInterval = 60.0f;
// Interval of the held finger's taps while auto-finger time is left.
constexpr float kAutoTapInterval = 0.1f;

}  // namespace

engine::Scene* Game::scene() {
  auto* scene = engine::PhysicsScene::create();
  auto* data = DataManager::getInstance();
  auto* world = scene->getPhysicsWorld();
  world->setGravity(engine::Vec2(0.0f, static_cast<float>(data->getTestGravity())));
  // A negative setting leaves the physics world at its own default speed.
  if (data->getTestSpeed() >= 0) world->setSpeed(static_cast<float>(data->getTestSpeed()));
  if (data->getTestDebugDraw()) world->setDebugDraw(true);
  world->setSubsteps(data->getTestSubSteps());
  scene->addChild(Game::create());
  return scene;
}

Game* Game::findRunning() {
  auto* scene = engine::Director::getInstance()->getRunningScene();
  if (!scene) return nullptr;
  for (auto* child : scene->getChildren()) {
    if (auto* game = dynamic_cast<Game*>(child)) return game->isRunning() ? game : nullptr;
  }
  return nullptr;
}

Game* Game::create() {
  auto* layer = new Game();
  layer->init();
  layer->autorelease();
  return layer;
}

Game::~Game() {
  *alive = false;
}

// Builds the layer before it joins a scene; work that needs the running scene or its physics world
// waits for onEnter().
bool Game::init() {
  setName("GameScene");
  auto* data = DataManager::getInstance();
  AudioManager::getInstance()->playBGM(
      data->getTutorialEndFlg() ? "bgm/main_bgm.mp3" : "bgm/op_bgm.mp3", true);
  resetSkillTimes();
  const std::string bg = "images/bg_" + std::to_string(data->getCurrentBgNo());
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(bg + ".plist", bg + ".png");
  auto* director = engine::Director::getInstance();
  visibleSize = director->getVisibleSize();
  visibleOrigin = director->getVisibleOrigin();
  setContentSize(visibleSize);

  addListeners();
  showHeaderBg();

  // getMainLayer() finds the field by walking these same two tags, so the nesting and the tags
  // must change together with it.
  auto* camera = engine::Layer::create();
  addChild(camera, tags::kCameraLayer, tags::kCameraLayer);
  auto* main = engine::Layer::create();
  camera->addChild(main, tags::kMainLayer, tags::kMainLayer);

  showBaseBg();
  showFeverProgress();
  // The tutorial takes precedence over fever, and fever over the area's own background.
  if (!data->getTutorialEndFlg()) {
    showBg(8);
  } else if (data->isFeverTime()) {
    showBg(10);
  } else {
    showBg(data->getBgLayerNo(data->getArea()));
  }
  showSkill();
  showFooterBg();
  if (data->getTutorialEndFlg()) {
    showFooterButtons();
    showPauseBtn();
    showArmorSkill();
    togglePlayerNewBadge();
    toggleMercenaryNewBadge();
    DataManager::postEvent(events::kToggleStoryNewBadge);
  } else {
    tutorial();
  }
  initFooterLayer();
  showPlayerDpsCritToggle();
  showMercenayDpsCritToggle();
  return true;
}

void Game::addListeners() {
  auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  auto* touch = engine::EventListenerTouchOneByOne::create();
  touch->onTouchBegan = [this](engine::Touch* t, engine::Event*) {
    touchId = t->getId();
    holdPosition = t->getLocation();
    autoTapElapsed = 0.0f;
    tap(t->getLocation());
    return true;
  };
  touch->onTouchEnded = [this](engine::Touch* t, engine::Event*) {
    if (t->getId() != touchId) return;
    holdPosition = engine::Vec2::ZERO;
    autoTapElapsed = 0.0f;
  };
  touch->onTouchCancelled = touch->onTouchEnded;
  dispatcher->addEventListenerWithSceneGraphPriority(touch, this);

  auto* keys = engine::EventListenerKeyboard::create();
  keys->onKeyReleased = [this](engine::KeyCode key, engine::Event*) {
    if (key == engine::KeyCode::Back || key == engine::KeyCode::Escape) onBackKey();
  };
  keys->onKeyPressed = [this](engine::KeyCode key, engine::Event* event) {
    auto* pressed = dynamic_cast<engine::EventKeyboard*>(event);
    onKeyPressed(key, pressed && pressed->isRepeat());
  };
  dispatcher->addEventListenerWithSceneGraphPriority(keys, this);

  eventListeners.push_back(dispatcher->addCustomEventListener(
      events::kRemoveMob, [this](engine::EventCustom*) { removeMob(); }));
  eventListeners.push_back(dispatcher->addCustomEventListener(
      events::kRemoveGoddess, [this](engine::EventCustom*) { removeGoddess(); }));
  eventListeners.push_back(dispatcher->addCustomEventListener(
      events::kTogglePlayerNewBadge, [this](engine::EventCustom*) { togglePlayerNewBadge(); }));
  achievementListener = dispatcher->addCustomEventListener(
      events::kReloadAchivement, [this](engine::EventCustom*) { toggleMercenaryNewBadge(); });

  contactListener = engine::EventListenerPhysicsContact::create();
  contactListener->onContactBegin = [this](engine::PhysicsContact& c) { return onContactBegin(c); };
}

void Game::onEnter() {
  engine::Layer::onEnter();
  *alive = true;
  // The world exists once the layer is in its physics scene.
  if (auto* world = engine::PhysicsWorld::forNode(this)) {
    world->addContactListener(contactListener.get(), this);
  }
  auto* data = DataManager::getInstance();
  if (data->getTutorialEndFlg()) {
    scheduleOnce([this](float) { createPlayer(); }, 0.5f, "onEnterCreatePlayer");
  }
  scheduleOnce([this](float) { spawnMob(); }, 0.7f, "onEnterSpawnMob");
  if (data->getTutorialEndFlg()) {
    showArea();
    showStage();
  }
  scheduleUpdate();
  scheduleOnce([this](float) { addAllMercenary(); }, 0.6f, "onEnterAddMercenary");
  watchLoginBonusDay();

  if (data->getPrestigeMovie() >= 1) {
    data->setPrestigeMovie(0);
    tapPauseBtn(false);
    const bool help = data->isShowHelp(rules::kHelpPrestigeReturn);
    if (help) data->setShowHelp(rules::kHelpPrestigeReturn);
    const std::string pattern = help ? "_help_12_%s.plist" : "_risutora_%s.plist";
    std::function<void()> onClose;
    if (help || data->getPrestigeArmor() > 0) {
      onClose = [this] {
        showPrestigeArmor();
        if (DataManager::getInstance()->getShowAreaCutinFlg()) areaCutin();
      };
    }
    openStory(pattern, onClose);
  } else if (data->getPrestigeArmor() > 0) {
    showPrestigeArmor();
  } else if (data->getShowAreaCutinFlg()) {
    areaCutin();
  }
}

void Game::onExit() {
  *alive = false;
  auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  if (achievementListener) {
    dispatcher->removeEventListener(achievementListener);
    achievementListener = nullptr;
  }
  // Only this layer's own: a battle built before this one leaves must keep its listeners.
  for (auto* listener : eventListeners) dispatcher->removeEventListener(listener);
  eventListeners.clear();
  if (auto* world = engine::PhysicsWorld::forNode(this)) world->removeContactListenersOf(this);
  engine::Layer::onExit();
}

// Null until init() has added the camera layer, so callers need to check the result.
engine::Node* Game::getMainLayer() const {
  auto* camera = getChildByTag(tags::kCameraLayer);
  return camera ? camera->getChildByTag(tags::kMainLayer) : nullptr;
}

void Game::update(float dt) {
  auto* data = DataManager::getInstance();
  // The test includes this frame's time, and the surplus is dropped: at 59.99 seconds a frame of
  // 0.02 saves and restarts from 0. This stands above the pause check, so periodic saving
  // continues while the battle is paused.
  if (saveElapsed + dt > kSaveInterval) {
    saveElapsed = 0.0f;
    data->saveAsync();
  } else {
    saveElapsed += dt;
  }
  if (data->getForgroundFlg()) handleForeground();
  showSaveNotices();
  // Everything below stands still during a pause: auto-finger time, skill drops, the boss timer,
  // fever and the goddess.
  if (paused) return;

  if (data->getAutoFingerTime() > 0) {
    // The time runs down whether or not a finger is held.
    data->setAutoFingerTime(data->getAutoFingerTime() - dt);
    if (data->getAutoFingerTime() <= 0) removeNotice(rules::kNoticeAutoFinger);
    if (holdPosition != engine::Vec2::ZERO) {
      // With frames of 0.03 seconds the counter reaches 0.09 after three, and the fourth makes
      // 0.12 and taps. The counter restarts from zero, so a long frame gives one tap, not several.
      if (autoTapElapsed + dt > kAutoTapInterval) {
        autoTapElapsed = 0.0f;
        tap(holdPosition);
      } else {
        autoTapElapsed += dt;
      }
    }
  }
  if (data->dropSkill()) spawnSkill();
  // The clock runs only on the boss stage and stops counting once the boss is marked killed.
  // Exactly zero still draws the dial; the loss comes below zero.
  if (data->getStage() == rules::kBossStage && !data->getBossKillFlg()) {
    bossTimeLeft -= dt;
    if (bossTimeLeft < 0) {
      lose();
    } else {
      showRadialProgress();
    }
  }
  // Time is taken off first, so the bar and the monster check below work with the value after this
  // frame.
  data->decrementFeverTime(dt);
  showFeverProgress();
  if (data->isFeverTime()) spawnFeverMob(dt);
  if (data->getGoddessFlg()) {
    // The request is cleared before spawning, so one request does not bring a goddess every frame.
    data->resetGoddessFlg();
    spawnGoddess();
  }
}

void Game::handleForeground() {
  auto* data = DataManager::getInstance();
  // Lowered first, otherwise update() would start another time check on the next frame.
  data->setForgroundFlg(false);
  reloadAllMercenary();
  scheduleOnce([this](float) { show2xBtn(); }, 10.0f, "show2xBtn");
  // The callback holds the flag weakly and tests it before touching any member, since the answer
  // may come after this layer has left the scene or been destroyed.
  std::weak_ptr<bool> live = alive;
  DeviceTimeChecker::getInstance()->check([this, live](DeviceTimeCheckerResult result) {
    auto flag = live.lock();
    // The battle may have been replaced while the server was asked.
    if (!flag || !*flag) return;
    auto* running = engine::Director::getInstance()->getRunningScene();
    // Even a live layer stays silent unless its own scene is the one running.
    if (!running || getParent() != running) return;
    switch (result) {
      case kDeviceTimeAccepted:
        showSleepCoin();
        showLoginBonusBtn();
        break;
      case kDeviceTimeNoAnswer:
        showNetWorkWarning();
        break;
      case kDeviceTimeRejected:
        showDeviceTimeWarning();
        break;
    }
  });
}

void Game::onBackKey() {
  auto* data = DataManager::getInstance();
  if (!data->getTutorialEndFlg()) return;
  // A story being played is in front of everything and is read through to its end.
  if (getChildByTag(tags::kStoryWindow)) return;
  // The topmost window first, then an open tab, then the question whether to quit.
  if (Modal* window = topWindow()) {
    window->requestClose();
    return;
  }
  for (int tab = 0; tab < kFooterTabCount; ++tab) {
    if (tabOpen[tab]) {
      toggleTab(tab);
      return;
    }
  }
  auto* vox = Voxmanager::getInstance();
  if (vox->quitDirectly) {
    vox->saveAndEndMainLoop();
  } else {
    vox->VoxCallJava("Quite");
  }
}

Modal* Game::topWindow() {
  // The search relies on children being in drawing order; after sorting, the last modal in the
  // list is the one in front.
  sortAllChildren();
  const auto& children = getChildren();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (auto* window = dynamic_cast<Modal*>(*it)) return window;
  }
  return nullptr;
}
