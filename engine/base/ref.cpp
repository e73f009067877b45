/*
 * Gives objects their serial numbers and keeps the process-wide list of references to release
 * later; an object added twice is listed twice and loses two references.
 */
#include "engine/base/ref.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <vector>

namespace engine {

namespace {
std::vector<Ref*>& pool() {
  static std::vector<Ref*> objects;
  return objects;
}
}  // namespace

Ref::Ref() {
  static std::atomic<uint64_t> next{1};
  serial_ = next.fetch_add(1, std::memory_order_relaxed);
}

Ref::~Ref() = default;

Ref* Ref::autorelease() {
  ReleasePool::add(this);
  return this;
}

void ReleasePool::add(Ref* object) {
  if (object) pool().push_back(object);
}

void ReleasePool::drain() {
  // Destructors may autorelease more objects (a node's children); keep going until empty.
  while (!pool().empty()) {
    std::vector<Ref*> batch;
    // Releases may call add(), which grows pool(); swapping the list out first keeps that from
    // invalidating the loop's iterators.
    batch.swap(pool());
    for (Ref* object : batch) object->release();
  }
}

std::size_t ReleasePool::size() {
  return pool().size();
}

bool ReleasePool::contains(const Ref* object) {
  const auto& objects = pool();
  return std::find(objects.begin(), objects.end(), object) != objects.end();
}

}  // namespace engine
