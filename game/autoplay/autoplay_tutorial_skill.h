#pragma once
// Plays a new player's first minutes: reads the stories, closes the gift windows, taps the
// monsters of the tapping lesson, opens the tab the pointer shows and presses the panel button
// the tutorial waits for. The only skill that acts before the tutorial is over.
#include "game/autoplay/autoplay_skill.h"

class AutoplayTutorialSkill : public AutoplaySkill {
 public:
  static constexpr double kReadSeconds = 0.5;    // per story line and per gift window
  static constexpr double kPressInterval = 0.5;  // between tries at a tab or a panel button
  static constexpr const char* kName = "tutorial";

  const char* name() const override { return kName; }
  bool duringTutorial() const override { return true; }
  void update(AutoplayContext& context, double dt) override;

 private:
  // Presses button `tag` of tab `tab`'s list once the tab is open and the button enabled.
  void pressPanelButton(AutoplayContext& context, int tab, int tag);

  double readFor_ = 0.0;
  double pressFor_ = 0.0;
  double tapFor_ = 0.0;
};
