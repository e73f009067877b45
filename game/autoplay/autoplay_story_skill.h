#pragma once
// Reads through any story on screen: taps its "next" button at a reading pace until it ends.
#include "game/autoplay/autoplay_skill.h"

class AutoplayStorySkill : public AutoplaySkill {
 public:
  static constexpr double kReadSeconds = 0.4;  // per line
  static constexpr const char* kName = "story";

  const char* name() const override { return kName; }
  void update(AutoplayContext& context, double dt) override;
  int getLinesRead() const { return linesRead_; }

 private:
  double elapsed_ = 0.0;
  int linesRead_ = 0;
};
