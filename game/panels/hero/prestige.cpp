/*
 * Entering this scene performs the prestige reset and at once replaces the scene.
 */
#include "game/panels/hero/prestige.h"

#include "engine/platform/director.h"
#include "game/app/change_bg.h"
#include "game/state/data_manager.h"

engine::Scene* Prestige::scene() {
  auto* scene = engine::Scene::create();
  scene->addChild(Prestige::create());
  return scene;
}

Prestige* Prestige::create() {
  auto* layer = new Prestige();
  layer->autorelease();
  return layer;
}

void Prestige::onEnter() {
  engine::Layer::onEnter();
  auto* data = DataManager::getInstance();
  // Comes before getCurrentBgNo, so the transit gets the background number as the reset leaves it.
  data->prestige();
  engine::Director::getInstance()->replaceScene(ChangeBg::scene(data->getCurrentBgNo()));
}
