// Hero and mercenary rules: damage, criticals, costs and the levels the coins buy.
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

#include "game/state/data_manager.h"

namespace {

// The float 1.03 and 1.05 widened to double: the growth factors of hero and mercenary costs.
constexpr double kPlayerCostGrowth = 1.0299999713897705;
constexpr double kMercenaryCostGrowth = 1.0499999523162842;

// Packs two ints into one map key, `a` in the upper half and `b` in the lower: (1, 2) becomes
// 4294967298. Going through uint32_t stops a negative `b` from spreading its sign bits over `a`.
uint64_t pairKey(int a, int b) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}

// ceil(coefficient × growth ^ exponent): the double formula while it is finite, and past the
// double's range the same value from logarithms so costs keep growing instead of breaking.
BigInt ceilPowerCost(double coefficient, double growth, double exponent) {
  double d = std::ceil(coefficient * std::pow(growth, exponent));
  if (std::isfinite(d)) return BigInt(d);
  return BigInt::fromLog2(std::log2(coefficient) + exponent * std::log2(growth));
}

// The starting damages parsed once: every frame asks for every mercenary's damage.
const BigInt& initialMercenaryDmg(int m) {
  // Built on the first call and kept from then on. `m` is not checked and must be a valid
  // mercenary index.
  static const std::array<BigInt, DataManager::kMercenaryNum> parsed = [] {
    std::array<BigInt, DataManager::kMercenaryNum> out;
    for (int i = 0; i < DataManager::kMercenaryNum; ++i)
      out[i] = BigInt(DataManager::MERCENARY_INIT_DMG[i]);
    return out;
  }();
  return parsed[m];
}

// Calls in a row compound: 100 raised by 30 and then by 100 becomes 130, then 260. The division
// drops fractions, so 30 percent of 2 adds nothing.
void addPercent(BigInt& x, int percent) {
  if (percent > 0) x += x * percent / 100;
}

}  // namespace

const char* const DataManager::MERCENARY_INIT_DMG[5] = {"5", "50", "222", "5429", "186000"};
const char* const DataManager::MERCENARY_INIT_COST[5] = {"50", "500", "3000", "200000", "15000000"};
const char* const DataManager::MERCENARY_INIT_PASSIVE_SKILL_COST[5] = {"515", "5150", "30900",
                                                                       "2060000", "154500000"};
const char* const DataManager::SKILL_INIT_COST[10] = {
    "150", "300", "1000", "2500", "10000", "35000", "150000", "600000", "1500000", "2500000"};
const BigInt DataManager::PLAYER_INIT_DPS = BigInt(2);
const BigInt DataManager::PLAYER_INIT_COST = BigInt(5);
// Seconds per upgrade level; getDevelopSec clamps to the last entry.
const int DataManager::DEVELOP_SEC[11] = {60,    300,   1800,  7200,  14400, 21600,
                                          28800, 43200, 57600, 86400, 86400};

// Level 0 stands for the hero's current level. The base grows by 3 a level: level 2 gives 2 * 1 *
// 15 / 10 + 2 = 5. Bonuses then compound group by group, while the percentages inside one group
// are added first.
BigInt DataManager::getPlayerTdmg(int level) {
  int L = level == 0 ? getPlayerLv() : level;
  BigInt x = (PLAYER_INIT_DPS * (L - 1) * 15) / 10 + PLAYER_INIT_DPS;
  int c = getMercenaryPassiveSkillUpPercent(rules::kPassiveTapFromMercenary);
  // The share of the mercenaries' damage joins before the percentages, so they raise it as well.
  // Moving it further down would lower the result.
  if (c > 0) x += getTotalMercenaryDps() * c / 100;
  addPercent(x, getHeroUpTDmg() + getMercenaryPassiveSkillUpPercent(rules::kPassiveTapDamage));
  addPercent(x, 30 * getRelicLv(rules::kRelicTapDamage));
  // Armour and skill form one group: two active armour skills with the tap skill give 30 + 100 =
  // 130 percent, not 1.3 times 2.
  int g = 0;
  if (isUsingArmorSkill(rules::kArmorCriticalDamage))
    g += 15 * getUseArmorSkillNum(rules::kArmorCriticalDamage);
  if (isUsingSkill(rules::kSkillTapDamage)) g += 100;
  addPercent(x, g);
  return x;
}

