#pragma once
// Takes what the battle offers: taps the goddess, the bonus pig, the sleeping pig, hidden
// characters and the 2x button, and accepts the video offers in their windows (the bigger
// reward, the 2x coins). It also sends the hero towards skill items lying on the field and fires
// the stocked skills.
#include "engine/scene/node.h"
#include "game/autoplay/autoplay_skill.h"

class AutoplayBonusSkill : public AutoplaySkill {
 public:
  static constexpr const char* kName = "bonus";
  // At most this often a stocked skill is fired and a step towards a skill item is taken.
  static constexpr double kSkillInterval = 0.5;

  const char* name() const override { return kName; }
  void update(AutoplayContext& context, double dt) override;

  int getGoddessTaps() const { return goddessTaps_; }
  int getSkillsFired() const { return skillsFired_; }

 private:
  bool answerWindow(AutoplayContext& context);
  bool tapBonus(AutoplayContext& context);
  bool fireSkill(AutoplayContext& context);
  bool chaseSkillItem(AutoplayContext& context);

  double skillElapsed_ = 0.0;
  uint64_t lastGoddess_ = 0;  // serial of the goddess last tapped (a new one may reuse her address)
  int goddessTaps_ = 0;
  int skillsFired_ = 0;
};
