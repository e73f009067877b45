/*
 * Unloads the atlases of all the numbered backgrounds, stores the new background number in
 * DataManager and at once replaces itself with a new battle scene.
 */
#include "game/app/change_bg.h"

#include <string>

#include "engine/platform/director.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/sprite_frame_cache.h"
#include "game/battle/game.h"
#include "game/state/data_manager.h"

engine::Scene* ChangeBg::scene(int bgNo) {
  auto* scene = engine::Scene::create();
  scene->addChild(ChangeBg::create(bgNo));
  return scene;
}

ChangeBg* ChangeBg::create(int bgNo) {
  auto* layer = new ChangeBg(bgNo);
  layer->autorelease();
  return layer;
}

void ChangeBg::onEnter() {
  engine::Layer::onEnter();
  for (int i = 0; i < kBackgroundCount; ++i) {
    const std::string base = "images/bg_" + std::to_string(i);
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(base + ".plist");
    engine::TextureCache::getInstance()->removeTextureForKey(base + ".png");
  }
  // These are set before Game::scene() runs, so whatever the battle reads from DataManager while
  // it is being built is already the new state.
  auto* data = DataManager::getInstance();
  data->setCurrentBgNo(bgNo);
  data->setShowAreaCutinFlg(true);
  engine::Director::getInstance()->replaceScene(Game::scene());
}
