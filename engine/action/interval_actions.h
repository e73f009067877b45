/*
 * Declares node actions that change position, scale, rotation, opacity, tint, visibility, sprite
 * frame or percentage over a duration, and the containers that order or repeat them. Settings come
 * in through create(); whatever depends on the node has to wait for startWithTarget(), which must
 * run before update(t). Subclasses such as MoveTo, ScaleBy and ProgressTo replace the start and
 * inherit update() from their base. Containers hold their children through RefPtr and keep the
 * progress of the current run in their own fields, so an instance serves one run at a time.
 */
#pragma once
// Actions that run over time. Create them with create(); the node's action manager owns them while
// they run. Position actions add up: two MoveBy on one node both take effect.
#include <functional>
#include <initializer_list>
#include <vector>

#include <boost/container/small_vector.hpp>

#include "engine/action/action.h"
#include "engine/base/color.h"
#include "engine/base/vec2.h"

namespace engine {

// Travel is relative, so the end depends on where the node stands at the start: from (10, 0) a
// delta of (5, 0) leads to (15, 0).
class MoveBy : public ActionInterval {
 public:
  static MoveBy* create(float duration, const Vec2& delta);
  MoveBy* clone() const override;
  MoveBy* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  MoveBy(float duration, const Vec2& delta) : ActionInterval(duration), delta_(delta) {}
  Vec2 delta_;
  // start_ and previous_ belong to the current run; unlike delta_ they are not constructor
  // arguments.
  Vec2 start_;
  Vec2 previous_;
};

// Only the end point is known at creation, so the base gets a placeholder delta. The real one
// depends on the node's position at startWithTarget(): from (10, 0) to (30, 0) it is (20, 0).
// MoveBy::update() then does the moving.
class MoveTo : public MoveBy {
 public:
  static MoveTo* create(float duration, const Vec2& position);
  MoveTo* clone() const override;
  // There is no way back to a starting point that is unknown until a node is attached. Callers
  // must check for null before using the result or nesting it in another action.
  MoveTo* reverse() const override { return nullptr; }
  void startWithTarget(Node* target) override;

 private:
  MoveTo(float duration, const Vec2& position) : MoveBy(duration, Vec2()), end_(position) {}
  Vec2 end_;
};

// `jumps` arcs of `height` while travelling `delta`.
class JumpBy : public ActionInterval {
 public:
  static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
  JumpBy* clone() const override;
  JumpBy* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  // A count of 0 or less becomes 1, so there is at least one arc and jumps_ can serve as a
  // divisor.
  JumpBy(float duration, const Vec2& delta, float height, int jumps)
      : ActionInterval(duration), delta_(delta), height_(height), jumps_(jumps < 1 ? 1 : jumps) {}
  Vec2 delta_;
  float height_;
  int jumps_;
  Vec2 start_;
  Vec2 previous_;
};

// Relates to JumpBy as MoveTo does to MoveBy: the delta is a placeholder until the start, and the
// arcs come from the inherited update().
class JumpTo : public JumpBy {
 public:
  static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
  JumpTo* clone() const override;
  JumpTo* reverse() const override { return nullptr; }
  void startWithTarget(Node* target) override;

 private:
  JumpTo(float duration, const Vec2& position, float height, int jumps)
      : JumpBy(duration, Vec2(), height, jumps), end_(position) {}
  Vec2 end_;
};

class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(float duration, float scale);
  static ScaleTo* create(float duration, float scaleX, float scaleY);
  ScaleTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), endX_(sx), endY_(sy) {}
  float endX_, endY_;
  float startX_ = 1.0f, startY_ = 1.0f;
};

// Multiplies the scale at start by the factors.
class ScaleBy : public ScaleTo {
 public:
  static ScaleBy* create(float duration, float scale);
  static ScaleBy* create(float duration, float scaleX, float scaleY);
  ScaleBy* clone() const override;
  ScaleBy* reverse() const override;
  // The inherited ScaleTo::update() heads for endX_ and endY_, so these must hold the absolute
  // result before the first update: a node at scale 2 with a factor of 1.5 ends at 3.
  void startWithTarget(Node* target) override;

 private:
  ScaleBy(float duration, float sx, float sy) : ScaleTo(duration, sx, sy), byX_(sx), byY_(sy) {}
  // The factors are kept apart from endX_ and endY_, which begin with the same numbers but stand
  // for an absolute scale once a run has started.
  float byX_, byY_;
};

