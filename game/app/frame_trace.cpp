/*
 * Writes one line of counters and hashes per update() to a file named by the environment, and
 * nothing while no file is open, so openFromEnvironment() has to come first. Two runs can then be
 * compared line by line, and the node dump shows what lies behind a differing hash.
 */
#include "game/app/frame_trace.h"

#include <cstdlib>
#include <cstring>
#include <random>
#include <typeinfo>

#include "engine/base/random.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/state/data_manager.h"

namespace {

struct Fnv {
  uint64_t h = 1469598103934665603ull;
  void add(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  template <class T>
  void value(const T& v) {
    // Hashes the raw bytes, so floats must match bit for bit, and a type with padding would give
    // unstable results.
    add(&v, sizeof v);
  }
};

// A node is added before its children, in child order, so the hash depends on the order of
// siblings too.
void hashTree(const engine::Node* node, Fnv& h, int& count) {
  ++count;
  h.value(node->getTag());
  h.value(node->getPosition().x);
  h.value(node->getPosition().y);
  h.value(node->isVisible());
  h.add(node->getName().data(), node->getName().size());
  for (const engine::Node* kid : node->getChildren()) hashTree(kid, h, count);
}

void dumpTree(const engine::Node* node, std::FILE* f, int depth) {
  std::fprintf(f, "%*s%s tag=%d name=%s pos=%.3f,%.3f vis=%d z=%d\n", depth * 2, "",
               typeid(*node).name(), node->getTag(), node->getName().c_str(), node->getPosition().x,
               node->getPosition().y, node->isVisible() ? 1 : 0, node->getLocalZOrder());
  for (const engine::Node* kid : node->getChildren()) dumpTree(kid, f, depth + 1);
}

}  // namespace

bool FrameTrace::openFromEnvironment() {
  const char* path = std::getenv("KORVEL_FRAME_TRACE");
  if (!path || !*path) return false;
  // Given only "100", dumpTo_ stays -1 and no frame falls in the range.
  if (const char* range = std::getenv("KORVEL_FRAME_DUMP"))
    std::sscanf(range, "%lld,%lld", &dumpFrom_, &dumpTo_);
  file_ = std::fopen(path, "w");
  return file_ != nullptr;
}

FrameTrace::~FrameTrace() {
  if (file_) std::fclose(file_);
}

void FrameTrace::update(int64_t frame) {
  if (!file_) return;
  auto* director = engine::Director::getInstance();
  // Drawing from a copy shows the next number without advancing the game's own generator; a real
  // draw would change the run being traced.
  std::mt19937 copy = director->getRandom()->engine();
  const uint32_t draw = copy();
  Fnv tree;
  int nodes = 0;
  // Keeps its start value when the running scene has no physics, so that column is then constant.
  Fnv bodies;
  if (engine::Scene* scene = director->getRunningScene()) {
    hashTree(scene, tree, nodes);
    if (auto* physics = dynamic_cast<engine::PhysicsScene*>(scene)) {
      for (const auto& outline : physics->getPhysicsWorld()->debugOutlines())
        for (const auto& p : outline) {
          bodies.value(p.x);
          bodies.value(p.y);
        }
    }
  }
  std::fprintf(file_, "%lld %08x %d %016llx %016llx %s\n", static_cast<long long>(frame), draw,
               nodes, static_cast<unsigned long long>(tree.h),
               static_cast<unsigned long long>(bodies.h),
               DataManager::getInstance()->getCoin().toString().c_str());
  if (frame >= dumpFrom_ && frame <= dumpTo_ && director->getRunningScene())
    dumpTree(director->getRunningScene(), file_, 0);
}
