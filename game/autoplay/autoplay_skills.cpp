// The bot's skills, in the order they act each frame. A panel adds its skill with one line here.
#include <memory>

#include "game/autoplay/autoplay.h"
#include "game/autoplay/autoplay_achievement_skill.h"
#include "game/autoplay/autoplay_bonus_skill.h"
#include "game/autoplay/autoplay_challenge_skill.h"
#include "game/autoplay/autoplay_equip_skill.h"
#include "game/autoplay/autoplay_login_bonus_skill.h"
#include "game/autoplay/autoplay_relic_skill.h"
#include "game/autoplay/autoplay_shop_skill.h"
#include "game/autoplay/autoplay_story_skill.h"
#include "game/autoplay/autoplay_tap_skill.h"
#include "game/autoplay/autoplay_tutorial_skill.h"
#include "game/autoplay/autoplay_upgrade_skill.h"
#include "game/autoplay/autoplay_window_skill.h"

void addDefaultAutoplaySkills(Autoplay& bot) {
  // Alone while a new player's tutorial runs.
  bot.addSkill(std::make_unique<AutoplayTutorialSkill>());
  // First: an open story covers the field, and its taps are the only ones that count then.
  bot.addSkill(std::make_unique<AutoplayStorySkill>());
  bot.addSkill(std::make_unique<AutoplayTapSkill>());
  // Before the window skill: the goddess's and the 2x offers are answered with their video choice.
  bot.addSkill(std::make_unique<AutoplayBonusSkill>());
  bot.addSkill(std::make_unique<AutoplayWindowSkill>());
  bot.addSkill(std::make_unique<AutoplayUpgradeSkill>());
  bot.addSkill(std::make_unique<AutoplayChallengeSkill>());
  bot.addSkill(std::make_unique<AutoplayShopSkill>());
  bot.addSkill(std::make_unique<AutoplayEquipSkill>());
  bot.addSkill(std::make_unique<AutoplayLoginBonusSkill>());
  bot.addSkill(std::make_unique<AutoplayAchievementSkill>());
  bot.addSkill(std::make_unique<AutoplayRelicSkill>());
}
