#pragma once
// Closes the story window (help pages, episodes) the way an impatient player does: its close
// button once it is offered, else "next", one tap every half second.
#include "game/battle/autoplay_skill.h"

class AutoplayStorySkill : public AutoplaySkill {
 public:
  static constexpr double kInterval = 0.5;
  static constexpr const char* kName = "story";

  const char* name() const override { return kName; }
  void update(AutoplayContext& context, double dt) override;

 private:
  double elapsed_ = 0.0;
};