// Turns the shorter way round to `degrees`.
class RotateTo : public ActionInterval {
 public:
  static RotateTo* create(float duration, float degrees);
  RotateTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  RotateTo(float duration, float degrees) : ActionInterval(duration), end_(degrees) {}
  float end_;
  float start_ = 0.0f;
  // Signed turn from start_. Going from 350 to 10 degrees the shorter way is 20, not -340.
  float diff_ = 0.0f;
};

// The angle is stored as given and not reduced to the shorter way, so 720 stands for two full
// turns.
class RotateBy : public ActionInterval {
 public:
  static RotateBy* create(float duration, float degrees);
  RotateBy* clone() const override;
  RotateBy* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  RotateBy(float duration, float degrees) : ActionInterval(duration), delta_(degrees) {}
  float delta_;
  float start_ = 0.0f;
};

class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float duration, uint8_t opacity);
  FadeTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), to_(opacity) {}
  uint8_t to_;
  uint8_t from_ = 255;
};

// Fixes only the end value, 255; the start and the updates are those of FadeTo.
class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float duration);
  FadeIn* clone() const override;
  // Typed as the shared base, so the result need not be a FadeIn and cannot be assigned to a
  // FadeIn pointer without a cast.
  FadeTo* reverse() const override;

 private:
  explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float duration);
  FadeOut* clone() const override;
  FadeTo* reverse() const override;

 private:
  explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

class TintTo : public ActionInterval {
 public:
  static TintTo* create(float duration, const Color3B& color);
  static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
  TintTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  TintTo(float duration, const Color3B& c) : ActionInterval(duration), to_(c) {}
  Color3B to_;
  Color3B from_;
};

class TintBy : public ActionInterval {
 public:
  static TintBy* create(float duration, int16_t dr, int16_t dg, int16_t db);
  TintBy* clone() const override;
  TintBy* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  TintBy(float duration, int16_t dr, int16_t dg, int16_t db)
      : ActionInterval(duration), dr_(dr), dg_(dg), db_(db) {}
  // Signed and 16 bits wide because the change of a channel runs from -255 to 255, which no 8-bit
  // type holds.
  int16_t dr_, dg_, db_;
  Color3B from_;
};

// Overrides neither startWithTarget() nor update(); it just takes up its duration, for instance as
// a gap between two children of a Sequence.
class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float duration);
  DelayTime* clone() const override;
  DelayTime* reverse() const override;

 private:
  explicit DelayTime(float duration) : ActionInterval(duration) {}
};

// Turns visibility off and on `blinks` times; the node's visibility is restored when it stops.
class Blink : public ActionInterval {
 public:
  static Blink* create(float duration, int blinks);
  Blink* clone() const override;
  Blink* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;
  // Needed because a blink can be cut short while the node is hidden; originalVisible_ holds the
  // state to go back to.
  void stop() override;

 private:
  Blink(float duration, int blinks) : ActionInterval(duration), blinks_(blinks < 1 ? 1 : blinks) {}
  int blinks_;
  bool originalVisible_ = true;
};

// Frames shown one after another, `delayPerUnit` seconds each, `loops` times. The frames are
// whatever the target's setDisplayFrame understands (sprite frames).
class Animation : public Ref {
 public:
  static Animation* create(std::vector<RefPtr<Ref>> frames, float delayPerUnit, int loops = 1);
  const std::vector<RefPtr<Ref>>& getFrames() const { return frames_; }
  float getDelayPerUnit() const { return delayPerUnit_; }
  int getLoops() const { return loops_; }
  void setLoops(int loops) { loops_ = loops < 1 ? 1 : loops; }
  // Put the frame shown before the animation back when it ends.
  void setRestoreOriginalFrame(bool on) { restoreOriginalFrame_ = on; }
  bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
  // Five frames at 0.1 s with 2 loops last 1 s, and an empty list lasts 0. loops_ is converted to
  // the unsigned type of size() before multiplying, so it must stay positive: -1 would become a
  // huge count.
  float getDuration() const { return delayPerUnit_ * static_cast<float>(frames_.size() * loops_); }

 private:
  Animation() = default;
  std::vector<RefPtr<Ref>> frames_;
  float delayPerUnit_ = 0.1f;
  int loops_ = 1;
  bool restoreOriginalFrame_ = false;
};

class Animate : public ActionInterval {
 public:
  static Animate* create(Animation* animation);
  Animate* clone() const override;
  Animate* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;
  Animation* getAnimation() const { return animation_.get(); }
  // Called with each frame index as it is shown.
  void setFrameCallback(std::function<void(Node*, int frameIndex)> fn) { onFrame_ = std::move(fn); }

