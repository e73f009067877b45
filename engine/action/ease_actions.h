/*
 * Declares wrappers that change how the progress of an interval action runs over time. ActionEase
 * holds the inner action and forwards start, update and stop to it, while each subclass supplies
 * its curve in ease(). The classes without parameters come from a macro here, and their bodies
 * from a matching macro in the source file. The functions in the easing namespace give some of the
 * same curves without needing an action.
 */
#pragma once
// Easing: wraps an interval action and reshapes its progress curve.
#include "engine/action/action.h"

namespace engine {

class ActionEase : public ActionInterval {
 public:
  // Declared again, still pure, to narrow the return type: cloning through an ActionEase pointer
  // gives an ActionEase.
  ActionEase* clone() const override = 0;
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;
  ActionInterval* getInnerAction() const { return inner_.get(); }

 protected:
  explicit ActionEase(ActionInterval* inner);
  // update() calls this only for t between 0 and 1 and handles both ends itself. The result may
  // leave that range, as the back curves do.
  virtual float ease(float t) const = 0;
  // May be null; starting, updating, stopping, cloning and reversing all check for it.
  RefPtr<ActionInterval> inner_;
};

// Rate-shaped: t^rate, and its mirror images.
class EaseIn : public ActionEase {
 public:
  static EaseIn* create(ActionInterval* inner, float rate);
  EaseIn* clone() const override;
  ActionEase* reverse() const override;

 protected:
  EaseIn(ActionInterval* inner, float rate) : ActionEase(inner), rate_(rate) {}
  float ease(float t) const override;
  float rate_;
};

// Raises t to 1/rate, which makes it the inverse function of EaseIn at the same non-zero rate.
class EaseOut : public ActionEase {
 public:
  static EaseOut* create(ActionInterval* inner, float rate);
  EaseOut* clone() const override;
  ActionEase* reverse() const override;

 protected:
  EaseOut(ActionInterval* inner, float rate) : ActionEase(inner), rate_(rate) {}
  float ease(float t) const override;
  float rate_;
};

// Follows the EaseIn curve at half size up to t = 0.5, then the same curve turned by half a
// circle, so it is its own reverse.
class EaseInOut : public ActionEase {
 public:
  static EaseInOut* create(ActionInterval* inner, float rate);
  EaseInOut* clone() const override;
  ActionEase* reverse() const override;

 protected:
  EaseInOut(ActionInterval* inner, float rate) : ActionEase(inner), rate_(rate) {}
  float ease(float t) const override;
  float rate_;
};

// The curves without parameters share one shape of class.
#define KORVEL_DECLARE_EASE(Name)                       \
  class Name : public ActionEase {                      \
   public:                                              \
    static Name* create(ActionInterval* inner);         \
    Name* clone() const override;                       \
    ActionEase* reverse() const override;               \
                                                        \
   protected:                                           \
    explicit Name(ActionInterval* i) : ActionEase(i) {} \
    float ease(float t) const override;                 \
  };

KORVEL_DECLARE_EASE(EaseSineIn)
KORVEL_DECLARE_EASE(EaseSineOut)
KORVEL_DECLARE_EASE(EaseSineInOut)
KORVEL_DECLARE_EASE(EaseExponentialIn)
KORVEL_DECLARE_EASE(EaseExponentialOut)
KORVEL_DECLARE_EASE(EaseBackIn)
KORVEL_DECLARE_EASE(EaseBackOut)
KORVEL_DECLARE_EASE(EaseBounceOut)

#undef KORVEL_DECLARE_EASE

// Overshoots and settles with a decaying wobble; `period` sets the wobble length.
class EaseElasticOut : public ActionEase {
 public:
  static EaseElasticOut* create(ActionInterval* inner, float period = 0.3f);
  // Unlike the other eases, this class overrides clone() but leaves reverse() to its base.
  EaseElasticOut* clone() const override;

 protected:
  // The curve divides by period, so zero or a negative value is replaced by 0.3.
  EaseElasticOut(ActionInterval* inner, float period)
      : ActionEase(inner), period_(period > 0.0f ? period : 0.3f) {}
  float ease(float t) const override;
  float period_;
};

// The curves themselves, for tests and for code that eases values by hand.
namespace easing {
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float exponentialIn(float t);
float exponentialOut(float t);
float backIn(float t);
float backOut(float t);
float bounceOut(float t);
float elasticOut(float t, float period);
}  // namespace easing

}  // namespace engine
