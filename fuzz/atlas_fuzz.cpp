// An atlas property list of any bytes over a real sheet: frames load or are refused, never crash.
#include "engine/scene/sprite_frame_cache.h"
#include "fuzz/fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::harness();
  const std::string plist = fuzz::writeInput("atlas.plist", data, size);
  auto* cache = engine::SpriteFrameCache::getInstance();
  std::string error;
  // The frames stay (names repeat across inputs); removing them would also drop the sheet and
  // decode it again for every input.
  cache->addSpriteFramesWithFile(plist, "images/main.png", error);
  return 0;
}
