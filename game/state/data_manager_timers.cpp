// Timers: offline earnings, cooldowns, fever, skill drops and stock, skill and armour timers,
// developments, the login bonus, the goddess and the local notifications.
#include <algorithm>

#include "engine/base/random.h"
#include "engine/platform/director.h"
#include "engine/platform/user_default.h"
#include "game/services/native_code_launcher.h"
#include "game/state/data_manager.h"
#include "game/state/translate_manager.h"
#include "game/state/utils.h"

namespace {

constexpr int kSleepMinSeconds = 60;
constexpr int kSleepMaxMinutes = 180;
constexpr int kCoin2xSeconds = 7200;
constexpr int kMovieDiamondWait = 180;
constexpr int kMovieCoinWait = 600;
constexpr int kFeverBonusWait = 1800;
constexpr float kFeverSeconds = 30.0f;
constexpr int kFeverCharge = 300;
constexpr float kArmorSkillSeconds = 5.0f;
constexpr int kArmorSkillMaxStack = 3;
constexpr int kGoddessInterval = 300;

bool validSkill(int s) {
  return s >= 0 && s < DataManager::kSkillNum;
}
bool validArmorType(int t) {
  return t >= 0 && t < rules::kArmorTypeNum;
}

uint32_t randomNumber() {
  return engine::Director::getInstance()->getRandom()->next();
}

}  // namespace

// The size must match the number of ids listed. With fewer entries the rest would be filled with
// 0, and isShowSkillTimeLabel would then accept id 0 as a match.
const int DataManager::SHOW_TIME_LABEL_SKILL[10] = {
    rules::kSkillTapDamage,     rules::kSkillMercenaryDamage, rules::kSkillSummon,
    rules::kSkillSelfCopy,      rules::kSkillGiant,           rules::kSkillGiantMercenary,
    rules::kSkillMercenaryCopy, rules::kSkillTapCoin,         rules::kNoticeAutoTap,
    rules::kNoticeAutoFinger};

void DataManager::addSleepCoin() {
  // Zero means no save time has been recorded, so there is no absence to measure.
  if (_lastSaveTime == 0) return;
  int t = now();
  // A clock set back since the last save pays nothing, and neither does an absence under a minute.
  if (t < _lastSaveTime || t - _lastSaveTime < kSleepMinSeconds) return;
  int minutes = std::min((t - _lastSaveTime) / 60, kSleepMaxMinutes);
  // The full 180 minutes pay six times getTotalEnemyCoin, and 30 minutes pay it once. Multiplying
  // before dividing keeps the fraction that integer division would otherwise drop early.
  BigInt coins = getTotalEnemyCoin() * 6 * minutes / kSleepMaxMinutes;
  int r = getRelicLv(rules::kRelicSleepCoin);
  // Each relic level adds half of the base amount again, so level 2 doubles the payout.
  if (r > 0) coins += coins * (50 * r) / 100;
  setSleepCoin(coins);
}

void DataManager::startCoin2xTime() {
  // Stores the end time and not a duration, so the bonus also runs down while the game is closed.
  // Starting it again sets two hours from now and does not add to what was left.
  _coin2xTime = now() + kCoin2xSeconds;
}
int DataManager::getCoin2xTime() {
  return _coin2xTime - now();
}
bool DataManager::isCoin2xTime() {
  return now() < _coin2xTime;
}

void DataManager::startMovieDiamondWaitTime() {
  _movieDiamondWaitTime = now() + kMovieDiamondWait;
}
int DataManager::getMovieDiamondWaitTime() {
  return _movieDiamondWaitTime - now();
}
bool DataManager::isMovieDiamondWaitTime() {
  return now() < _movieDiamondWaitTime;
}

void DataManager::startMovieCoinWaitTime() {
  _movieCoinWaitTime = now() + kMovieCoinWait;
}
int DataManager::getMovieCoinWaitTime() {
  return _movieCoinWaitTime - now();
}

void DataManager::useFeverBonus() {
  _feverBonusWaitTime = now() + kFeverBonusWait;
}
int DataManager::getFeverBonusWaitTime() {
  // Clamped at zero once the wait is over, whereas the coin and movie getters above go negative.
  return std::max(0, _feverBonusWaitTime - now());
}

