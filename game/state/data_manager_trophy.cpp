// Achievement rules: counters, goals, rewards and the new flags behind the badge.
#include <algorithm>

#include "engine/base/log.h"
#include "game/state/data_manager.h"
#include "game/state/event_names.h"
#include "game/state/utils.h"

namespace {
// Keeps the level inside a five-entry row. A level above 4 means all five goals are taken, and
// here it reads the last entry again instead of running into the next achievement's row.
int goalLevel(int lv) {
  return std::clamp(lv, 0, 4);
}
}  // namespace

// clang-format off
const char* const DataManager::ACHIEVEMENT_GOALS[95] = {
    "100", "1000", "20000", "300000", "5000000",
    "10", "100", "1000", "10000", "100000",
    "10000", "10000000000000", "100000000000000000000000000000",
    "10000000000000000000000000000000000000000000",
    "100000000000000000000000000000000000000000000000000000000000000000000",
    "15", "50", "200", "500", "1000",
    "1000", "1000000000", "100000000000000000000000",
    "100000000000000000000000000000000000000000000",
    "100000000000000000000000000000000000000000000000000000000000000000000000000000000",
    "25", "50", "100", "200", "500",
    "300", "1000", "3000", "7000", "10000",
    "10", "100", "300", "1000", "1500",
    "5", "25", "50", "150", "250",
    "100", "500", "2000", "8000", "15000",
    "10", "500", "5000", "50000", "5000000",
    "5", "50", "500", "5000", "50000",
    "100", "10000", "100000", "1000000", "10000000",
    "10", "100", "1000", "10000", "100000",
    "10", "100", "1000", "10000", "100000",
    "1", "5", "25", "125", "325",
    "1", "10", "25", "50", "100",
    "15", "50", "100", "150", "300",
    "5", "25", "50", "100", "200",
};
// clang-format on

const int DataManager::ACHIEVEMENT_REWARDS[5] = {15, 25, 50, 100, 200};

// The case numbers follow the row order of ACHIEVEMENT_GOALS, so a new achievement needs a case
// and a row at the same index. Values come back as BigInt because some goals are far beyond 64
// bits. An unknown index gives 0, which reaches no goal since each one is positive.
BigInt DataManager::getAchievementValue(int i) {
  switch (i) {
    case 0:
      return BigInt(_zakoKillNum);
    case 1:
      return BigInt(_bossKillNum);
    case 2:
      return _totalCoin;
    case 3:
      return BigInt(_totalClearArea);
    case 4:
      return _maxTotalMercenaryDps;
    case 5:
      return BigInt(_totalPassiveSkillOpenNum);
    case 6:
      return BigInt(_maxTotalLevel);
    case 7:
      return BigInt(_maxPlayerLv);
    case 8:
      return BigInt(_totalSkillLvUpNum);
    case 9:
      return _totalLvUpNum;
    case 10:
      return _totalCriticalNum;
    case 11:
      return BigInt(_totalUseSkillNum);
    case 12:
      return _totalTapNum;
    case 13:
      return BigInt(_tapGoddessNum);
    case 14:
      return _totalCrystalGetNum;
    case 15:
      return BigInt(_totalPrestigeNum);
    case 16:
      return BigInt(getHiddenCharaCompPer());
    case 17:
      return BigInt(_totalUpgradeNum);
    case 18:
      return BigInt(_dailyLoginNum);
    default:
      return BigInt(0);
  }
}

// Each achievement owns five consecutive goals: index 3 at level 2 reads entry 3 * 5 + 2 = 17,
// which is "200". The index isn't checked here, so callers must keep it within 0..18.
BigInt DataManager::getAchievementGoal(int i) {
  return BigInt(ACHIEVEMENT_GOALS[i * 5 + goalLevel(getAchievementLv(i))]);
}

// The reward depends on the level alone, so level 1 pays 25 for any achievement. Read it before
// raising the level, or the next step's reward comes back.
int DataManager::getAchievementReward(int i) {
  return ACHIEVEMENT_REWARDS[goalLevel(getAchievementLv(i))];
}

bool DataManager::haveNotTakenAcivement(int type) {
  if (type < 0 || type >= kAchievementNum) return false;
  // Without this exit the clamped last goal would still count as reached, and a finished
  // achievement would report a reward for good.
  if (getAchievementLv(type) > 4) return false;
  return getAchievementValue(type) >= getAchievementGoal(type);
}

// The result isn't capped: a value of 150 against a goal of 100 gives 150. Finished achievements
// show a fixed figure just under 100.
double DataManager::getAchivementPercent(int i) {
  if (getAchievementLv(i) > 4) return static_cast<double>(99.9f);
  return getAchievementValue(i).toDouble() / getAchievementGoal(i).toDouble() * 100.0;
}

// Works from the live counters rather than the stored flags, and stops at the first reward found,
// so later achievements are neither computed nor logged.
bool DataManager::hasAchievementReward() {
  for (int i = 0; i < kAchievementNum; ++i) {
    if (getAchievementLv(i) > 4) continue;
    BigInt value = getAchievementValue(i);
    BigInt goal = getAchievementGoal(i);
    engine::logInfo("no=%d valu=%s goal=%s", i, value.toString().c_str(), goal.toString().c_str());
    if (value >= goal) return true;
  }
  return false;
}

void DataManager::checkTrophy(int type) {
  if (type < 0 || type >= kAchievementNum) return;
  // The flags may still be empty or short on the first call. Growing them keeps the existing ones
  // and makes the indexed write below valid.
  if (_newAchievementFlgs.size() < static_cast<size_t>(kAchievementNum))
    _newAchievementFlgs.resize(kAchievementNum, false);
  // Stored before the events go out, so a listener that asks for the badge sees the new state.
  // Both events are posted even when the flag hasn't changed.
  _newAchievementFlgs[type] = haveNotTakenAcivement(type);
  postEvent(Utils::format("reloadAchivement_%d", type));
  postEvent(events::kReloadAchivement);
}

// Reflects the last checkTrophy call for each type; a counter that has moved since then doesn't
// show. With no flags yet the answer is false.
bool DataManager::haveNewBadgeTrophy() {
  return std::find(_newAchievementFlgs.begin(), _newAchievementFlgs.end(), true) !=
         _newAchievementFlgs.end();
}
