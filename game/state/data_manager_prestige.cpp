// Prestige: the crystal reward, the armour grant and the reset of the run.
#include <cstdio>

#include "game/state/data_manager.h"

// Turns a finished run into crystals and starts the next one. prestige() pays out through
// seedToCrystal(), clears the run's coins, levels, area and skills, and hands out one armour
// through newMercenaryArmor(). getNextOpenMercenaryArmorName() searches in the same order, so
// before a prestige it gives the picture name of the armour that will be granted.
int DataManager::getPrestigeLevelBonus() {
  return getTotalLevel() / 500;
}

int DataManager::getPrestigeAreaBonus(int area) {
  if (area <= 48) return 0;
  // Areas 49 to 58 give 10, 59 to 68 give 20.
  return (area - 49) / 10 * 10 + 10;
}

void DataManager::seedToCrystal() {
  int gain = _crystalSeed + getPrestigeLevelBonus() + getPrestigeAreaBonus(getArea());
  _totalCrystalGetNum += gain;
  _crystal += gain;
  checkTrophy(rules::kTrophyCrystalGet);
}

void DataManager::newMercenaryArmor() {
  for (int a = 0; a < kMercenaryArmorNum; ++a) {
    for (int m = 0; m < kMercenaryNum; ++m) {
      // -1 marks an armour not yet granted; armour a goes to each mercenary before a + 1 starts.
      if (getMercenaryArmorLv(m, a) == -1) {
        setMercenaryArmorLv(m, a, 0);
        setPrestigeArmor(a);
        setPrestigeArmorMercenaryNo(m);
        return;
      }
    }
  }
}

std::string DataManager::getNextOpenMercenaryArmorName() {
  for (int a = 0; a < kMercenaryArmorNum; ++a) {
    for (int m = 0; m < kMercenaryNum; ++m) {
      if (getMercenaryArmorLv(m, a) == -1) {
        char name[40];
        std::snprintf(name, sizeof name, "friend_%d_%02d_0.png", m, a);
        return name;
      }
    }
  }
  return "";
}

void DataManager::prestige() {
  _feverState = 0;
  _feverAttackCount = 0;
  _feverTime = 0.0f;
  // Has to come before the resets below, as the reward is worked out from the levels, area and
  // seeds they clear.
  seedToCrystal();
  setAutoTapTime(0.0f);
  setAutoFingerTime(0.0f);
  setTapNum(BigInt(0));
  _coin = BigInt(0);
  setMaxCoin(BigInt(0));
  setPrestigeMovie(1);
  setEscape(0);
  _playerLv = 1;  // directly: levels bought and the highest level stay
  _area = 0;
  setStage(getFirstStageNo());
  setCrystalSeed(0);
  setSpBoss(0);
  ++_totalPrestigeNum;
  setCurrentBgNo(_totalPrestigeNum % 14);
  newMercenaryArmor();
  for (int m = 0; m < kMercenaryNum; ++m) {
    _mercenaryLvs[m] = 0;
    _mercenaryPassiveSkills[m] = 0;
  }
  for (int s = 0; s < kSkillNum; ++s) _skillLvs[s] = 0;
  resetSkillTimes();
  clearMercenaryCostCaches();
  resetPassiveSkillUpPercent();
  clearEnemyHpCaches();
  for (auto& slot : _stockSkill) slot = -1;
  setSleepCoin(BigInt(0));
  checkTrophy(rules::kTrophyPrestige);
}
