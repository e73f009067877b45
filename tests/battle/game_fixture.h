#pragma once
// A battle scene on a fresh save past the tutorial, in the headless harness with the generated
// assets, a seeded random generator and the virtual clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/event/event_dispatcher.h"
#include "engine/platform/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite_frame_cache.h"
#include "engine/testing/harness.h"
#include "game/app/audio_manager.h"
#include "game/app/loading.h"
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/services/voxmanager.h"
#include "game/state/data_manager.h"

namespace battle_test {

// The state number the tutorial ends with.
constexpr int kTutorialDone = DataManager::kTutorialLastState + 1;

class GameTest : public ::testing::Test {
 protected:
  static constexpr uint32_t kGachaSeed = 1;
  void SetUp() override {
    DataManager::setEventSink(nullptr);
    DataManager::destroyInstance();
    AudioManager::destroyInstance();
    Voxmanager::destroyInstance();
    // Draws (relics, avatars) follow a fixed sequence, so a run plays the same every time.
    DataManager::setGachaSeedSource([seed = kGachaSeed]() mutable { return seed++; });
    data_ = DataManager::getInstance();
    data_->setTutorialState(kTutorialDone);
    // The first frame after launch would check the server; tests ask for it themselves.
    data_->setForgroundFlg(false);
    for (const char* atlas : Loading::LOAD_IMAGE) {
      std::string base = atlas;
      if (base == "images/image_") base += "en";
      engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(base + ".plist",
                                                                       base + ".png");
    }
  }

  void TearDown() override {
    DataManager::waitForPendingSaves();
    harness_.stepFrames(1);
    DataManager::setEventSink(nullptr);
    DataManager::destroyInstance();
    DataManager::setGachaSeedSource(nullptr);
  }

  // A fresh save past the tutorial, for a test's next case: the last battle goes first (it
  // reads the state), then the state it read.
  void freshState() {
    game_ = nullptr;
    harness_.runScene(engine::Scene::create());
    harness_.stepFrames(1);
    DataManager::destroyInstance();
    data_ = DataManager::getInstance();
    data_->setTutorialState(kTutorialDone);
    data_->setForgroundFlg(false);
  }

  // Runs a new battle scene and lets its entering timers (hero, wave, mercenaries) pass.
  Game* start(double settle = 1.0) {
    engine::Scene* scene = Game::scene();
    harness_.runScene(scene);
    game_ = nullptr;
    for (auto* child : scene->getChildren()) {
      if (auto* g = dynamic_cast<Game*>(child)) game_ = g;
    }
    harness_.stepSeconds(settle);
    return game_;
  }

  // Names of the custom events posted from now on.
  void watch(const std::vector<std::string>& names) {
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (const std::string& name : names) {
      dispatcher->addCustomEventListener(
          name, [this, name](engine::EventCustom*) { posted_.push_back(name); });
    }
  }

  engine::Node* panelChild(int tag) const {
    auto* panel = game_->getChildByTag(tags::kAreaPanel);
    return panel ? panel->getChildByTag(tag) : nullptr;
  }

  engine::Vec2 centre() const {
    auto* d = engine::Director::getInstance();
    return engine::Vec2(d->getVisibleOrigin().x + d->getVisibleSize().width / 2,
                        d->getVisibleOrigin().y + d->getVisibleSize().height / 2);
  }

  engine::testing::Harness harness_;
  DataManager* data_ = nullptr;
  Game* game_ = nullptr;
  std::vector<std::string> posted_;
};

}  // namespace battle_test