// A mercenary at level 0 deals nothing. Otherwise the starting damage is multiplied by the level
// and then raised by each bonus in turn; since every percentage step drops its fraction, changing
// their order can change the result slightly.
BigInt DataManager::getMercenaryDmg(int m, int level) {
  if (level <= 0) return BigInt(0);
  BigInt x = initialMercenaryDmg(m) * level;
  addPercent(x, 30 * getRelicLv(rules::kRelicMercenaryDamage));
  // Adds the whole value once more, so the skill doubles the damage.
  if (isUsingSkill(rules::kSkillMercenaryDamage)) x += x * 100 / 100;
  if (isUsingArmorSkill(rules::kArmorMercenaryDamage))
    addPercent(x, 15 * getUseArmorSkillNum(rules::kArmorMercenaryDamage));
  // The whole-number division makes this a step at every thousand: level 1000 gives a factor of 1,
  // 1001 gives 100000. Level 2001 would give 10^10, which does not fit an int, so the factor stays
  // at INT_MAX from there on.
  double f = std::pow(100000.0, (level - 1) / 1000);
  x *= f >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(f);
  // From level 1000 there is another factor of ten for every 25 levels: 10 at 1000, 100 at 1025.
  if (level >= 1000) x *= BigInt::pow(BigInt(10), static_cast<unsigned>((level - 1000) / 25 + 1));
  addPercent(x, getMercenaryUpTDmg(m));
  addPercent(x, getMercenaryPassiveSkillUpPercent(rules::kPassiveMercenaryDamage));
  int own = 0;
  if (m >= 0 && m < kMercenaryNum) {
    if (!_ownDamagePercentsReady) fillOwnDamagePercents();
    // The skill level may exceed the number of slots, so the smaller of the two picks the entry in
    // the running sums.
    const int open = std::min(getMercenaryPassiveSkillLv(m), _passiveSlotCounts[m]);
    if (open > 0) own = _ownDamagePercentsUpTo[m][open];
  }
  addPercent(x, own);
  return x;
}

// Entry n of a row is the sum of the own-damage percentages in the first n slots, so
// getMercenaryDmg needs one lookup. Slots of 50 own, 30 of another type and 20 own give 0, 50, 50,
// 70. The table does not depend on the skill level, so opening a slot needs no refill; changed
// slot types or percentages would.
void DataManager::fillOwnDamagePercents() {
  for (int m = 0; m < kMercenaryNum; ++m) {
    const int slots = getMercenaryPassiveSkillNum(m);
    _passiveSlotCounts[m] = slots;
    auto& upTo = _ownDamagePercentsUpTo[m];
    upTo.fill(0);
    for (int j = 0; j < slots; ++j) {
      const bool own = getMercenaryPassiveSkillType(m, j) == rules::kPassiveOwnMercenaryDamage;
      upTo[j + 1] = upTo[j] + (own ? getMercenaryPassiveSkillPercent(m, j) : 0);
    }
  }
  _ownDamagePercentsReady = true;
}

// Also raises the stored record when the current total beats it, so calling this is not a pure
// read.
BigInt DataManager::getTotalMercenaryDps() {
  BigInt total;
  for (int m = 0; m < kMercenaryNum; ++m) total += getMercenaryDmg(m, getMercenaryLv(m));
  if (total > _maxTotalMercenaryDps) _maxTotalMercenaryDps = total;
  return total;
}

