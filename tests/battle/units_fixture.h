#pragma once
// A battle field without the battle layer: a physics scene holding the camera layer, the main
// layer and the floor picture, with the atlases the units draw from, a fresh save past the
// tutorial and a seeded random generator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/event/event_dispatcher.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "engine/scene/sprite_frame_cache.h"
#include "engine/testing/harness.h"
#include "game/app/audio_manager.h"
#include "game/battle/battle_tags.h"
#include "game/state/data_manager.h"
#include "game/state/event_names.h"

namespace units_test {

inline void loadAtlas(const std::string& base) {
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(base + ".plist", base + ".png");
}

class UnitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataManager::destroyInstance();
    AudioManager::destroyInstance();
    dm_ = DataManager::getInstance();
    dm_->setTutorialState(DataManager::kTutorialLastState + 1);
    dm_->setCurrentBgNo(0);
    for (const std::string& a : atlases()) loadAtlas(a);
    scene_ = engine::PhysicsScene::create();
    harness_.runScene(scene_);
    camera_ = engine::Layer::create();
    scene_->addChild(camera_, tags::kCameraLayer, tags::kCameraLayer);
    main_ = engine::Layer::create();
    camera_->addChild(main_, tags::kMainLayer, tags::kMainLayer);
    auto* floor = engine::Sprite::createWithSpriteFrameName("bg_0_base.png");
    floor->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    floor->setPosition(visible().width / 2, visible().height);
    main_->addChild(floor, tags::kGround, tags::kGround);
    // No gravity: units stay where a test puts them unless it pushes them.
    scene_->getPhysicsWorld()->setGravity(engine::Vec2(0.0f, 0.0f));
    removeMobListener_ = dispatcher()->addCustomEventListener(
        events::kRemoveMob, [this](engine::EventCustom*) { ++removeMobEvents_; });
  }

  void TearDown() override {
    // Tear the scene down while the save is still there: leaving the scene credits pickups.
    engine::Director::getInstance()->resetForTests();
    DataManager::destroyInstance();
    AudioManager::destroyInstance();
  }

  virtual std::vector<std::string> atlases() const {
    return {"images/main", "images/hero", "images/friend", "images/bg_0"};
  }

  static engine::Size visible() { return engine::Director::getInstance()->getVisibleSize(); }
  static engine::EventDispatcher* dispatcher() {
    return engine::Director::getInstance()->getEventDispatcher();
  }
  // Every child of the main layer with `tag`, as `T` where it is one.
  template <class T>
  std::vector<T*> childrenOf(engine::Node* parent, int tag) const {
    std::vector<T*> out;
    for (engine::Node* child : parent->getChildren()) {
      if (child->getTag() != tag) continue;
      if (auto* t = dynamic_cast<T*>(child)) out.push_back(t);
    }
    return out;
  }
  // A plain box standing in for the hero's touch, at `at` on the main layer.
  engine::Node* placeHeroProbe(const engine::Vec2& at, float size = 80.0f) {
    auto* hero = engine::Node::create();
    hero->setContentSize(engine::Size(size, size));
    hero->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    hero->setPosition(at);
    main_->addChild(hero, tags::kPlayer, tags::kPlayer);
    return hero;
  }

  engine::testing::Harness harness_;
  DataManager* dm_ = nullptr;
  engine::PhysicsScene* scene_ = nullptr;
  engine::Node* camera_ = nullptr;
  engine::Node* main_ = nullptr;
  int removeMobEvents_ = 0;
  engine::EventListenerCustom* removeMobListener_ = nullptr;
};

}  // namespace units_test
