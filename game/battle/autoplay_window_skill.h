#pragma once
// Gets pop-ups out of the way as a player would: a window other than the prestige confirmation
// (which the upgrade skill answers) is closed with its close button, and a tab's help balloon is
// tapped away, each after a moment to read it. Stories are the story skill's.
#include "game/battle/autoplay_skill.h"

class AutoplayWindowSkill : public AutoplaySkill {
 public:
  static constexpr const char* kName = "windows";
  // A window is read for this long before the bot closes it.
  static constexpr double kReadSeconds = 1.0;

  const char* name() const override { return kName; }
  void update(AutoplayContext& context, double dt) override;

  int getClosed() const { return closed_; }

 private:
  engine::Node* seen_ = nullptr;  // compared only, never dereferenced
  double seenFor_ = 0.0;
  int closed_ = 0;
};