// Critical values are plain sums of percentage points on a fixed base, here 2, unlike the
// compounding steps of the damage methods.
int DataManager::getCriticalPer() {
  int per = 2;
  if (isUsingArmorSkill(rules::kArmorCriticalChance))
    per += 5 * getUseArmorSkillNum(rules::kArmorCriticalChance);
  return per + getMercenaryPassiveSkillUpPercent(rules::kPassiveCriticalChance) +
         getRelicLv(rules::kRelicCriticalChance);
}

int DataManager::getCriticalDmgPer() {
  int per = 100;
  if (isUsingArmorSkill(rules::kArmorCriticalDamage))
    per += 30 * getUseArmorSkillNum(rules::kArmorCriticalDamage);
  return per + getMercenaryPassiveSkillUpPercent(rules::kPassiveCriticalDamage) +
         20 * getRelicLv(rules::kRelicCriticalDamage);
}

int DataManager::getMercenaryCriticalPer() {
  return 10 + getRelicLv(rules::kRelicMercenaryCriticalChance) *
                  getRelicUpnum(rules::kRelicMercenaryCriticalChance);
}

int DataManager::getMercenaryCriticalDmgPer() {
  return 100 + getRelicLv(rules::kRelicMercenaryCriticalDamage) *
                   getRelicUpnum(rules::kRelicMercenaryCriticalDamage);
}

int DataManager::getBossDamageUpPer() {
  return getMercenaryPassiveSkillUpPercent(rules::kPassiveBossDamage) +
         10 * getRelicLv(rules::kRelicBossDamage);
}

// Returns `d` unchanged when there is no bonus.
BigInt DataManager::addBossDamage(const BigInt& d) {
  const int p = getBossDamageUpPer();
  return p > 0 ? d + d * p / 100 : d;
}

// Cost of going from level L up by n, where the step from level b costs ceil(5 * 1.03^(b - 1)) +
// (b - 1). Two steps from level 1 cost 5 and 6 + 1, so 12. The result depends only on n and the
// level, which form the key, so coins or relics never make an entry stale.
BigInt DataManager::getPlayerLvUpCost(int n, int level) {
  int L = level == 0 ? getPlayerLv() : level;
  uint64_t key = pairKey(n, L);
  auto it = _playerLvUpCosts.find(key);
  if (it != _playerLvUpCosts.end()) return it->second;
  BigInt sum;
  const double init = PLAYER_INIT_COST.toDouble();
  for (int b = L; b < L + n; ++b) sum += ceilPowerCost(init, kPlayerCostGrowth, b - 1) + (b - 1);
  _playerLvUpCosts.emplace(key, sum);
  return sum;
}

int DataManager::getPlayerMaxUpLv(int n) {
  if (getCoin() > getPlayerLvUpCost(n, getPlayerLv())) return n;
  return getPlayerAffordableLv(n);
}

int DataManager::getPlayerAffordableLv(int cap) {
  const BigInt coin = getCoin();
  const int L = getPlayerLv();
  BigInt sum;
  int count = 0;
  while (count < cap) {
    sum += getPlayerLvUpCost(1, L + count);
    if (sum > coin) break;
    ++count;
  }
  return count;
}

// Price of the step from `level` to the next; level 0 is the hiring price. For mercenary 0 that is
// 50, then about 52.5 rounded up to 53. The relic discount is cut to whole coins before it is
// taken off.
BigInt DataManager::getMercenaryLvUpCostFromLv(int m, int level) {
  BigInt c = ceilPowerCost(BigInt(MERCENARY_INIT_COST[m]).toDouble(), kMercenaryCostGrowth, level);
  c -= c * (getRelicLv(rules::kRelicMercenaryCost) * getRelicUpnum(rules::kRelicMercenaryCost)) /
       100;
  return c;
}

