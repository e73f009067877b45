/*
 * Reshapes the progress handed to a wrapped interval action. update() sends t through the
 * subclass's ease() and passes the result to the inner action, which does the work on the node.
 * Start and stop are forwarded as well, so the wrapper alone drives the inner action. Most
 * reverse() methods here wrap the reversed inner action in the paired curve and return null when
 * it cannot be reversed.
 */
#include "engine/action/ease_actions.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace easing {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;
}  // namespace

float sineIn(float t) {
  return 1.0f - std::cos(t * kPi / 2.0f);
}
float sineOut(float t) {
  return std::sin(t * kPi / 2.0f);
}
float sineInOut(float t) {
  return -0.5f * (std::cos(kPi * t) - 1.0f);
}
float exponentialIn(float t) {
  // At t = 0 the formula would give 2^-10, about 0.001, so the start is set to 0 by hand.
  return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
}
float exponentialOut(float t) {
  return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
}
// Dips below 0 before it rises: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088, so the
// inner action first runs slightly backwards.
float backIn(float t) {
  return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
}
float backOut(float t) {
  t -= 1.0f;
  return t * t * ((kBackOvershoot + 1.0f) * t + kBackOvershoot) + 1.0f;
}
// Four arcs of the same parabola. 7.5625 is 2.75 squared, so neighbouring arcs meet at 1: the
// first reaches it at t = 1/2.75, and the second falls to 0.75 at 1.5/2.75 before returning to 1
// at 2/2.75.
float bounceOut(float t) {
  if (t < 1.0f / 2.75f) return 7.5625f * t * t;
  if (t < 2.0f / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}
// The quarter-period shift s makes the sine -1 at t = 0, so the formula starts at 0. At t = 1 it
// may still be off by up to 2^-10, which the first check removes. period is a divisor and must not
// be zero.
float elasticOut(float t, float period) {
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  float s = period / 4.0f;
  return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kPi * 2.0f / period) + 1.0f;
}
}  // namespace easing

// The duration is read from inner once, here. A null inner gives an action of zero length whose
// update() does nothing.
ActionEase::ActionEase(ActionInterval* inner)
    : ActionInterval(inner ? inner->getDuration() : 0.0f), inner_(inner) {}

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (inner_) inner_->startWithTarget(target);
}

void ActionEase::update(float t) {
  if (!inner_) return;
  // The ends are exact whatever the curve does in between.
  inner_->update(t <= 0.0f ? 0.0f : t >= 1.0f ? 1.0f : ease(t));
}

void ActionEase::stop() {
  // The inner action is stopped only while it has a target, so one that was never started or has
  // already stopped is not stopped again.
  if (inner_ && inner_->getTarget()) inner_->stop();
  ActionInterval::stop();
}

namespace {
ActionInterval* cloneInner(const RefPtr<ActionInterval>& inner) {
  return inner ? inner->clone() : nullptr;
}
ActionInterval* reverseInner(const RefPtr<ActionInterval>& inner) {
  if (!inner) return nullptr;
  // A reversed action that is not an interval action becomes null here, and the calling reverse()
  // then returns null too.
  return dynamic_cast<ActionInterval*>(inner->reverse());
}
}  // namespace

EaseIn* EaseIn::create(ActionInterval* inner, float rate) {
  return autoreleased(new EaseIn(inner, rate));
}
EaseIn* EaseIn::clone() const {
  return create(cloneInner(inner_), rate_);
}
ActionEase* EaseIn::reverse() const {
  ActionInterval* r = reverseInner(inner_);
  return r ? EaseOut::create(r, rate_) : nullptr;
}
float EaseIn::ease(float t) const {
  return std::pow(t, rate_);
}

EaseOut* EaseOut::create(ActionInterval* inner, float rate) {
  return autoreleased(new EaseOut(inner, rate));
}
EaseOut* EaseOut::clone() const {
  return create(cloneInner(inner_), rate_);
}
ActionEase* EaseOut::reverse() const {
  ActionInterval* r = reverseInner(inner_);
  return r ? EaseIn::create(r, rate_) : nullptr;
}
float EaseOut::ease(float t) const {
  // With rate 2, t = 0.25 becomes 0.5. Rate 0 would divide by zero, so it falls back to linear
  // progress.
  return rate_ != 0.0f ? std::pow(t, 1.0f / rate_) : t;
}

EaseInOut* EaseInOut::create(ActionInterval* inner, float rate) {
  return autoreleased(new EaseInOut(inner, rate));
}
EaseInOut* EaseInOut::clone() const {
  return create(cloneInner(inner_), rate_);
}
ActionEase* EaseInOut::reverse() const {
  ActionInterval* r = reverseInner(inner_);
  return r ? EaseInOut::create(r, rate_) : nullptr;
}
float EaseInOut::ease(float t) const {
  t *= 2.0f;
  if (t < 1.0f) return 0.5f * std::pow(t, rate_);
  return 1.0f - 0.5f * std::pow(2.0f - t, rate_);
}

#define KORVEL_DEFINE_EASE(Name, Reverse, Curve)                       \
  Name* Name::create(ActionInterval* inner) {                          \
    return autoreleased(new Name(inner));                              \
  }                                                                    \
  Name* Name::clone() const {                                          \
    return create(cloneInner(inner_));                                 \
  }                                                                    \
  ActionEase* Name::reverse() const {                                  \
    ActionInterval* r = reverseInner(inner_);                          \
    return r ? static_cast<ActionEase*>(Reverse::create(r)) : nullptr; \
  }                                                                    \
  float Name::ease(float t) const {                                    \
    return easing::Curve(t);                                           \
  }

// The second name is the class that reverse() builds. EaseSineInOut and EaseBounceOut name
// themselves, so for them only the inner action is reversed and the curve stays.
KORVEL_DEFINE_EASE(EaseSineIn, EaseSineOut, sineIn)
KORVEL_DEFINE_EASE(EaseSineOut, EaseSineIn, sineOut)
KORVEL_DEFINE_EASE(EaseSineInOut, EaseSineInOut, sineInOut)
KORVEL_DEFINE_EASE(EaseExponentialIn, EaseExponentialOut, exponentialIn)
KORVEL_DEFINE_EASE(EaseExponentialOut, EaseExponentialIn, exponentialOut)
KORVEL_DEFINE_EASE(EaseBackIn, EaseBackOut, backIn)
KORVEL_DEFINE_EASE(EaseBackOut, EaseBackIn, backOut)
KORVEL_DEFINE_EASE(EaseBounceOut, EaseBounceOut, bounceOut)

#undef KORVEL_DEFINE_EASE

EaseElasticOut* EaseElasticOut::create(ActionInterval* inner, float period) {
  return autoreleased(new EaseElasticOut(inner, period));
}
EaseElasticOut* EaseElasticOut::clone() const {
  return create(cloneInner(inner_), period_);
}
float EaseElasticOut::ease(float t) const {
  return easing::elasticOut(t, period_);
}

}  // namespace engine
