// TEMPORARY stand-ins for rules that the rule files define. Delete this file (or the matching
// function) as soon as data_manager_<enemy|hero|params|timers|trophy>.cpp define them.
#include "game/state/data_manager.h"

void DataManager::loadConfig() {}
void DataManager::checkTrophy(int) {}
bool DataManager::haveNotTakenAcivement(int) {
  return false;
}
int DataManager::getTotalLevel() {
  int sum = 0;
  for (int lv : _mercenaryLvs) sum += lv;
  if (sum > _maxTotalLevel) _maxTotalLevel = sum;
  return sum + _playerLv;
}
void DataManager::reloadLvUpBtn() {}
void DataManager::clearMercenaryCostCaches() {}
