#pragma once
// Buys hero levels whenever they are affordable, once a second. Until the hero panel exists
// there is no button to tap, so this stand-in makes the panel's own purchase calls; the hero
// panel replaces it with a skill that taps its level-up button.
#include "game/battle/autoplay_skill.h"

class AutoplayHeroLevelSkill : public AutoplaySkill {
 public:
  static constexpr double kInterval = 1.0;
  // The hero panel's last level that can be bought.
  static constexpr int kMaxPlayerLv = 20000;
  static constexpr const char* kName = "hero-level";

  const char* name() const override { return kName; }
  void update(AutoplayContext& context, double dt) override;

  // One hero level as the hero panel buys it; false when the coins are short.
  static bool buyPlayerLevel(Game* game);
  int getLevelsBought() const { return levelsBought_; }

 private:
  double elapsed_ = 0.0;
  int levelsBought_ = 0;
};