void DataManager::startFever() {
  ++_feverStartNum;
  _feverState = 1;
  _feverAttackCount = 0;
  _feverTime = kFeverSeconds;
}

bool DataManager::isFeverTime() {
  return _feverState == 1;
}

// Returns true only on the call that ends the fever, so the caller can react to the end exactly
// once. Calls outside a fever return false and change nothing.
bool DataManager::decrementFeverTime(float dt) {
  if (_feverState != 1) return false;
  _feverTime -= dt;
  if (_feverTime > 0.0f) return false;
  _feverState = 0;
  return true;
}

int DataManager::getFeverPer() {
  // During a fever the gauge drains with the time left: 15 of 30 seconds reads 50. Otherwise it
  // fills with taps, and 150 taps read 50 as well.
  if (isFeverTime()) return static_cast<int>(_feverTime / kFeverSeconds * 100.0f);
  // The gauge's full mark stays at 300 taps even when relic 16 lowers the charge.
  return static_cast<int>(static_cast<float>(_feverAttackCount) / kFeverCharge * 100.0f);
}

void DataManager::incrementFeverAttackCount() {
  // Taps during a fever don't charge the next one; startFever has already put the count back to
  // zero.
  if (isFeverTime()) return;
  ++_feverAttackCount;
  int r = getRelicLv(rules::kRelicFeverCharge);
  // Each relic level takes three taps off the charge, so level 10 starts the fever at 270 taps.
  int charge = r > 0 ? kFeverCharge - 3 * r : kFeverCharge;
  if (_feverAttackCount >= charge) startFever();
}

void DataManager::incrementSkillDropAttackCount() {
  ++_skillDropAttackCount;
}

bool DataManager::dropSkill() {
  bool fever = isFeverTime();
  if (_skillDropAttackCount < (fever ? 10 : 25)) return false;
  // The count starts over whether or not the roll succeeds. A roll comes after 25 attacks with a
  // one in five chance, or during a fever after 10 with a one in two chance.
  _skillDropAttackCount = 0;
  return randomNumber() % (fever ? 2 : 5) == 0;
}

// Fills the first empty slot, marked by -1. When no slot is free it returns false and the skill is
// not stored.
bool DataManager::addStockSkill(int s) {
  for (auto& slot : _stockSkill) {
    if (slot == -1) {
      slot = s;
      return true;
    }
  }
  return false;
}

// Takes the skill out and leaves the slot empty. An empty slot and an invalid index both give -1,
// so the caller needs just one test.
int DataManager::useStockSkill(int slot) {
  if (slot < 0 || slot >= static_cast<int>(_stockSkill.size())) return -1;
  int s = _stockSkill[slot];
  _stockSkill[slot] = -1;
  return s;
}

int DataManager::getStockSkill(int slot) {
  if (slot < 0 || slot >= static_cast<int>(_stockSkill.size())) return -1;
  return _stockSkill[slot];
}

float DataManager::getSkillUsingTime(int s) {
  int level = getSkillLv(s);
  // Level 1 gives 5 seconds and each further level one more, so level 6 gives 10. An unlearned
  // skill still runs for 5, the same as level 1.
  return level <= 0 ? 5.0f : static_cast<float>(level + 4);
}

float DataManager::getSkillMaxTime(int s) {
  if (!isShowSkillTimeLabel(s)) return 3.0f;
  // Each relic level lengthens the 15 second cap by 1.5 seconds, so level 2 allows 18.
  return 15.0f + 10.0f * static_cast<float>(getRelicLv(rules::kRelicSkillTime)) * 15.0f / 100.0f;
}

// Using a running skill again extends it up to the cap: with 8 seconds left, a level 6 skill adds
// 10, and the 18 is cut to 15 without the relic. Ids outside the skill range set no timer but
// still count towards the trophy.
void DataManager::useSkill(int s) {
  ++_totalUseSkillNum;
  if (validSkill(s))
    _skillTimes[s] = std::min(_skillTimes[s] + getSkillUsingTime(s), getSkillMaxTime(s));
  checkTrophy(rules::kTrophyUseSkill);
}

