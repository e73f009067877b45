#pragma once
// Takes the daily login bonus: taps the header's login-bonus button when it shows, waits for the
// window's server check and taps "receive" when it is lit.
#include "game/autoplay/autoplay_skill.h"

class AutoplayLoginBonusSkill : public AutoplaySkill {
 public:
  static constexpr double kRetrySeconds = 60.0;
  static constexpr double kStepSeconds = 0.3;
  static constexpr double kGiveUpSeconds = 15.0;  // on a server answer that never comes
  static constexpr const char* kName = "login bonus";

  const char* name() const override { return kName; }
  void update(AutoplayContext& context, double dt) override;

  int getReceived() const { return received_; }

 private:
  enum class State { Idle, WaitWindow, WaitAnswer };
  void go(State next) {
    state_ = next;
    elapsed_ = 0.0;
  }

  State state_ = State::Idle;
  double elapsed_ = 0.0;
  double sinceTry_ = kRetrySeconds;
  int received_ = 0;
};
