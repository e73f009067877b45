#include "game/app/splash.h"

#include "engine/platform/director.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/sprite.h"
#include "game/app/loading.h"

namespace {
constexpr float kSplashSeconds = 1.5f;
constexpr const char* kPicture = "portrait.png";
}  // namespace

engine::Scene* Splash::scene() {
  auto* scene = engine::Scene::create();
  scene->addChild(Splash::create());
  return scene;
}

Splash* Splash::create() {
  auto* layer = new Splash();
  layer->init();
  layer->autorelease();
  return layer;
}

bool Splash::init() {
  auto* director = engine::Director::getInstance();
  const engine::Size size = director->getVisibleSize();
  const engine::Vec2 origin = director->getVisibleOrigin();
  auto* picture = engine::Sprite::create(kPicture);
  picture->setPosition(origin.x + size.width / 2, origin.y + size.height / 2);
  addChild(picture);
  scheduleOnce([this](float dt) { gameStart(dt); }, kSplashSeconds, "gameStart");
  return true;
}

void Splash::gameStart(float) {
  // Shown once a run: the picture goes with the splash's sprite instead of staying cached.
  engine::TextureCache::getInstance()->removeTextureForKey(kPicture);
  engine::Director::getInstance()->replaceScene(Loading::scene());
}
