/*
 * Implements actions that spread a change to a node over time, and the containers that combine
 * them. The simple ones mostly read the node's state in startWithTarget() and work out a value
 * from it in each update(t), where t normally runs from 0 to 1. Sequence, Spawn and Repeat turn t
 * back into seconds, start their children when due and finish each with update(1). A child can
 * stop its container from inside that call, so target_ is checked again afterwards. RepeatForever
 * keeps its own clock in step().
 */
#include "engine/action/interval_actions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"

namespace engine {

namespace {
// std::lround without the library call: a float plus one half is exact in a double, so
// truncating it rounds halves away from zero as lround does. Large values and NaN go to lround.
long roundToLong(float v) {
  // The comparison is negated so that NaN, which fails every comparison, also takes this branch.
  // Floats of this size and above have no fraction left to round.
  if (!(std::fabs(v) < 8388608.0f)) return std::lround(v);
  const double d = v;
  return d >= 0.0 ? static_cast<long>(d + 0.5) : -static_cast<long>(0.5 - d);
}

uint8_t lerpByte(uint8_t from, int to, float t) {
  float v = static_cast<float>(from) + (static_cast<float>(to) - from) * t;
  return static_cast<uint8_t>(std::clamp(roundToLong(v), 0L, 255L));
}
}  // namespace

// ---- MoveBy / MoveTo ---------------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
  return autoreleased(new MoveBy(duration, delta));
}
MoveBy* MoveBy::clone() const {
  return create(duration_, delta_);
}
MoveBy* MoveBy::reverse() const {
  return create(duration_, -delta_);
}
void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = previous_ = target->getPosition();
}
void MoveBy::update(float t) {
  if (!target_) return;
  // Whatever else moved the node since our last step is kept (actions add up).
  start_ += target_->getPosition() - previous_;
  // With start 0 and delta 100, t = 0.5 puts the node at 50. If something else then moves it to
  // 60, the next step raises start_ to 10, and t = 0.6 gives 70.
  Vec2 p = start_ + delta_ * t;
  target_->setPosition(p);
  previous_ = p;
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
  return autoreleased(new MoveTo(duration, position));
}
MoveTo* MoveTo::clone() const {
  return create(duration_, end_);
}
void MoveTo::startWithTarget(Node* target) {
  MoveBy::startWithTarget(target);
  // The distance is only known once the node is: from x = 10 to x = 100 it is 90. After that the
  // update is the relative one, so movement added by other actions also shifts the end point.
  delta_ = end_ - target->getPosition();
}

// ---- JumpBy / JumpTo ---------------------------------------------------------------------------

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
  return autoreleased(new JumpBy(duration, delta, height, jumps));
}
JumpBy* JumpBy::clone() const {
  return create(duration_, delta_, height_, jumps_);
}
JumpBy* JumpBy::reverse() const {
  // Only the travel is negated; the arcs keep their height and still go the same way.
  return create(duration_, -delta_, height_, jumps_);
}
void JumpBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = previous_ = target->getPosition();
}
void JumpBy::update(float t) {
  if (!target_) return;
  // frac is the position within the current jump, and 4 * frac * (1 - frac) is a parabola that is
  // 0 at both ends and 1 in the middle. With 2 jumps and height 50, t = 0.25 gives frac 0.5, the
  // top of the first arc at 50 plus a quarter of delta_.y.
  float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
  if (t >= 1.0f) frac = 0.0f;  // land exactly
  float y = height_ * 4.0f * frac * (1.0f - frac) + delta_.y * t;
  float x = delta_.x * t;
  start_ += target_->getPosition() - previous_;
  Vec2 p = start_ + Vec2(x, y);
  target_->setPosition(p);
  previous_ = p;
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
  return autoreleased(new JumpTo(duration, position, height, jumps));
}
JumpTo* JumpTo::clone() const {
  return create(duration_, end_, height_, jumps_);
}
void JumpTo::startWithTarget(Node* target) {
  JumpBy::startWithTarget(target);
  delta_ = end_ - target->getPosition();
}

