/*
 * Creates scenes sized to the Director's window and runs their keyed per-frame functions in order.
 * Each registration gets its own shared pointer, whose identity tells the run loop whether an
 * entry is still current.
 */
#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/platform/director.h"

namespace engine {

Scene* Scene::create() {
  Scene* scene = new Scene();
  scene->autorelease();
  return scene;
}

Scene::Scene() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  setContentSize(Director::getInstance()->getWinSize());
}

void Scene::addFrameSystem(const std::string& key, std::function<void(float)> fn) {
  auto shared = std::make_shared<std::function<void(float)>>(std::move(fn));
  for (auto& s : systems_) {
    if (s.key == key) {
      // Replacing keeps the old entry's place in the run order.
      s.fn = std::move(shared);
      return;
    }
  }
  systems_.push_back(System{key, std::move(shared)});
}

void Scene::removeFrameSystem(const std::string& key) {
  systems_.erase(std::remove_if(systems_.begin(), systems_.end(),
                                [&](const System& s) { return s.key == key; }),
                 systems_.end());
}

bool Scene::hasFrameSystem(const std::string& key) const {
  return std::any_of(systems_.begin(), systems_.end(),
                     [&](const System& s) { return s.key == key; });
}

void Scene::runFrameSystems(float dt) {
  RefPtr<Scene> hold(this);
  // The copy keeps iteration valid and each function alive while systems change the list.
  std::vector<System> systems = systems_;
  for (auto& s : systems) {
    // Comparing pointers instead of keys also skips a system replaced earlier in this pass; its
    // replacement first runs on the next call.
    bool stillThere = std::any_of(systems_.begin(), systems_.end(),
                                  [&](const System& cur) { return cur.fn == s.fn; });
    if (stillThere && s.fn && *s.fn) (*s.fn)(dt);
  }
}

}  // namespace engine
