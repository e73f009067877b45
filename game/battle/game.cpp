#include "game/battle/game.h"

#include <string>

#include "engine/platform/director.h"
#include "engine/scene/sprite.h"
#include "engine/scene/sprite_frame_cache.h"
#include "game/app/audio_manager.h"
#include "game/state/data_manager.h"

namespace {
constexpr int kTagCameraLayer = 1256;
constexpr int kTagMainLayer = 1255;
constexpr int kTagSky = 1254;
constexpr int kTagGround = 3;
}  // namespace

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
  addChild(camera, kTagCameraLayer, kTagCameraLayer);
  auto* main = engine::Layer::create();
  camera->addChild(main, kTagMainLayer, kTagMainLayer);
  showBaseBg();
  return true;
}

void Game::showBaseBg() {
  auto* main = getChildByTag(kTagCameraLayer)->getChildByTag(kTagMainLayer);
  const std::string bg = "bg_" + std::to_string(DataManager::getInstance()->getCurrentBgNo());
  auto* sky = engine::Sprite::createWithSpriteFrameName(bg + "_s.png");
  sky->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
  sky->setPosition(visibleOrigin.x + visibleSize.width / 2,
                   visibleOrigin.y + visibleSize.height - 1);
  main->addChild(sky, kTagSky, kTagSky);
  auto* ground = engine::Sprite::createWithSpriteFrameName(bg + "_base.png");
  ground->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
  ground->setPosition(visibleOrigin.x + visibleSize.width / 2,
                      visibleOrigin.y + visibleSize.height);
  main->addChild(ground, kTagGround, kTagGround);
}
