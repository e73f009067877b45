#pragma once
// Visits the shop now and then: takes a free reward whose wait is over (server check, the video,
// closing the reward window), buys what its buttons show as affordable, and closes the tab.
#include "game/autoplay/autoplay_skill.h"

class AutoplayShopSkill : public AutoplaySkill {
 public:
  static constexpr double kVisitInterval = 30.0;
  static constexpr double kStepSeconds = 0.5;     // between looks while in the shop
  static constexpr double kGiveUpSeconds = 20.0;  // on a reply or a video that never comes
  static constexpr const char* kName = "shop";

  const char* name() const override { return kName; }
  void update(AutoplayContext& context, double dt) override;

  int getItemsBought() const { return itemsBought_; }
  int getRewardsTaken() const { return rewardsTaken_; }

 private:
  enum class State { Idle, Opening, Shopping, WaitOffer, WaitReward, Closing };
  void shop(AutoplayContext& context);
  void go(State next) {
    state_ = next;
    elapsed_ = 0.0;
    settled_ = 0.0;
  }

  State state_ = State::Idle;
  double elapsed_ = 0.0;
  double sinceVisit_ = 0.0;
  double settled_ = 0.0;  // how long the window now waited on has been shown
  int itemsBought_ = 0;
  int rewardsTaken_ = 0;
  bool freeRefused_ = false;  // this visit: the server check said no
};
