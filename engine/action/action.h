#pragma once
// Actions: changes of a node over time, run by the ActionManager.
//
// An action is started on a target, then stepped once per frame with the frame's dt. Interval
// actions map elapsed time to t in [0, 1] and call update(t); compound actions (Sequence,
// Repeat...) drive their children through startWithTarget / update / stop, which is how a Sequence
// hands the leftover time of a finished child to the next one.
#include "engine/base/ref.h"

namespace engine {

class Node;

class Action : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  // A fresh copy that has not been started. May return null for actions that cannot be copied.
  virtual Action* clone() const = 0;
  // The action that undoes this one, or null when there is none.
  virtual Action* reverse() const { return nullptr; }

  virtual void startWithTarget(Node* target);
  // Ends the action; it no longer touches its target. Compound actions stop their running child.
  virtual void stop();
  // Advances by dt seconds.
  virtual void step(float dt) = 0;
  // Applies progress t in [0, 1].
  virtual void update(float t) {}
  virtual bool isDone() const = 0;

  Node* getTarget() const { return target_; }
  Node* getOriginalTarget() const { return originalTarget_; }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 protected:
  Action() = default;

  Node* target_ = nullptr;  // null while not running
  Node* originalTarget_ = nullptr;
  int tag_ = kInvalidTag;
};

// An action with a length in seconds.
class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return duration_; }
  void setDuration(float d) { duration_ = d; }
  FiniteTimeAction* clone() const override = 0;
  FiniteTimeAction* reverse() const override { return nullptr; }

 protected:
  float duration_ = 0.0f;
};

// Happens at once: the first step applies it and it is done.
class ActionInstant : public FiniteTimeAction {
 public:
  ActionInstant* clone() const override = 0;
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override { return done_; }

 private:
  bool done_ = false;
};

// Runs over a duration; t = elapsed / duration.
class ActionInterval : public FiniteTimeAction {
 public:
  ActionInterval* clone() const override = 0;
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override;
  double getElapsed() const { return elapsed_; }

 protected:
  explicit ActionInterval(float duration = 0.0f) { duration_ = duration < 0.0f ? 0.0f : duration; }
  double elapsed_ = 0.0;
};

// Time differences below this are rounding, not time (sums of float frame steps).
inline constexpr double kActionTimeEpsilon = 1e-6;

// Takes the pool's reference: `auto* a = adopt(new MoveBy(...))` returns an autoreleased action.
template <class T>
T* autoreleased(T* object) {
  if (object) object->autorelease();
  return object;
}

}  // namespace engine
