// The bot's skills, in the order they act each frame. A panel adds its skill with one line here.
#include <memory>

#include "game/battle/autoplay.h"
#include "game/battle/autoplay_retry_skill.h"
#include "game/battle/autoplay_tap_skill.h"
#include "game/battle/autoplay_upgrade_skill.h"
#include "game/battle/autoplay_window_skill.h"

void addDefaultAutoplaySkills(Autoplay& bot) {
  bot.addSkill(std::make_unique<AutoplayTapSkill>());
  bot.addSkill(std::make_unique<AutoplayWindowSkill>());
  bot.addSkill(std::make_unique<AutoplayUpgradeSkill>());
  bot.addSkill(std::make_unique<AutoplayRetrySkill>());
}