// ---- ScaleTo / ScaleBy -------------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) {
  return autoreleased(new ScaleTo(duration, scale, scale));
}
ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
  return autoreleased(new ScaleTo(duration, sx, sy));
}
ScaleTo* ScaleTo::clone() const {
  return create(duration_, endX_, endY_);
}
void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
}
void ScaleTo::update(float t) {
  if (!target_) return;
  // Computed from the scale at the start, so a change made by anything else while this runs is
  // overwritten, unlike in MoveBy.
  target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

ScaleBy* ScaleBy::create(float duration, float scale) {
  return autoreleased(new ScaleBy(duration, scale, scale));
}
ScaleBy* ScaleBy::create(float duration, float sx, float sy) {
  return autoreleased(new ScaleBy(duration, sx, sy));
}
ScaleBy* ScaleBy::clone() const {
  return create(duration_, byX_, byY_);
}
ScaleBy* ScaleBy::reverse() const {
  // The reverse of a factor is its reciprocal: 2 becomes 0.5. A factor of 0 has none and stays 0.
  return create(duration_, byX_ != 0.0f ? 1.0f / byX_ : 0.0f, byY_ != 0.0f ? 1.0f / byY_ : 0.0f);
}
void ScaleBy::startWithTarget(Node* target) {
  ScaleTo::startWithTarget(target);
  // The factor applies to the scale at the start: 1.5 by 2 ends at 3. It runs after the base call,
  // which fills startX_ and startY_.
  endX_ = startX_ * byX_;
  endY_ = startY_ * byY_;
}

// ---- RotateTo / RotateBy -----------------------------------------------------------------------

RotateTo* RotateTo::create(float duration, float degrees) {
  return autoreleased(new RotateTo(duration, degrees));
}
RotateTo* RotateTo::clone() const {
  return create(duration_, end_);
}
void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = std::fmod(target->getRotation(), 360.0f);
  // Picks the shorter way round. From 350 to 10 the raw difference is -340, which becomes +20, so
  // the node turns to 370. fmod leaves a value strictly between -360 and 360, so one correction is
  // enough. Exactly 180 either way is kept as it is.
  diff_ = std::fmod(end_ - start_, 360.0f);
  if (diff_ > 180.0f) diff_ -= 360.0f;
  if (diff_ < -180.0f) diff_ += 360.0f;
}
void RotateTo::update(float t) {
  if (target_) target_->setRotation(start_ + diff_ * t);
}

RotateBy* RotateBy::create(float duration, float degrees) {
  return autoreleased(new RotateBy(duration, degrees));
}
RotateBy* RotateBy::clone() const {
  return create(duration_, delta_);
}
RotateBy* RotateBy::reverse() const {
  return create(duration_, -delta_);
}
void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
}
void RotateBy::update(float t) {
  // The angle is not wrapped, so a delta of 720 makes two full turns.
  if (target_) target_->setRotation(start_ + delta_ * t);
}

// ---- fades and tints ---------------------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
  return autoreleased(new FadeTo(duration, opacity));
}
FadeTo* FadeTo::clone() const {
  return create(duration_, to_);
}
void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = target->getOpacity();
}
void FadeTo::update(float t) {
  if (target_) target_->setOpacity(lerpByte(from_, to_, t));
}

FadeIn* FadeIn::create(float duration) {
  return autoreleased(new FadeIn(duration));
}
FadeIn* FadeIn::clone() const {
  return create(duration_);
}
FadeTo* FadeIn::reverse() const {
  // FadeTo is the return type because FadeIn and FadeOut each return the other.
  return FadeOut::create(duration_);
}

FadeOut* FadeOut::create(float duration) {
  return autoreleased(new FadeOut(duration));
}
FadeOut* FadeOut::clone() const {
  return create(duration_);
}
FadeTo* FadeOut::reverse() const {
  return FadeIn::create(duration_);
}

TintTo* TintTo::create(float duration, const Color3B& color) {
  return autoreleased(new TintTo(duration, color));
}
TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
  return create(duration, Color3B(r, g, b));
}
TintTo* TintTo::clone() const {
  return create(duration_, to_);
}
void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = target->getColor();
}
void TintTo::update(float t) {
  if (!target_) return;
  target_->setColor(Color3B(lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t),
                            lerpByte(from_.b, to_.b, t)));
}

