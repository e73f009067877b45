#include "game/autoplay/autoplay_challenge_skill.h"

#include <cmath>

#include "game/autoplay/autoplay_tap_skill.h"
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/battle/mob.h"
#include "game/state/data_manager.h"
#include "game/state/rule_book.h"

namespace {

// The smallest share the bar is read to.
constexpr double kBarResolution = 0.001;

double logOf(const BigInt& value) {
  if (value.sign() <= 0) return -INFINITY;
  const double d = value.toDouble();
  if (std::isfinite(d)) return std::log(d);
  // Past a double: the leading digits and the count of the rest.
  const size_t digits = value.digitCount();
  const std::string text = value.toString();
  const double lead = std::stod(text.substr(0, 15));
  return std::log(lead) + static_cast<double>(digits - 15) * std::log(10.0);
}

Mob* fieldBoss(Game* game) {
  // The stage readout says when a boss can be on the field.
  if (DataManager::getInstance()->getStage() != rules::kBossStage) return nullptr;
  auto* main = game ? game->getMainLayer() : nullptr;
  if (!main) return nullptr;
  for (int tag = tags::kMobFirst; tag <= tags::kMobLast; ++tag) {
    auto* mob = dynamic_cast<Mob*>(main->getChildByTag(tag));
    if (mob && mob->isBoss()) return mob;
  }
  return nullptr;
}

}  // namespace

double AutoplayChallengeSkill::logDamageRate() {
  auto* data = DataManager::getInstance();
  const double tapsPerSecond = 1.0 / AutoplayTapSkill::kTapInterval;
  BigInt mercenaries;
  for (int m = 0; m < DataManager::kMercenaryNum; ++m)
    mercenaries += data->getMercenaryDmg(m, data->getMercenaryLv(m));
  const double taps = logOf(data->getPlayerTdmg()) + std::log(tapsPerSecond);
  const double dps = logOf(mercenaries);
  // log(e^a + e^b) without leaving the logarithms.
  const double high = std::max(taps, dps), low = std::min(taps, dps);
  if (!std::isfinite(high)) return high;
  return high + std::log1p(std::exp(low - high));
}

double AutoplayChallengeSkill::takenShare(const BigInt& hp, const BigInt& maxHp) {
  if (maxHp.sign() <= 0) return 0.0;
  const BigInt left = hp.sign() > 0 ? hp : BigInt(0);
  const BigInt perMille = (maxHp - left) * 1000 / maxHp;
  return static_cast<double>(perMille.toInt()) / 1000.0;
}

void AutoplayChallengeSkill::update(AutoplayContext& context, double dt) {
  Game* game = context.game();
  if (Mob* boss = fieldBoss(game)) {
    if (!fighting_) {
      fighting_ = true;
      bestShare_ = 0.0;
      logRateInFight_ = logDamageRate();
    }
    bestShare_ = std::max(bestShare_, takenShare(boss->getHp(), boss->getMaxHp()));
    return;
  }
  auto* menu = context.find({tags::kAreaPanel, tags::kChallengeMenu});
  engine::Node* button = menu ? menu->getChildByTag(0) : nullptr;
  if (!button) {
    // No boss and nothing to retry: the boss fell, or its stage has not come yet.
    if (fighting_ && !menu) fighting_ = false;
    return;
  }
  if (fighting_) {
    fighting_ = false;
    lost_ = true;
    lostShare_ = bestShare_;
    // Levels bought during the fight counted for part of it: the middle of its start and end.
    logRateWhenLost_ = (logRateInFight_ + logDamageRate()) / 2;
    waited_ = 0.0;
  }
  waited_ += dt;
  elapsed_ += dt;
  if (elapsed_ + 1e-9 < kCheckInterval) return;
  bool retry = !lost_ || waited_ >= kMaxWait;
  if (!retry) {
    const double grown = std::exp(logDamageRate() - logRateWhenLost_);
    // A bar that did not move still tells that the share was below what it shows.
    retry = std::max(lostShare_, kBarResolution) * grown >= kMargin;
  }
  // A button not on yet, or a finger taken this frame: the next frame tries again.
  if (retry && !context.tapNode(button)) return;
  elapsed_ = 0.0;
  if (retry) lost_ = false;
}
