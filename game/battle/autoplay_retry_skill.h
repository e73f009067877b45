#pragma once
// After losing to a boss the battle farms the stage before it until the player asks for the boss
// again: the bot farms (and spends what falls) for a while, then taps the retry button.
#include "game/battle/autoplay_skill.h"

class AutoplayRetrySkill : public AutoplaySkill {
 public:
  static constexpr const char* kName = "boss-retry";
  static constexpr double kFarmSeconds = 30.0;

  const char* name() const override { return kName; }
  void update(AutoplayContext& context, double dt) override;

 private:
  double shownFor_ = 0.0;
};