float DataManager::getSkillTime(int s) {
  return validSkill(s) ? _skillTimes[s] : 0.0f;
}
void DataManager::setSkillTime(int s, float t) {
  if (validSkill(s)) _skillTimes[s] = t;
}
bool DataManager::isUsingSkill(int s) {
  return getSkillTime(s) > 0.0f;
}
void DataManager::resetSkillTimes() {
  _skillTimes.fill(0.0f);
}

bool DataManager::isShowSkillTimeLabel(int s) {
  return std::find(std::begin(SHOW_TIME_LABEL_SKILL), std::end(SHOW_TIME_LABEL_SKILL), s) !=
         std::end(SHOW_TIME_LABEL_SKILL);
}

void DataManager::useArmorSkill(int type) {
  if (!validArmorType(type)) return;
  // Stacks build up to three, but the time doesn't: each use sets the timer back to a full five
  // seconds.
  if (_armorSkillStacks[type] < kArmorSkillMaxStack) ++_armorSkillStacks[type];
  _armorSkillTimes[type] = kArmorSkillSeconds;
}

bool DataManager::isUsingArmorSkill(int type) {
  return getArmorSkillTime(type) > 0.0f;
}
float DataManager::getArmorSkillTime(int type) {
  return validArmorType(type) ? _armorSkillTimes[type] : 0.0f;
}
void DataManager::setArmorSkillTime(int type, float t) {
  if (validArmorType(type)) _armorSkillTimes[type] = t;
}

int DataManager::getArmorSkillPer(int type) {
  if (!validArmorType(type)) return 0;
  if (isUsingArmorSkill(type))
    return static_cast<int>(_armorSkillTimes[type] / kArmorSkillSeconds * 100.0f);
  // Asked every frame by the gauge: this is what ends the stacks after a run.
  _armorSkillStacks[type] = 0;
  return 0;
}

// Reports the count as it stands. It goes back to zero in getArmorSkillPer, not at the moment the
// timer runs out.
int DataManager::getUseArmorSkillNum(int type) {
  return validArmorType(type) ? _armorSkillStacks[type] : 0;
}

void DataManager::startDevelopmentPlayer(int slot) {
  int no = getEquipAvatar(slot);
  int level = slot == 1 ? getFairyAvatarUpgradeLv(no) : getPlayerAvatarUpgradeLv(no);
  // The item is recorded along with the end time, so the upgrade goes to what was equipped at the
  // start even if the player changes equipment meanwhile.
  _inDevelopmentPlayerAvatarType = slot;
  _inDevelopmentPlayerNo = no;
  _endDevelopmentTimePlayer = now() + getDevelopSec(level);
}

void DataManager::startDevelopmentMercenary(int m) {
  int armour = getMercenaryEquipArmorNo(m);
  _inDevelopmentMercenaryNo = m;
  _inDevelopmentMercenaryArmorNo = armour;
  _endDevelopmentTimeMercenary = now() + getDevelopSec(getMercenaryArmorLv(m, armour));
}

namespace {
// Returns 0 when nothing is being developed, 1 while it runs and 2 once it is finished but not yet
// collected. An end time of zero is reserved for the first case.
int developmentStatus(int end, int t) {
  if (end == 0) return 0;
  return t < end ? 1 : 2;
}
}  // namespace

int DataManager::getDevelopmentStatusPlayer() {
  return developmentStatus(_endDevelopmentTimePlayer, now());
}
int DataManager::getDevelopmentStatusMercenary() {
  return developmentStatus(_endDevelopmentTimeMercenary, now());
}
int DataManager::getDevelopmentTimePlayer() {
  return _endDevelopmentTimePlayer - now();
}
int DataManager::getDevelopmentTimeMercenary() {
  return _endDevelopmentTimeMercenary - now();
}

