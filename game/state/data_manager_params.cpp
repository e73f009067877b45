// Parameter tables: the four property-list files, the fixed tables, relic prices and the draws.
#include <algorithm>
#include <random>

#include "engine/base/log.h"
#include "engine/platform/director.h"
#include "engine/platform/file_utils.h"
#include "game/state/data_manager.h"

namespace {

// Answers the game's balance questions from tables and runs the relic and avatar draws.
// loadConfig() fills four members from property lists, so it has to run before the lookups or they
// give 0; the indexed lists are read through intEntry() and vectorEntry(). Short fixed tables are
// indexed through a clamp. Draws gather what the player doesn't own yet, shuffle it with a seed
// from nextGachaSeed(), take the front and mark it as owned, which removes it from the next draw
// and from the rest counts.
std::function<uint32_t()>& gachaSeedSource() {
  static std::function<uint32_t()> source;
  return source;
}

// An installed source makes draws repeatable: the same seed over the same candidates gives the
// same shuffle. Each draw asks for one seed.
uint32_t nextGachaSeed() {
  auto& source = gachaSeedSource();
  if (source) return source();
  return std::random_device{}();
}

// The tables are authored with the build; a hole reads as 0 (logged once) instead of crashing.
int intEntry(const engine::ValueVector& table, int index, const char* key, const char* file) {
  if (index >= 0 && static_cast<size_t>(index) < table.size()) {
    const auto& map = table[index].asValueMap();
    auto it = map.find(key);
    if (it != map.end()) return it->second.asInt();
  }
  std::string what = std::string(file) + "[" + std::to_string(index) + "]." + key;
  engine::logOnce(what, "missing parameter %s", what.c_str());
  return 0;
}

// A missing row or key gives one shared empty vector, as a reference to a local one would dangle.
// The intEntry() around it then finds its index out of range, logs and returns 0.
const engine::ValueVector& vectorEntry(const engine::ValueVector& table, int index,
                                       const char* key) {
  static const engine::ValueVector empty;
  if (index < 0 || static_cast<size_t>(index) >= table.size()) return empty;
  const auto& map = table[index].asValueMap();
  auto it = map.find(key);
  return it == map.end() ? empty : it->second.asValueVector();
}

}  // namespace

const int DataManager::LOGIN_BONUS_DIAMOND_NUM[15] = {10, 10,  10, 10, 100, 15, 15, 15,
                                                      15, 150, 20, 20, 20,  20, 200};
const int DataManager::UNIT_NUM[3] = {1, 10, 100};
const char* const DataManager::UNIT_STRING[3] = {"x1", "x10", "x100"};
// Ascending, because getShowMercenaryPassiveSkillNo() stops at the first level not reached. The
// last entry serves as the level that opens nothing further.
const int DataManager::PASSIVE_SKILL_UNLOCK_LV[8] = {10, 25, 50, 100, 200, 300, 600, 10000000};

void DataManager::setGachaSeedSource(std::function<uint32_t()> source) {
  gachaSeedSource() = std::move(source);
}

void DataManager::loadConfig() {
  auto* files = engine::Director::getInstance()->getFileUtils();
  _playerParams = files->getValueVectorFromFile("plist/player_params.plist");
  _mercenaryParams = files->getValueVectorFromFile("plist/mercenary_params.plist");
  _ownDamagePercentsReady = false;
  _relicParams = files->getValueVectorFromFile("plist/relic_params.plist");
  _mobPhysicsTypes = files->getValueMapFromFile("plist/mob_physics_type.plist");
}

int DataManager::getPlayerType(int avatar) {
  return intEntry(_playerParams, avatar, "type", "player_params");
}

int DataManager::getMercenaryArmorType(int m, int armour) {
  return intEntry(vectorEntry(_mercenaryParams, m, "armor"), armour, "type", "mercenary armor");
}

int DataManager::getMercenaryPassiveSkillType(int m, int slot) {
  return intEntry(vectorEntry(_mercenaryParams, m, "passive"), slot, "type", "mercenary passive");
}

int DataManager::getMercenaryPassiveSkillPercent(int m, int slot) {
  return intEntry(vectorEntry(_mercenaryParams, m, "passive"), slot, "percent",
                  "mercenary passive");
}

// At most 7 slots count, matching the seven unlock levels before the closing 10000000. A mercenary
// without a row has 0.
int DataManager::getMercenaryPassiveSkillNum(int m) {
  const int held = static_cast<int>(vectorEntry(_mercenaryParams, m, "passive").size());
  return std::min(held, 7);
}

int DataManager::getRelicCost(int r) {
  return intEntry(_relicParams, r, "cost", "relic_params");
}
int DataManager::getRelicUpnum(int r) {
  return intEntry(_relicParams, r, "upnum", "relic_params");
}
int DataManager::getRelicMaxLv(int r) {
  return intEntry(_relicParams, r, "maxlv", "relic_params");
}

int DataManager::getMobPhysicsType(const std::string& name) {
  auto it = _mobPhysicsTypes.find(name);
  if (it != _mobPhysicsTypes.end()) return it->second.asInt();
  engine::logOnce("mob_physics_type " + name, "missing monster physics type %s", name.c_str());
  return 0;
}

