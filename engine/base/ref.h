#pragma once
// Reference counting for engine objects (nodes, actions, listeners).
//
// An object starts with one reference. `autorelease()` hands that reference to the release pool,
// which the Director drains after each frame's step: this is how `create()` factories return
// objects that the tree then owns, and how removed nodes outlive the callback that removed them.
#include <cassert>
#include <cstdint>
#include <utility>

namespace engine {

class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;

  void retain() { ++referenceCount_; }
  // Deletes the object when the last reference goes.
  void release() {
    assert(referenceCount_ > 0 && "released more often than retained");
    if (--referenceCount_ == 0) delete this;
  }
  // Releases one reference later, when the pool is drained.
  Ref* autorelease();
  unsigned getReferenceCount() const { return referenceCount_; }
  // Unique in the process, in order of creation, never 0. An address can be taken again by a new
  // object once the old one is gone; this number can't, so "the same one as before" compares it.
  uint64_t getSerial() const { return serial_; }

 protected:
  Ref();
  virtual ~Ref();

 private:
  unsigned referenceCount_ = 1;
  uint64_t serial_;
};

// The deferred releases. Single-threaded, like everything that touches the scene.
class ReleasePool {
 public:
  static void add(Ref* object);
  // Releases everything added so far; objects released while draining that autorelease again
  // are released in the same drain.
  static void drain();
  static std::size_t size();
  // True when `object` has a pending release (a node removed this frame, a fresh create()).
  static bool contains(const Ref* object);
};

// An owning pointer that retains and releases.
template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(std::nullptr_t) {}
  RefPtr(T* p) : p_(p) {
    if (p_) p_->retain();
  }
  RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
  RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
  template <class U>
  RefPtr(const RefPtr<U>& o) : RefPtr(o.get()) {}
  ~RefPtr() { reset(); }

  RefPtr& operator=(RefPtr o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }
  void reset(T* p = nullptr) {
    if (p) p->retain();
    T* old = p_;
    p_ = p;
    if (old) old->release();
  }

  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  bool operator==(const RefPtr& o) const { return p_ == o.p_; }
  bool operator==(const T* o) const { return p_ == o; }

 private:
  T* p_ = nullptr;
};

}  // namespace engine
