#pragma once
// The app shell in the headless harness: the real desktop host on the Director's bridge, a fresh
// save in the harness's temporary directory, the generated assets and the virtual clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/clock.h"
#include "engine/platform/director.h"
#include "engine/platform/host_bridge.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite_frame_cache.h"
#include "engine/testing/harness.h"
#include "game/app/app_delegate.h"
#include "game/app/audio_manager.h"
#include "game/app/loading.h"
#include "game/app/splash.h"
#include "game/battle/game.h"
#include "game/services/server_config.h"
#include "game/services/voxmanager.h"
#include "game/state/data_manager.h"
#include "host/desktop_host.h"

namespace apptest {

constexpr int kTutorialDone = DataManager::kTutorialLastState + 1;

// The first layer of type T in the running scene, or null.
template <typename T>
T* runningLayer() {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (!scene) return nullptr;
  for (engine::Node* child : scene->getChildren())
    if (auto* layer = dynamic_cast<T*>(child)) return layer;
  return nullptr;
}

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataManager::setEventSink(nullptr);
    DataManager::destroyInstance();
    AudioManager::destroyInstance();
    Voxmanager::destroyInstance();
    // The battle's server check must fail at once, never leave the machine.
    ServerConfig::setBaseUrl("http://127.0.0.1:9");
  }

  void TearDown() override {
    DataManager::waitForPendingSaves();
    DataManager::destroyInstance();
    Voxmanager::destroyInstance();
    ServerConfig::setBaseUrl("");
    host_.reset();
  }

  // The desktop host on the Director's bridge; `offline` is its --offline flag.
  host::DesktopHost& startHost(bool offline = false) {
    host::DesktopHostOptions options;
    options.offline = offline;
    options.autoConfirmQuit = true;
    options.desktopNotifications = false;
    host_ = std::make_unique<host::DesktopHost>(options);
    host_->registerMethods(*engine::Director::getInstance()->getHostBridge());
    return *host_;
  }

  // A save past the tutorial, written at the current device time.
  void writeFinishedSave() {
    auto* data = DataManager::getInstance();
    data->setTutorialState(kTutorialDone);
    data->save();
    DataManager::destroyInstance();
  }

  // Launches on a frame of `width` x `height` pixels.
  void launch(float width = 720, float height = 1280) {
    engine::Director::getInstance()->setFrameSize(engine::Size(width, height));
    ASSERT_TRUE(app_.applicationDidFinishLaunching());
    quietBattle();
  }

  // The battle's first frame after a launch or a return asks the server on a worker thread;
  // these tests leave that to the server check's own tests.
  static void quietBattle() { DataManager::getInstance()->setForgroundFlg(false); }

  // Runs frames until the running scene holds a T (at most `limit` seconds); the game time then.
  template <typename T>
  double runUntil(double limit) {
    auto* director = engine::Director::getInstance();
    const double end = director->getGameTime() + limit;
    while (!runningLayer<T>() && director->getGameTime() < end) harness_.stepFrames(1);
    return director->getGameTime();
  }

  static double now() { return engine::Director::getInstance()->getGameTime(); }
  static engine::Clock* clock() { return engine::Director::getInstance()->getClock(); }

  engine::testing::Harness harness_;
  std::unique_ptr<host::DesktopHost> host_;
  AppDelegate app_;
};

}  // namespace apptest