 private:
  explicit Animate(Animation* animation);
  RefPtr<Animation> animation_;
  // The reference keeps the earlier frame alive while the node shows others, so that it can still
  // be put back.
  RefPtr<Ref> originalFrame_;
  // -1 matches no frame index, so even frame 0 counts as a change when it comes up first.
  int lastIndex_ = -1;
  std::function<void(Node*, int)> onFrame_;
};

// Drives the target's percentage (progress timers).
class ProgressFromTo : public ActionInterval {
 public:
  static ProgressFromTo* create(float duration, float fromPercent, float toPercent);
  ProgressFromTo* clone() const override;
  ProgressFromTo* reverse() const override;
  void update(float t) override;

 protected:
  // Both ends are given up front, so this class needs no startWithTarget() of its own.
  ProgressFromTo(float duration, float from, float to)
      : ActionInterval(duration), from_(from), to_(to) {}
  float from_;
  float to_;
};

// From the target's current percentage to `percent`.
class ProgressTo : public ProgressFromTo {
 public:
  static ProgressTo* create(float duration, float percent);
  ProgressTo* clone() const override;
  ProgressTo* reverse() const override { return nullptr; }
  void startWithTarget(Node* target) override;

 private:
  // The 0 is a placeholder for from_, which depends on the target's percentage at the start.
  ProgressTo(float duration, float percent) : ProgressFromTo(duration, 0.0f, percent) {}
};

// Children one after another; the time a child overshoots its end goes to the next one.
class Sequence : public ActionInterval {
 public:
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
  // Takes any number of actions without an end marker. A trailing nullptr does not compile, as its
  // type does not match A*.
  template <class... A>
  static Sequence* create(FiniteTimeAction* first, A*... rest) {
    return create(std::vector<FiniteTimeAction*>{first, rest...});
  }
  static Sequence* createWithTwoActions(FiniteTimeAction* a, FiniteTimeAction* b) {
    return create(std::vector<FiniteTimeAction*>{a, b});
  }
  Sequence* clone() const override;
  Sequence* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;

 private:
  Sequence() = default;
  struct Part {
    RefPtr<FiniteTimeAction> action;
    // Sum of the durations before this child: children of 1 s, 0.5 s and 2 s start at 0, 1 and
    // 1.5. At 1.1 s the second child is 0.1 s in, which is t = 0.2 for it.
    double start;  // seconds into the sequence
  };
  boost::container::small_vector<Part, 3> parts_;
  std::size_t next_ = 0;  // first child not finished
  // Refers to the child at next_, so it has to be reset whenever next_ moves on.
  bool childStarted_ = false;
};

// Children together; the spawn lasts as long as the longest.
class Spawn : public ActionInterval {
 public:
  static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
  template <class... A>
  static Spawn* create(FiniteTimeAction* first, A*... rest) {
    return create(std::vector<FiniteTimeAction*>{first, rest...});
  }
  static Spawn* createWithTwoActions(FiniteTimeAction* a, FiniteTimeAction* b) {
    return create(std::vector<FiniteTimeAction*>{a, b});
  }
  Spawn* clone() const override;
  Spawn* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;

 private:
  Spawn() = default;
  // Each child needs its own flags because they end at different times: beside a 3 s child, a 1 s
  // child is done at a third of the spawn and must not be run again.
  struct Part {
    RefPtr<FiniteTimeAction> action;
    bool started = false;
    bool finished = false;
  };
  boost::container::small_vector<Part, 3> parts_;
};

class Repeat : public ActionInterval {
 public:
  // `times` is unsigned, so a negative argument would convert to a very large count.
  static Repeat* create(FiniteTimeAction* action, unsigned times);
  Repeat* clone() const override;
  Repeat* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;

 private:
  Repeat(FiniteTimeAction* action, unsigned times);
  RefPtr<FiniteTimeAction> inner_;
  unsigned times_;
  // Full runs completed so far. With a 2 s child, 5 s into the repeat this is 2 and the third run
  // is halfway.
  unsigned done_ = 0;
  bool innerStarted_ = false;
};

class RepeatForever : public ActionInterval {
 public:
  static RepeatForever* create(ActionInterval* action);
  RepeatForever* clone() const override;
  RepeatForever* reverse() const override;
  void startWithTarget(Node* target) override;
  // Overridden instead of update(), since an endless action has no total duration to take a
  // fraction of. With isDone() fixed at false, it has to be ended from outside.
  void step(float dt) override;
  bool isDone() const override { return false; }
  void stop() override;
  ActionInterval* getInnerAction() const { return inner_.get(); }

 private:
  explicit RepeatForever(ActionInterval* action);
  RefPtr<ActionInterval> inner_;
  double innerElapsed_ = 0.0;
  bool innerStarted_ = false;
};

}  // namespace engine
