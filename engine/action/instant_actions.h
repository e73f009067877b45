/*
 * Declares actions that change a node in a single update(). Their settings, such as a callback, a
 * flag or a position, are fixed at creation, so clone() only has to call create() with them again.
 * reverse() is overridden where an opposite or a sensible repeat exists; RemoveSelf and Place
 * leave it to the base class.
 */
#pragma once
// Actions that happen at once: in a Sequence they take no time.
#include <functional>

#include "engine/action/action.h"
#include "engine/base/vec2.h"

namespace engine {

class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(std::function<void()> fn);
  CallFunc* clone() const override;
  // A callback has no opposite, so a reversed sequence calls the same function at the mirrored
  // place.
  CallFunc* reverse() const override { return clone(); }
  void update(float t) override;

 private:
  explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
  // May be empty, in which case update() does nothing.
  std::function<void()> fn_;
};

// Like CallFunc, with the target node.
class CallFuncN : public ActionInstant {
 public:
  // The function receives the node the action was started on, so clones can share one function
  // across many nodes.
  static CallFuncN* create(std::function<void(Node*)> fn);
  CallFuncN* clone() const override;
  CallFuncN* reverse() const override { return clone(); }
  void update(float t) override;

 private:
  explicit CallFuncN(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}
  std::function<void(Node*)> fn_;
};

// Removes the target from its parent (by default with cleanup: its other actions stop too).
class RemoveSelf : public ActionInstant {
 public:
  static RemoveSelf* create(bool cleanup = true);
  RemoveSelf* clone() const override;
  void update(float t) override;

 private:
  explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}
  bool cleanup_;
};

class Show : public ActionInstant {
 public:
  static Show* create();
  Show* clone() const override { return create(); }
  // Returns the common base type because Hide is only declared further down and could not be named
  // as an overriding return type yet.
  ActionInstant* reverse() const override;
  void update(float t) override;
};

class Hide : public ActionInstant {
 public:
  static Hide* create();
  Hide* clone() const override { return create(); }
  ActionInstant* reverse() const override;
  void update(float t) override;
};

class ToggleVisibility : public ActionInstant {
 public:
  static ToggleVisibility* create();
  ToggleVisibility* clone() const override { return create(); }
  // Toggling twice restores the node, so the reverse is simply another toggle.
  ToggleVisibility* reverse() const override { return create(); }
  void update(float t) override;
};

class FlipX : public ActionInstant {
 public:
  static FlipX* create(bool flipped);
  FlipX* clone() const override { return create(flipped_); }
  // update() sets a fixed state and does not flip the current one. The reverse of FlipX(true) is
  // therefore FlipX(false), whatever the node showed before.
  FlipX* reverse() const override { return create(!flipped_); }
  void update(float t) override;

 private:
  explicit FlipX(bool f) : flipped_(f) {}
  bool flipped_;
};

class FlipY : public ActionInstant {
 public:
  static FlipY* create(bool flipped);
  FlipY* clone() const override { return create(flipped_); }
  FlipY* reverse() const override { return create(!flipped_); }
  void update(float t) override;

 private:
  explicit FlipY(bool f) : flipped_(f) {}
  bool flipped_;
};

// Stores only the destination. The node's earlier position is not recorded, so there is nothing to
// go back to.
class Place : public ActionInstant {
 public:
  static Place* create(const Vec2& position);
  Place* clone() const override { return create(position_); }
  void update(float t) override;

 private:
  explicit Place(const Vec2& p) : position_(p) {}
  Vec2 position_;
};

}  // namespace engine