// The key holds the mercenary and the quantity but not its level or the relic discount. A change
// to either needs clearMercenaryCostCaches, or the old price keeps being returned.
BigInt DataManager::getMercenaryLvUpCost(int m, int n) {
  uint64_t key = pairKey(m, n);
  auto it = _mercenaryLvUpCosts.find(key);
  if (it != _mercenaryLvUpCosts.end()) return it->second;
  BigInt sum;
  int L = getMercenaryLv(m);
  for (int l = L; l < L + n; ++l) sum += getMercenaryLvUpCostFromLv(m, l);
  _mercenaryLvUpCosts.emplace(key, sum);
  return sum;
}

// Returns how many of the next n levels the coins cover, remembering the count and the sum at
// which the search stopped. While that sum is above the coins, gaining some cannot change the
// count and the cached one is returned. Losing coins or changing level can, so the caches must be
// cleared then.
int DataManager::getMercenaryMaxUpLv(int m, int n) {
  BigInt coin = getCoin();
  auto cachedNum = _mercenaryMaxUpLvNums.find(m);
  if (cachedNum != _mercenaryMaxUpLvNums.end()) {
    // A count cached for a larger quantity still answers at most n.
    if (cachedNum->second >= n) return n;
    auto cachedCost = _mercenaryMaxUpLvCosts.find(m);
    if (cachedCost != _mercenaryMaxUpLvCosts.end() && cachedCost->second > coin)
      return cachedNum->second;
  }
  BigInt sum;
  int count = 0;
  int L = getMercenaryLv(m);
  while (count < n) {
    // The stop comes before the step is counted: with plenty of coins, level 998 yields 2 (998 and
    // 999), while levels 0 and 1000 yield 0.
    int l = L + count;
    sum += getMercenaryLvUpCostFromLv(m, l);
    // Hiring and each evolution at a thousand are bought one at a time by the panel.
    if (coin < sum || l % 1000 == 0) break;
    ++count;
  }
  // When coins ran out, this sum includes the step that could not be paid, so it is the amount
  // needed for one more level.
  _mercenaryMaxUpLvCosts[m] = sum;
  _mercenaryMaxUpLvNums[m] = count;
  return count;
}

// The first skill costs the table price without the relic discount; later ones grow with the next
// upgrade level and are discounted.
BigInt DataManager::getMercenaryPassiveSkillCost(int m) {
  BigInt base(MERCENARY_INIT_PASSIVE_SKILL_COST[m]);
  if (getMercenaryPassiveSkillLv(m) == 0) return base;
  BigInt c = ceilPowerCost(base.toDouble(), kMercenaryCostGrowth, getNextFriendUpgradeLv(m));
  c -= c * (getRelicLv(rules::kRelicMercenaryCost) * getRelicUpnum(rules::kRelicMercenaryCost)) /
       100;
  return c;
}

// Each level multiplies the price by 1300: the first skill costs 150 at level 0 and 195000 at
// level 1.
BigInt DataManager::getSkillLvUpCost(int s) {
  return BigInt(SKILL_INIT_COST[s]) * BigInt(std::pow(1300.0, getSkillLv(s)));
}

// Level 10 is the cap, so the price is not even computed from there on.
bool DataManager::haveSkillUpCost(int s) {
  if (getSkillLv(s) > 9) return false;
  return getSkillLvUpCost(s) <= getCoin();
}

// A negative entry means not computed yet; the next request rebuilds them all.
void DataManager::resetPassiveSkillUpPercent() {
  _passiveSkillUpPercents.fill(-1);
}

int DataManager::getMercenaryPassiveSkillUpPercent(int type) {
  if (type < 0 || type > 8) return 0;
  if (_passiveSkillUpPercents[type] < 0) {
    // One pass fills every type, so the whole array is zeroed first; a leftover -1 would make a
    // sum one too small. Any change to the opened skills must call resetPassiveSkillUpPercent, or
    // the old sums stay in use.
    _passiveSkillUpPercents.fill(0);
    for (int m = 0; m < kMercenaryNum; ++m) {
      int open = std::min(getMercenaryPassiveSkillLv(m), getMercenaryPassiveSkillNum(m));
      for (int j = 0; j < open; ++j) {
        int t = getMercenaryPassiveSkillType(m, j);
        if (t <= 0 || t > 8) continue;  // type 0 counts only for its own mercenary
        _passiveSkillUpPercents[t] += getMercenaryPassiveSkillPercent(m, j);
      }
    }
  }
  return _passiveSkillUpPercents[type];
}