TintBy* TintBy::create(float duration, int16_t dr, int16_t dg, int16_t db) {
  return autoreleased(new TintBy(duration, dr, dg, db));
}
TintBy* TintBy::clone() const {
  return create(duration_, dr_, dg_, db_);
}
TintBy* TintBy::reverse() const {
  // Negating an int16_t gives an int, hence the casts. Clamping can keep the reverse from
  // restoring the colour: 200 plus 100 stops at 255, and minus 100 then leads to 155.
  return create(duration_, static_cast<int16_t>(-dr_), static_cast<int16_t>(-dg_),
                static_cast<int16_t>(-db_));
}
void TintBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = target->getColor();
}
void TintBy::update(float t) {
  if (!target_) return;
  target_->setColor(Color3B(lerpByte(from_.r, from_.r + dr_, t),
                            lerpByte(from_.g, from_.g + dg_, t),
                            lerpByte(from_.b, from_.b + db_, t)));
}

// ---- DelayTime / Blink -------------------------------------------------------------------------

DelayTime* DelayTime::create(float duration) {
  // Its effect is its length: inside a Sequence it pushes back the start of the parts that follow.
  return autoreleased(new DelayTime(duration));
}
DelayTime* DelayTime::clone() const {
  return create(duration_);
}
DelayTime* DelayTime::reverse() const {
  return create(duration_);
}

Blink* Blink::create(float duration, int blinks) {
  return autoreleased(new Blink(duration, blinks));
}
Blink* Blink::clone() const {
  return create(duration_, blinks_);
}
Blink* Blink::reverse() const {
  return create(duration_, blinks_);
}
void Blink::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  originalVisible_ = target->isVisible();
}
void Blink::update(float t) {
  if (!target_) return;
  // Each blink takes one slice, hidden in the first half and visible in the second. With 2 blinks
  // the slice is 0.5, so t = 0.1 hides the node and t = 0.3 shows it.
  float slice = 1.0f / static_cast<float>(blinks_);
  float m = std::fmod(t, slice);
  target_->setVisible(m > slice / 2.0f);
}
void Blink::stop() {
  // Blinking can end on a hidden phase, so the visibility found at the start is put back. This
  // comes before the base stop(), while target_ is still set.
  if (target_) target_->setVisible(originalVisible_);
  ActionInterval::stop();
}

// ---- Animation / Animate -----------------------------------------------------------------------

Animation* Animation::create(std::vector<RefPtr<Ref>> frames, float delayPerUnit, int loops) {
  auto* a = new Animation();
  a->frames_ = std::move(frames);
  // A negative delay becomes 0 and a loop count below 1 becomes 1, so Animate can rely on at least
  // one loop.
  a->delayPerUnit_ = delayPerUnit < 0.0f ? 0.0f : delayPerUnit;
  a->loops_ = loops < 1 ? 1 : loops;
  return autoreleased(a);
}

Animate::Animate(Animation* animation)
    : ActionInterval(animation ? animation->getDuration() : 0.0f), animation_(animation) {}

