// A particle property list of any bytes: built, run for a few frames and drawn, or refused.
#include "engine/base/value.h"
#include "engine/platform/director.h"
#include "engine/platform/plist.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scene.h"
#include "fuzz/fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto& h = fuzz::harness();
  engine::Value root;
  std::string error;
  if (!engine::plist::parse(fuzz::text(data, size), root, error) ||
      root.getType() != engine::Value::Type::Map)
    return 0;
  // Named like a real file, so a texture named beside it is found.
  engine::ParticleSystem* p =
      engine::ParticleSystem::createWithValueMap(root.asValueMap(), "particles/fuzz.plist", error);
  if (!p) return 0;
  engine::Scene* scene = engine::Scene::create();
  scene->addChild(p);
  h.runScene(scene);
  h.stepFrames(3);
  engine::Director::getInstance()->drawScene();
  return 0;
}
