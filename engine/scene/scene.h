#pragma once
// The root of a running tree. Its size is the design resolution; its position names its
// bottom-left corner. Frame systems (the physics world's step) run in the Director's physics slot
// of each frame while this scene is the running one.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/node.h"

namespace engine {

class Scene : public Node {
 public:
  static Scene* create();

  // Registers `fn` under `key`, replacing an earlier system of the same key.
  void addFrameSystem(const std::string& key, std::function<void(float)> fn);
  void removeFrameSystem(const std::string& key);
  bool hasFrameSystem(const std::string& key) const;
  // Runs every system in registration order; systems may add or remove systems meanwhile.
  void runFrameSystems(float dt);

 protected:
  Scene();

 private:
  struct System {
    std::string key;
    std::shared_ptr<std::function<void(float)>> fn;
  };
  std::vector<System> systems_;
};

}  // namespace engine