Animate* Animate::create(Animation* animation) {
  return autoreleased(new Animate(animation));
}
Animate* Animate::clone() const {
  // The copy shares the same Animation object and takes over the frame callback.
  Animate* a = create(animation_.get());
  a->onFrame_ = onFrame_;
  return a;
}
Animate* Animate::reverse() const {
  if (!animation_) return create(nullptr);
  // The shared Animation must not change, so the reversed frames go into a new one with the same
  // delay, loops and restore setting.
  std::vector<RefPtr<Ref>> frames(animation_->getFrames().rbegin(), animation_->getFrames().rend());
  Animation* reversed =
      Animation::create(std::move(frames), animation_->getDelayPerUnit(), animation_->getLoops());
  reversed->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
  return create(reversed);
}
void Animate::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  originalFrame_.reset(target->getDisplayFrame());
  // No real index is -1, so the first update always sets a frame, even frame 0.
  lastIndex_ = -1;
}
void Animate::update(float t) {
  if (!target_ || !animation_ || animation_->getFrames().empty()) return;
  const auto& frames = animation_->getFrames();
  const int perLoop = static_cast<int>(frames.size());
  const int total = perLoop * animation_->getLoops();
  // Counts frames across all loops. With 3 frames and 2 loops, t = 0.5 gives 3, which is frame 0
  // of the second loop, and t = 1 gives 6, clamped to 5, the last frame. The small addition keeps
  // a product that rounds to just under a whole number from showing the previous frame.
  int index = static_cast<int>(std::floor(t * static_cast<float>(total) + 1e-4f));
  index = std::clamp(index, 0, total - 1);
  // Several updates usually fall on one frame; only a change sets it and calls onFrame_. Frames
  // jumped over by a long step are not reported.
  if (index == lastIndex_) return;
  lastIndex_ = index;
  const int frameIndex = index % perLoop;
  // The frame callback may remove the node, so it is held until this call ends.
  RefPtr<Node> hold(target_);
  target_->setDisplayFrame(frames[static_cast<std::size_t>(frameIndex)].get());
  if (onFrame_) onFrame_(target_, frameIndex);
}
void Animate::stop() {
  // Restoring needs target_, so it comes before the base stop().
  if (target_ && animation_ && animation_->getRestoreOriginalFrame() && originalFrame_)
    target_->setDisplayFrame(originalFrame_.get());
  originalFrame_.reset();
  ActionInterval::stop();
}

// ---- progress ----------------------------------------------------------------------------------

ProgressFromTo* ProgressFromTo::create(float duration, float from, float to) {
  return autoreleased(new ProgressFromTo(duration, from, to));
}
ProgressFromTo* ProgressFromTo::clone() const {
  return create(duration_, from_, to_);
}
ProgressFromTo* ProgressFromTo::reverse() const {
  return create(duration_, to_, from_);
}
void ProgressFromTo::update(float t) {
  if (target_) target_->setPercentage(from_ + (to_ - from_) * t);
}

ProgressTo* ProgressTo::create(float duration, float percent) {
  return autoreleased(new ProgressTo(duration, percent));
}
ProgressTo* ProgressTo::clone() const {
  return create(duration_, to_);
}
void ProgressTo::startWithTarget(Node* target) {
  ProgressFromTo::startWithTarget(target);
  // The starting value is read from the node on every start, so a repeated or cloned action
  // continues from the current percentage.
  from_ = target->getPercentage();
}

// ---- Sequence ----------------------------------------------------------------------------------

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  auto* s = new Sequence();
  // Summed as a double so that many short parts add little rounding error. Durations 1, 0.5 and 2
  // give starts 0, 1 and 1.5 and a total of 3.5. Null entries are skipped, and an empty list has
  // length 0.
  double start = 0.0;
  for (FiniteTimeAction* a : actions) {
    if (!a) continue;
    s->parts_.push_back(Part{RefPtr<FiniteTimeAction>(a), start});
    start += a->getDuration();
  }
  s->duration_ = static_cast<float>(start);
  return autoreleased(s);
}

Sequence* Sequence::clone() const {
  std::vector<FiniteTimeAction*> copies;
  for (const auto& p : parts_) copies.push_back(p.action->clone());
  return create(copies);
}

Sequence* Sequence::reverse() const {
  std::vector<FiniteTimeAction*> reversed;
  for (auto it = parts_.rbegin(); it != parts_.rend(); ++it) {
    FiniteTimeAction* r = it->action->reverse();
    // One part without a reverse makes the whole sequence irreversible.
    if (!r) return nullptr;
    reversed.push_back(r);
  }
  return create(reversed);
}

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // No part is started here. Each starts in update() when its turn comes, so a MoveTo, for
  // example, measures from where the earlier parts left the node.
  next_ = 0;
  childStarted_ = false;
}