// Every owned avatar adds 100 percent per upgrade level, and the equipped one counts a second
// time: a single owned avatar at level 3 gives 300, or 600 when equipped. getFairyUpCoin follows
// the same rule with slot 1.
int DataManager::getHeroUpTDmg() {
  int per = 0;
  for (int i = 0; i < kPlayerAvatarNum; ++i)
    if (hasAvatar(i, 0)) per += 100 * getPlayerAvatarUpgradeLv(i);
  int equipped = getPlayerAvatarUpgradeLv(getEquipAvatar(0));
  if (equipped > 0) per += 100 * equipped;
  return per;
}

int DataManager::getFairyUpCoin() {
  int per = 0;
  for (int i = 0; i < kFairyNum; ++i)
    if (hasAvatar(i, 1)) per += 100 * getFairyAvatarUpgradeLv(i);
  int equipped = getFairyAvatarUpgradeLv(getEquipAvatar(1));
  if (equipped > 0) per += 100 * equipped;
  return per;
}

// A negative level means the armour is not owned and must not be added. With armours at levels 2
// and 1 and the first one worn, the result is 300 + 200 = 500.
int DataManager::getMercenaryUpTDmg(int m) {
  int per = 0;
  for (int a = 0; a < kMercenaryArmorNum; ++a) {
    int level = getMercenaryArmorLv(m, a);
    if (level >= 0) per += 100 * level;
  }
  int worn = getMercenaryArmorLv(m, getMercenaryEquipArmorNo(m));
  if (worn > 0) per += 100 * worn;
  return per;
}

// The record tracks the mercenaries' levels alone, while the returned total includes the hero's.
int DataManager::getTotalLevel() {
  int sum = 0;
  for (int m = 0; m < kMercenaryNum; ++m) sum += getMercenaryLv(m);
  if (sum > _maxTotalLevel) _maxTotalLevel = sum;
  return sum + getPlayerLv();
}

int DataManager::getCurrentMercenaryNum() {
  int num = 0;
  for (int m = 0; m < kMercenaryNum; ++m)
    if (getMercenaryLv(m) >= 1) ++num;
  return num;
}

// Levels outside 0 to 10 use the nearest end of the table. The relic takes its level as a
// percentage off: 1800 seconds at relic level 10 become 1620.
int DataManager::getDevelopSec(int level) {
  int sec = DEVELOP_SEC[std::clamp(level, 0, 10)];
  int r = getRelicLv(rules::kRelicDevelopTime);
  if (r > 0) sec -= sec * r / 100;
  return sec;
}

// Grows sevenfold per level from 750 for kind 1 and from 30 for any other kind: 5250 against 210
// at level 1.
BigInt DataManager::getDevelopCostPlayer(int level, int kind) {
  double factor = kind == 1 ? 5.0 * 150.0 : 5.0 * 6.0;
  return ceilPowerCost(factor, 7.0, level);
}

// Six times the hiring price, growing fivefold per level: mercenary 0 at level 1 costs 50 * 6 * 5
// = 1500.
BigInt DataManager::getDevelopCostMercenary(int m, int level) {
  return ceilPowerCost(BigInt(MERCENARY_INIT_COST[m]).toDouble() * 6.0, 5.0, level);
}

// One diamond for each full 300 seconds plus one: 299 seconds cost 1 and 300 cost 2. Nothing left
// to wait for is free.
int DataManager::calcQuickDevelopmentDiamondCost(int seconds) {
  if (seconds <= 0) return 0;
  return seconds / 300 + 1;
}

int DataManager::getQuickDevelopmentDiamondCostPlayer() {
  return calcQuickDevelopmentDiamondCost(getDevelopmentTimePlayer());
}

