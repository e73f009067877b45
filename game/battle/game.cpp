#include "game/battle/game.h"

#include <string>

#include "engine/platform/director.h"
#include "engine/scene/sprite.h"
#include "engine/scene/sprite_frame_cache.h"
#include "game/app/audio_manager.h"
#include "game/battle/battle_tags.h"
#include "game/state/data_manager.h"

engine::Scene* Game::scene() {
  auto* scene = engine::Scene::create();
  scene->addChild(Game::create());
  return scene;
}

Game* Game::create() {
  auto* layer = new Game();
  layer->init();
  layer->autorelease();
  return layer;
}

bool Game::init() {
  setName("GameScene");
  auto* data = DataManager::getInstance();
  AudioManager::getInstance()->playBGM(
      data->getTutorialEndFlg() ? "bgm/main_bgm.mp3" : "bgm/op_bgm.mp3", true);
  const std::string bg = "images/bg_" + std::to_string(data->getCurrentBgNo());
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(bg + ".plist", bg + ".png");
  auto* director = engine::Director::getInstance();
  visibleSize = director->getVisibleSize();
  visibleOrigin = director->getVisibleOrigin();

  auto* camera = engine::Layer::create();
  addChild(camera, tags::kCameraLayer, tags::kCameraLayer);
  auto* main = engine::Layer::create();
  camera->addChild(main, tags::kMainLayer, tags::kMainLayer);
  showBaseBg();
  return true;
}

void Game::showBaseBg() {
  auto* main = getChildByTag(tags::kCameraLayer)->getChildByTag(tags::kMainLayer);
  const std::string bg = "bg_" + std::to_string(DataManager::getInstance()->getCurrentBgNo());
  auto* sky = engine::Sprite::createWithSpriteFrameName(bg + "_s.png");
  sky->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
  sky->setPosition(visibleOrigin.x + visibleSize.width / 2,
                   visibleOrigin.y + visibleSize.height - 1);
  main->addChild(sky, tags::kSky, tags::kSky);
  auto* ground = engine::Sprite::createWithSpriteFrameName(bg + "_base.png");
  ground->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
  ground->setPosition(visibleOrigin.x + visibleSize.width / 2,
                      visibleOrigin.y + visibleSize.height);
  main->addChild(ground, tags::kGround, tags::kGround);
}