void Sequence::update(float t) {
  const double time = t >= 1.0f ? duration_ : static_cast<double>(t) * duration_;
  // One update may finish several parts. With lengths 1, 0.5 and 2, a step that reaches 1.7
  // seconds finishes the first, starts and finishes the second, then starts the third at (1.7 -
  // 1.5) / 2 = 0.1. next_ only moves forward, so a finished part is not reopened within a run.
  while (target_ && next_ < parts_.size()) {
    // The parts live as long as this sequence, which whoever steps it holds.
    const Part& part = parts_[next_];
    FiniteTimeAction* child = part.action.get();
    const double start = part.start;
    const double length = child->getDuration();
    if (!childStarted_) {
      if (t < 1.0f && time + kActionTimeEpsilon < start) return;
      child->startWithTarget(target_);
      childStarted_ = true;
    }
    // At t = 1 each remaining part is finished without comparing times, so rounding cannot leave
    // the last one open. A part of zero length ends in the same update that starts it.
    if (t >= 1.0f || time + kActionTimeEpsilon >= start + length) {
      child->update(1.0f);
      // The child may have stopped us (RemoveSelf, stopAllActions from a CallFunc).
      if (!target_) return;
      child->stop();
      childStarted_ = false;
      ++next_;
      continue;
    }
    child->update(length > 0.0 ? static_cast<float>((time - start) / length) : 1.0f);
    return;
  }
}

void Sequence::stop() {
  // At most one part is active at a time. When that part itself stops the sequence from its
  // update(1), childStarted_ is still true, so it is stopped here and update() returns without
  // going on.
  if (childStarted_ && next_ < parts_.size()) parts_[next_].action->stop();
  childStarted_ = false;
  ActionInterval::stop();
}

// ---- Spawn -------------------------------------------------------------------------------------

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
  auto* s = new Spawn();
  float longest = 0.0f;
  for (FiniteTimeAction* a : actions) {
    if (!a) continue;
    s->parts_.push_back(Part{RefPtr<FiniteTimeAction>(a)});
    // The parts run side by side, so the longest one sets the length.
    longest = std::max(longest, a->getDuration());
  }
  s->duration_ = longest;
  return autoreleased(s);
}

Spawn* Spawn::clone() const {
  std::vector<FiniteTimeAction*> copies;
  for (const auto& p : parts_) copies.push_back(p.action->clone());
  return create(copies);
}

Spawn* Spawn::reverse() const {
  std::vector<FiniteTimeAction*> reversed;
  // The list order is kept because the parts share one starting moment; each is only replaced by
  // its own reverse.
  for (const auto& p : parts_) {
    FiniteTimeAction* r = p.action->reverse();
    if (!r) return nullptr;
    reversed.push_back(r);
  }
  return create(reversed);
}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  for (Part& p : parts_) p.started = p.finished = false;
}

void Spawn::update(float t) {
  const double time = t >= 1.0f ? duration_ : static_cast<double>(t) * duration_;
  for (std::size_t i = 0; i < parts_.size() && target_; ++i) {
    Part& part = parts_[i];
    if (part.finished) continue;
    // The parts live as long as this spawn, which whoever steps it holds.
    FiniteTimeAction* child = part.action.get();
    // Parts are started in the first update, one after another in list order, so a later part
    // already sees the first step of the earlier ones.
    if (!part.started) {
      child->startWithTarget(target_);
      part.started = true;
    }
    // Each part has its own share of the common clock. With lengths 1 and 2, t = 0.25 is 0.5
    // seconds, which gives progress 0.5 and 0.25; at t = 0.5 the first part is finished and the
    // second is halfway.
    const double length = child->getDuration();
    if (t >= 1.0f || time + kActionTimeEpsilon >= length) {
      part.finished = true;
      child->update(1.0f);
      if (!target_) return;
      child->stop();
    } else {
      child->update(static_cast<float>(time / length));
    }
  }
}

void Spawn::stop() {
  for (Part& p : parts_)
    if (p.started && !p.finished) p.action->stop();
  ActionInterval::stop();
}

