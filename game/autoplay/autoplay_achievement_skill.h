#pragma once
// Collects achievement rewards: when the mercenary tab's trophy button wears its badge, opens the
// achievement window there, taps every lit "receive" button and closes the window and the tab.
#include "game/autoplay/autoplay_skill.h"

class AutoplayAchievementSkill : public AutoplaySkill {
 public:
  // Diamonds are no hurry: the first look comes after two minutes of play.
  static constexpr double kVisitInterval = 120.0;
  static constexpr double kStepSeconds = 0.3;
  static constexpr double kGiveUpSeconds = 10.0;
  static constexpr const char* kName = "achievements";

  const char* name() const override { return kName; }
  void update(AutoplayContext& context, double dt) override;

  int getCollected() const { return collected_; }

 private:
  enum class State { Idle, OpeningTab, WaitWindow, Collecting, Closing };
  void collect(AutoplayContext& context);
  void go(State next) {
    state_ = next;
    elapsed_ = 0.0;
  }

  State state_ = State::Idle;
  double elapsed_ = 0.0;
  double sinceVisit_ = 0.0;
  int collected_ = 0;
};
