#pragma once
// Retries a boss that got away, as a player does once the hero has grown: it watches each boss
// fight's hit-point bar, and after a lost fight taps the challenge button when the damage per
// second has grown enough to finish what the last attempt left (with some to spare), or after
// a few minutes of farming anyway. With no fight seen it tries at once.
#include "game/autoplay/autoplay_skill.h"
#include "game/state/big_int.h"

class AutoplayChallengeSkill : public AutoplaySkill {
 public:
  static constexpr double kCheckInterval = 1.0;
  // Retry when the damage now would take this many boss bars in the time the last fight had.
  static constexpr double kMargin = 1.2;
  // Seconds of farming after which the boss is tried again whatever the numbers say.
  static constexpr double kMaxWait = 300.0;
  static constexpr const char* kName = "challenge";

  const char* name() const override { return kName; }
  void update(AutoplayContext& context, double dt) override;

  // Damage per second as the header shows it: tap damage at the bot's tap rate plus the
  // mercenaries' damage per second; as a natural logarithm, since it outgrows a double.
  static double logDamageRate();
  // The share (0..1) of the boss's hit points taken, from its bar.
  static double takenShare(const BigInt& hp, const BigInt& maxHp);

 private:
  bool fighting_ = false;
  double bestShare_ = 0.0;
  double logRateInFight_ = 0.0;
  bool lost_ = false;
  double lostShare_ = 0.0;
  double logRateWhenLost_ = 0.0;
  double waited_ = 0.0;
  double elapsed_ = 0.0;
};