// ---- Repeat / RepeatForever --------------------------------------------------------------------

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : ActionInterval(action ? action->getDuration() * static_cast<float>(times) : 0.0f),
      inner_(action),
      times_(action ? times : 0) {}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
  return autoreleased(new Repeat(action, times));
}
Repeat* Repeat::clone() const {
  return create(inner_ ? inner_->clone() : nullptr, times_);
}
Repeat* Repeat::reverse() const {
  FiniteTimeAction* r = inner_ ? inner_->reverse() : nullptr;
  // Null when there is no inner action or it has no reverse.
  return r ? create(r, times_) : nullptr;
}
void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  done_ = 0;
  innerStarted_ = false;
}
void Repeat::update(float t) {
  if (!inner_) return;
  const double length = inner_->getDuration();
  const double time = t >= 1.0f ? duration_ : static_cast<double>(t) * duration_;
  // Every round stops and restarts the inner action, so relative actions build on where the last
  // round ended. With length 0.5 and 4 rounds, t = 0.6 is 1.2 seconds: two rounds are completed
  // and the third is at (1.2 - 1.0) / 0.5 = 0.4.
  while (target_ && done_ < times_) {
    if (!innerStarted_) {
      inner_->startWithTarget(target_);
      innerStarted_ = true;
    }
    const double end = length * (done_ + 1);
    // An inner action of zero length runs all its remaining rounds in this one update, and the
    // length check also keeps the division below from dividing by zero.
    if (t >= 1.0f || length <= 0.0 || time + kActionTimeEpsilon >= end) {
      inner_->update(1.0f);
      if (!target_) return;
      inner_->stop();
      innerStarted_ = false;
      ++done_;
      continue;
    }
    inner_->update(static_cast<float>((time - length * done_) / length));
    return;
  }
}
void Repeat::stop() {
  // Between rounds the inner action is already stopped; innerStarted_ keeps it from being stopped
  // twice.
  if (innerStarted_ && inner_) inner_->stop();
  innerStarted_ = false;
  ActionInterval::stop();
}

RepeatForever::RepeatForever(ActionInterval* action) : ActionInterval(0.0f), inner_(action) {}

RepeatForever* RepeatForever::create(ActionInterval* action) {
  return autoreleased(new RepeatForever(action));
}
RepeatForever* RepeatForever::clone() const {
  return create(inner_ ? inner_->clone() : nullptr);
}
RepeatForever* RepeatForever::reverse() const {
  // Only an interval action can be looped, so any other kind of reverse counts as none.
  ActionInterval* r = inner_ ? dynamic_cast<ActionInterval*>(inner_->reverse()) : nullptr;
  return r ? create(r) : nullptr;
}
void RepeatForever::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  innerElapsed_ = 0.0;
  innerStarted_ = false;
}
void RepeatForever::step(float dt) {
  if (!target_ || !inner_) return;
  const double length = inner_->getDuration();
  // Time left over after a round is carried into the next, so the loop does not drift. With length
  // 1 and 2.3 seconds elapsed, two rounds finish and the third continues at 0.3.
  innerElapsed_ += dt;
  for (;;) {
    if (!innerStarted_) {
      inner_->startWithTarget(target_);
      innerStarted_ = true;
    }
    if (length <= kActionTimeEpsilon) {
      // Nothing to wait for: one round a frame, never a busy loop.
      inner_->update(1.0f);
      if (!target_) return;
      inner_->stop();
      innerStarted_ = false;
      // Time is discarded here, since it could never be used up by rounds without length.
      innerElapsed_ = 0.0;
      return;
    }
    if (innerElapsed_ + kActionTimeEpsilon < length) {
      inner_->update(static_cast<float>(innerElapsed_ / length));
      return;
    }
    inner_->update(1.0f);
    if (!target_) return;
    inner_->stop();
    innerStarted_ = false;
    // A round may finish slightly early because of the tolerance, which would leave a tiny
    // negative remainder; it is raised to 0.
    innerElapsed_ = std::max(0.0, innerElapsed_ - length);
  }
}
void RepeatForever::stop() {
  if (innerStarted_ && inner_) inner_->stop();
  innerStarted_ = false;
  ActionInterval::stop();
}

}  // namespace engine