// Doesn't look at the clock, so callers should first see status 2 from getDevelopmentStatusPlayer.
void DataManager::successPlayerUpgrade() {
  int type = _inDevelopmentPlayerAvatarType;
  int no = _inDevelopmentPlayerNo;
  // Nothing recorded (a second call, or a damaged save): there is no item to raise.
  if (no < 0 || type < 0 || (type == 1 ? no >= kFairyNum : no >= kPlayerAvatarNum)) return;
  if (type == 1) {
    setFairyAvatarUpgradeLv(no, getFairyAvatarUpgradeLv(no) + 1);
  } else {
    setPlayerAvatarUpgradeLv(no, getPlayerAvatarUpgradeLv(no) + 1);
  }
  // Clearing the record is what makes a second call stop at the guard above, and the zero end time
  // brings the status back to 0.
  _inDevelopmentPlayerAvatarType = -1;
  _inDevelopmentPlayerNo = -1;
  _endDevelopmentTimePlayer = 0;
  ++_totalUpgradeNum;
  checkTrophy(rules::kTrophyUpgrade);
}

void DataManager::successMercenaryUpgrade() {
  int m = _inDevelopmentMercenaryNo;
  int armour = _inDevelopmentMercenaryArmorNo;
  // After a collected upgrade both numbers are -1, so a repeated call ends here without raising a
  // level or the trophy count.
  if (m < 0 || m >= kMercenaryNum || armour < 0 || armour >= kMercenaryArmorNum) return;
  setMercenaryArmorLv(m, armour, getMercenaryArmorLv(m, armour) + 1);
  _inDevelopmentMercenaryNo = -1;
  _inDevelopmentMercenaryArmorNo = -1;
  _endDevelopmentTimeMercenary = 0;
  ++_totalUpgradeNum;
  checkTrophy(rules::kTrophyUpgrade);
}

bool DataManager::canReceiveLoginBonus() {
  return getTutorialEndFlg() && _loginBonusDate < Utils::todayUtc();
}

int DataManager::getLoginBonusDay() {
  // The counter wraps only when a new bonus is due. After the fifteenth claim it stays at 15 for
  // the rest of that day, and starts over at 0 the next.
  if (canReceiveLoginBonus() && _loginBonusDay > 14) _loginBonusDay = 0;
  return _loginBonusDay;
}

// Doesn't check whether a bonus is due or wrap the day, so canReceiveLoginBonus and
// getLoginBonusDay have to be called first.
void DataManager::receiveLoginBonus() {
  ++_dailyLoginNum;
  ++_loginBonusDay;
  _loginBonusDate = Utils::todayUtc();
  checkTrophy(rules::kTrophyDailyLogin);
}

void DataManager::resetGoddessFlg() {
  _goddessTime = now() + kGoddessInterval;
}

bool DataManager::getGoddessFlg() {
  if (!getTutorialEndFlg()) {
    // Each query during the tutorial pushes the time forward, so the goddess can't appear until
    // more than 300 seconds after the last such query.
    resetGoddessFlg();
    return false;
  }
  return _goddessTime < now();
}

void DataManager::resetNotification() {
  for (int id : {7, 8, 1, 2, 3}) NativeCodeLauncher::cancelLocalNotification(id);
}

void DataManager::setNotification() {
  if (!getTutorialEndFlg()) return;
  if (!engine::Director::getInstance()->getUserDefault()->getBoolForKey("key_push", true)) return;
  resetNotification();

  auto* texts = TranslateManager::getInstance();
  const std::string developed = texts->getString("development_success_notice");
  int player = getDevelopmentStatusPlayer();
  int mercenary = getDevelopmentStatusMercenary();
  // Each running development calls the player back when it finishes.
  if (player == 1)
    NativeCodeLauncher::setLocalNotification(developed, getDevelopmentTimePlayer(), 7, 0);
  if (mercenary == 1)
    NativeCodeLauncher::setLocalNotification(developed, getDevelopmentTimeMercenary(), 8, 0);

  std::string coins =
      Utils::format(texts->getString("push1"), Utils::formatNumberShort(getTotalEnemyCoin() * 6));
  NativeCodeLauncher::setLocalNotification(coins, 14400, 1, 0);
  NativeCodeLauncher::setLocalNotification(texts->getString("push2"), 172800, 2, 0);
  NativeCodeLauncher::setLocalNotification(texts->getString("push3"), 259200, 3, 0);
}