int DataManager::getQuickDevelopmentDiamondCostMercenary() {
  return calcQuickDevelopmentDiamondCost(getDevelopmentTimeMercenary());
}

// Priced on the full development time of the equipped item's level, not on time remaining, then
// multiplied by 1.5 with the fraction dropped: 2 becomes 3 and 1 stays 1. Slot 1 is the fairy; any
// other slot reads the hero's avatar.
int DataManager::getOfflineQuickDevelopmentDiamondCostPlayer(int slot) {
  int no = getEquipAvatar(slot);
  int level = slot == 1 ? getFairyAvatarUpgradeLv(no) : getPlayerAvatarUpgradeLv(no);
  return static_cast<int>(calcQuickDevelopmentDiamondCost(getDevelopSec(level)) * 1.5);
}

int DataManager::getOfflineQuickDevelopmentDiamondCostMercenary(int m) {
  int level = getMercenaryArmorLv(m, getMercenaryEquipArmorNo(m));
  return static_cast<int>(calcQuickDevelopmentDiamondCost(getDevelopSec(level)) * 1.5);
}

bool DataManager::isOpenPassiveSkill(int m, int n) {
  return getMercenaryPassiveSkillLv(m) >= n;
}

int DataManager::getMercenaryPassiveSkillLv(int m) {
  return _mercenaryPassiveSkills[m];
}

// Takes no coins and checks no upper limit. The cached costs and percentages are dropped because
// they were worked out for the old skill level, and the trophy check runs after both counters have
// moved.
void DataManager::lvUpPassiveSkill(int m) {
  clearMercenaryCostCaches();
  ++_totalPassiveSkillOpenNum;
  resetPassiveSkillUpPercent();
  ++_mercenaryPassiveSkills[m];
  checkTrophy(rules::kTrophyPassiveOpen);
}

bool DataManager::hasMercenaryArmor(int m, int a) {
  return getMercenaryArmorLv(m, a) >= 0;
}

// True when a mercenary not yet hired is affordable, when the mercenary development status is 2,
// or when the trophies have something new.
bool DataManager::haveNewBadgeMercenary() {
  BigInt coin = getCoin();
  for (int m = 0; m < kMercenaryNum; ++m)
    if (getMercenaryLv(m) == 0 && getMercenaryLvUpCostFromLv(m, 0) <= coin) return true;
  if (getDevelopmentStatusMercenary() == 2) return true;
  return haveNewBadgeTrophy();
}

// The three maps are cleared together because getMercenaryMaxUpLv reads its count and its cost as
// a pair.
void DataManager::clearMercenaryCostCaches() {
  _mercenaryLvUpCosts.clear();
  _mercenaryMaxUpLvCosts.clear();
  _mercenaryMaxUpLvNums.clear();
}

// Drops the cached prices before asking for a redraw, so the buttons do not pick up old ones.
void DataManager::reloadLvUpBtn() {
  clearMercenaryCostCaches();
  reloadPlayerLvupBtn();
  reloadMercenaryLvupBtn();
}

void DataManager::reloadPlayerLvupBtn() {
  _reloadPlayerLvupBtn = true;
}

// Reading the flag also clears it, so one request is seen by a single caller; a second reader gets
// false.
bool DataManager::getReloadPlayerLvupBtn() {
  bool flag = _reloadPlayerLvupBtn;
  _reloadPlayerLvupBtn = false;
  return flag;
}

// An empty map means every mercenary's button is due for a reload.
void DataManager::reloadMercenaryLvupBtn() {
  _reloadMercenaryLvupBtn.clear();
}

// The first call for `m` after a clear inserts it and returns true; later calls find it there and
// return false. Each mercenary thus gets its own single notice from one request.
bool DataManager::getReloadMercenaryLvupBtn(int m) {
  auto [it, inserted] = _reloadMercenaryLvupBtn.emplace(m, true);
  return inserted;
}
