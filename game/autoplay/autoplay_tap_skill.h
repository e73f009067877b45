#pragma once
// Taps the field five times a second, a person's steady pace (a setting), on the side where the
// nearest monster is (the hero jumps that way and picks up what falls on its way); taps the resume
// overlay when the battle is paused. Nothing while a reward video plays.
#include "engine/base/random.h"
#include "engine/base/vec2.h"
#include "game/autoplay/autoplay_skill.h"

class AutoplayTapSkill : public AutoplaySkill {
 public:
  static constexpr double kTapInterval = 0.2;
  static constexpr const char* kName = "tap";

  const char* name() const override { return kName; }
  void update(AutoplayContext& context, double dt) override;
  // Taps per second (more than zero).
  void setRate(double tapsPerSecond) { interval_ = 1.0 / tapsPerSecond; }

  // Where to tap now, in design space.
  static engine::Vec2 chooseTapPoint(Game* game, engine::Random& random);

 private:
  double interval_ = kTapInterval;
  double elapsed_ = 0.0;
};