int DataManager::getLoginBonusDiamondNum(int day) {
  // Days count from 0 and are clamped: day 4 gives 100, day 20 reads entry 14 and gives 200.
  return LOGIN_BONUS_DIAMOND_NUM[std::clamp(day, 0, 14)];
}

int DataManager::getUnitNum(int u) {
  return u == rules::kUnitMax ? rules::kUnitMaxNum : UNIT_NUM[std::clamp(u, 0, 2)];
}
std::string DataManager::getUnitString(int u) {
  return u == rules::kUnitMax ? "MAX" : UNIT_STRING[std::clamp(u, 0, 2)];
}

std::vector<int> DataManager::getPassiveSkillUnlockLvs() {
  return std::vector<int>(std::begin(PASSIVE_SKILL_UNLOCK_LV), std::end(PASSIVE_SKILL_UNLOCK_LV));
}

int DataManager::getPassiveSkillUnlockLv(int i) {
  return PASSIVE_SKILL_UNLOCK_LV[std::clamp(i, 0, 7)];
}

int DataManager::getNextFriendUpgradeLv(int m) {
  const int open = getMercenaryPassiveSkillLv(m);
  // Past the last slot the table holds, no level opens another one.
  if (open >= getMercenaryPassiveSkillNum(m)) return PASSIVE_SKILL_UNLOCK_LV[7];
  // The number of open slots is the index of the next one: with 2 open of 7, entry 2 gives level
  // 50.
  return getPassiveSkillUnlockLv(open);
}

int DataManager::getShowMercenaryPassiveSkillNo(int m) {
  int level = getMercenaryLv(m);
  // Starts at 1 so the next locked slot shows too: level 60 passes 10, 25 and 50 and shows 4, if
  // the mercenary has that many.
  int shown = 1;
  for (int unlock : PASSIVE_SKILL_UNLOCK_LV) {
    if (unlock > level) break;
    ++shown;
  }
  return std::min(shown, getMercenaryPassiveSkillNum(m));
}

std::vector<int> DataManager::getOpenRelic() {
  std::vector<int> open;
  for (int r = 0; r < kRelicNum; ++r)
    if (getRelicLv(r) > 0) open.push_back(r);
  return open;
}

int DataManager::getRelicGachaRestNum() {
  int rest = 0;
  for (int r = 0; r < kRelicNum; ++r)
    if (getRelicLv(r) == 0) ++rest;
  return rest;
}

int DataManager::getRelicPrice(int count) {
  if (count == 0) return 1;
  if (count == 1) return 3;
  int price = 3;
  // Cut to a whole number at each step, so 3 goes to 4, 6, 9 for counts 2, 3, 4, where cutting
  // once at the end would give 11.
  for (int i = 1; i < count; ++i) price = static_cast<int>(price * 1.55);
  return price;
}

int DataManager::getRelicDiamondSellPrice(int r) {
  int owned = static_cast<int>(getOpenRelic().size());
  int64_t level = getRelicLv(r);
  // The draw price at one relic fewer, plus cost times the sum of 1 to level - 1. With 3 owned,
  // cost 2 and level 4 that is 4 + 12 = 16. The 64-bit level keeps the product wide until the
  // cast.
  return getRelicPrice(owned - 1) + static_cast<int>(getRelicCost(r) * level * (level - 1) / 2);
}

int DataManager::getRelicFreeSellPrice(int r) {
  return static_cast<int>(getRelicDiamondSellPrice(r) * 0.8);
}

int DataManager::getRelicGacha() {
  std::vector<int> candidates;
  for (int r = 0; r < kRelicNum; ++r)
    if (getRelicLv(r) == 0) candidates.push_back(r);
  if (candidates.empty()) return -1;  // callers draw only while one is left
  std::mt19937 gen(nextGachaSeed());
  std::shuffle(candidates.begin(), candidates.end(), gen);
  setRelicLv(candidates.front(), 1);
  return candidates.front();
}

int DataManager::getGachaRestNum() {
  int rest = 0;
  for (int i = 0; i < kPlayerAvatarNum; ++i)
    if (!hasAvatar(i, 0)) ++rest;
  for (int i = 0; i < kFairyNum; ++i)
    if (!hasAvatar(i, 1)) ++rest;
  return rest;
}

std::pair<int, int> DataManager::getAvatarGacha() {
  std::vector<std::pair<int, int>> candidates;
  // Both kinds share one pool, so each item left has the same chance.
  for (int i = 0; i < kPlayerAvatarNum; ++i)
    if (!hasAvatar(i, 0)) candidates.emplace_back(0, i);
  for (int i = 0; i < kFairyNum; ++i)
    if (!hasAvatar(i, 1)) candidates.emplace_back(1, i);
  if (candidates.empty()) return {-1, -1};  // callers draw only while one is left
  std::mt19937 gen(nextGachaSeed());
  std::shuffle(candidates.begin(), candidates.end(), gen);
  auto [kind, no] = candidates.front();
  // The pair holds the kind first (0 avatar, 1 fairy), while setAvatar() takes the number first.
  setAvatar(no, kind, true);
  ++_avatarGachaNum;
  return candidates.front();
}
