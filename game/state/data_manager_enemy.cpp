// Enemy and area rules: monsters per stage, hit points with their caches, coins, looks.
#include <cmath>
#include <cstdio>

#include "engine/base/random.h"
#include "engine/platform/director.h"
#include "engine/platform/file_utils.h"
#include "game/state/data_manager.h"
#include "game/state/utils.h"

namespace {

// Derives what an area holds from its number: how many enemies, their hit points, what they pay
// and which colours it shows. Hit points are a running sum over all areas up to the one asked for,
// so they are kept in a cache per area and in a sparser one that getEnemyHp consults at every
// kHpCacheStep areas. Coin values come from a closed formula and are then raised by the summed
// coin bonuses. The colour lookups map a number to a fixed row and fall back to one of the rows
// when it is out of range.
const int kZakoHpFactor[5] = {5, 6, 10, 12, 15};
// Both factor rows are indexed by area % 5, so the amount added grows within each block of five
// areas.
const int kBossHpFactor[5] = {150, 300, 450, 600, 1000};

// Rows 0 to 13 by background number.
const engine::Color3B kFilterColors[14] = {
    {255, 126, 193}, {224, 33, 186}, {253, 124, 67}, {67, 155, 253}, {60, 230, 255},
    {209, 224, 36},  {202, 82, 213}, {223, 73, 133}, {178, 121, 0},  {108, 229, 0},
    {109, 71, 234},  {218, 112, 41}, {44, 203, 255}, {43, 176, 109}};
const engine::Color3B kPigColors[14] = {
    {255, 242, 249}, {252, 232, 248}, {255, 242, 236}, {236, 245, 255}, {235, 252, 255},
    {250, 252, 233}, {250, 237, 251}, {252, 236, 243}, {247, 241, 229}, {240, 252, 229},
    {240, 236, 253}, {251, 240, 233}, {233, 250, 255}, {233, 247, 240}};
const engine::Color3B kPlanetColors[14] = {
    {156, 203, 194}, {171, 174, 100}, {91, 132, 136},  {171, 153, 123}, {115, 101, 99},
    {124, 135, 150}, {195, 172, 106}, {130, 181, 174}, {176, 189, 189}, {128, 133, 177},
    {147, 199, 188}, {105, 124, 115}, {224, 167, 164}, {228, 195, 121}};

// The second step keeps the result in 0 to 4 for negative input too: -1 gives -1, then 4.
int mod5(int a) {
  return ((a % 5) + 5) % 5;
}

// The hit-point base: 4 up to area 50, 3 above.
int hpBase(int area) {
  return area <= 50 ? 4 : 3;
}

}  // namespace

// The order of the tests matters: an unfinished tutorial overrides every stage, the boss stage
// included. After it, area 7 at farm stage 4 reads row 2, column 1, which is 9.
int DataManager::getEnemyNum(int area, int stage) {
  if (!getTutorialEndFlg()) return getTutorialState() == 14 ? 10 : 5;
  if (stage == rules::kBossStage) return 1;
  static const int kNum[5][3] = {{3, 4, 5}, {6, 7, 8}, {8, 9, 10}, {10, 13, 15}, {15, 17, 20}};
  if (stage < 0 || stage > rules::kLastFarmStage) return 20;
  return kNum[mod5(area)][stage / 3];
}

// Sums base ^ (a / 5) * factor[a % 5] over every area a from 0 up to `area`. For a normal enemy in
// area 6, areas 0 to 4 add 5 + 6 + 10 + 12 + 15 = 48, area 5 adds 4 * 5 and area 6 adds 4 * 6,
// giving 92. Negative areas count as 0.
BigInt DataManager::getEnemyHp(int area, bool isBoss) {
  if (area < 0) area = 0;
  auto& values = isBoss ? _bossHps : _zakoHps;
  auto& persisted = isBoss ? _bossHps500 : _zakoHps500;
  const int* k = isBoss ? kBossHpFactor : kZakoHpFactor;

  // The cached value of area a, if any: the per-area cache, else the persisted 500-cache.
  auto cached = [&](int a) -> const BigInt* {
    auto vit = values.find(a);
    // The persisted cache holds only positive multiples of kHpCacheStep. A usable entry is copied
    // into the per-area cache, so its text is parsed once.
    if (vit == values.end() && a > 0 && a % kHpCacheStep == 0) {
      auto it = persisted.find(a);
      // "0" marks an empty entry; a damaged text that reads as no hit points counts as one too.
      if (it != persisted.end() && it->second != "0") {
        BigInt hp(it->second);
        if (hp > 0) return &values.emplace(a, std::move(hp)).first->second;
      }
    }
    return vit == values.end() ? nullptr : &vit->second;
  };

  if (const BigInt* hit = cached(area)) return *hit;

  // Walk down to the nearest cached area, then sum upwards, caching every area on the way.
  int start = area;
  const BigInt* below = nullptr;
  while (start > 0 && !(below = cached(start - 1))) --start;
  BigInt hp = below ? *below : BigInt(0);

  int powerBase = hpBase(start);
  int powerExp = start / 5;
  BigInt power = BigInt::pow(BigInt(powerBase), static_cast<unsigned>(powerExp));
  for (int a = start; a <= area; ++a) {
    // The power changes only every five areas, or when the base drops. Stepping from 49 to 50
    // multiplies once by 4; going from 50 to 51 keeps the exponent 10 but changes the base to 3,
    // so the power is rebuilt, from 4^10 = 1048576 to 3^10 = 59049. The total still rises, because
    // this is only the amount added.
    if (hpBase(a) != powerBase || a / 5 != powerExp) {
      if (hpBase(a) == powerBase && a / 5 == powerExp + 1) {
        power *= powerBase;
      } else {
        powerBase = hpBase(a);
        power = BigInt::pow(BigInt(powerBase), static_cast<unsigned>(a / 5));
      }
      powerExp = a / 5;
    }
    hp += power * k[a % 5];
    values[a] = hp;
    // Stored as decimal text, the form the lookup above parses.
    if (a > 0 && a % kHpCacheStep == 0) persisted[a] = hp.toString();
  }
  return hp;
}

// Both levels must go together: with only the per-area maps emptied, getEnemyHp would refill them
// from the persisted ones.
void DataManager::clearEnemyHpCaches() {
  _zakoHps.clear();
  _bossHps.clear();
  _zakoHps500.clear();
  _bossHps500.clear();
}

// Areas 24, 49 and 99 are fixed, and other areas below 50 never qualify. From 50 on, -1 means not
// rolled yet; the result is stored, so repeated calls agree until the stored value is set back to
// -1. The chance is 5 percent plus the relic level: at level 3, remainders 0 to 7 win.
bool DataManager::catBossFlg() {
  int area = getArea();
  if (area == 24 || area == 49 || area == 99) return true;
  if (area < 50) return false;
  if (getCatBoss() == -1) {
    uint32_t r = engine::Director::getInstance()->getRandom()->next();
    setCatBoss(static_cast<int>(r % 100) < 5 + getRelicLv(rules::kRelicCatBossChance) ? 1 : 0);
  }
  return getCatBoss() == 1;
}

int DataManager::getFirstStageNo() {
  return getRelicLv(rules::kRelicStageSkip);
}

float DataManager::getBossTime() {
  return 30.0f + static_cast<float>(getRelicLv(rules::kRelicBossTime));
}

// The divisions are whole, so the pay jumps every 5 and every 50 areas. Area 12 gives 13 * 1.5^2 *
// 50^0 = 29.25 before conversion. Once the double overflows, the same product is taken as a sum of
// logarithms.
BigInt DataManager::getEnemyCoin() {
  int a = getArea();
  double v = (a + 1) * std::pow(1.5, a / 5) * std::pow(50.0, a / 50);
  BigInt coin = std::isfinite(v) ? BigInt(v)
                                 : BigInt::fromLog2(std::log2(a + 1.0) + (a / 5) * std::log2(1.5) +
                                                    (a / 50) * std::log2(50.0));
  BigInt p = getCoinUpPer();
  // Multiplying before dividing keeps percentages below 100 from being lost in the whole-number
  // division.
  return coin + coin * p / 100;
}

// The sources are added, not compounded: 100 and 50 make 150 percent. Widening the relic level
// first makes the product a BigInt, not an int.
BigInt DataManager::getCoinUpPer() {
  BigInt p(getFairyUpCoin());
  p += getMercenaryPassiveSkillUpPercent(rules::kPassiveCoin);
  p += BigInt(getRelicLv(rules::kRelicCoin)) * getRelicUpnum(rules::kRelicCoin);
  p += BigInt(getRelicLv(rules::kRelicCoinMore)) * getRelicUpnum(rules::kRelicCoinMore);
  return p;
}

// Starts from a fixed 20 and adds the enemies of stages 0 to 8, all at the current area's pay.
BigInt DataManager::getTotalEnemyCoin() {
  int area = getArea();
  int num = 20;
  for (int s = 0; s <= 8; ++s) num += getEnemyNum(area, s);
  return getEnemyCoin() * num;
}

// Areas 0 to 4 give -1, 5 to 9 give 0, and everything from 45 up gives 8, so callers must expect
// the -1.
int DataManager::getBgLayerNo(int area) {
  int d = area / 5;
  return d < 10 ? d - 1 : 8;
}

// Background 0 is treated as out of range here and gets row 13, as it does for the pig colours;
// getPlanetColor accepts 0 and falls back to row 0.
engine::Color3B DataManager::getBgFilterColor(int bg) {
  return bg >= 1 && bg <= 13 ? kFilterColors[bg] : kFilterColors[13];
}

engine::Color3B DataManager::getBonusPigColor(int bg) {
  return bg >= 1 && bg <= 13 ? kPigColors[bg] : kPigColors[13];
}

engine::Color3B DataManager::getPlanetColor(int bg) {
  return kPlanetColors[bg >= 0 && bg <= 13 ? bg : 0];
}

// Each row covers a thousand levels with the upper bound included: 1000 is still row 0, 1001 is
// row 1, and anything above 10000 stays on row 10.
engine::Color3B DataManager::getTabLineBgColor(int level) {
  static const engine::Color3B kRows[11] = {{131, 144, 146}, {216, 187, 150}, {148, 193, 185},
                                            {192, 163, 183}, {156, 165, 190}, {172, 177, 150},
                                            {173, 157, 193}, {147, 164, 145}, {215, 172, 164},
                                            {214, 203, 169}, {143, 123, 104}};
  int row = 0;
  while (row < 10 && level > (row + 1) * 1000) ++row;
  return kRows[row];
}

// Neither index is checked; both must lie within kHiddenCharaBgNum and kHiddenCharaNum.
bool DataManager::isOpenHiddenChara(int bg, int i) {
  return _hiddenChara[bg][i] == 1;
}

void DataManager::openHiddenChara(int bg, int i) {
  // Set before the trophy check, so a count made there already includes this one.
  _hiddenChara[bg][i] = 1;
  checkTrophy(rules::kTrophyHiddenChara);
}

int DataManager::getHiddenCharaCompPer() {
  int count = 0;
  for (int bg = 0; bg < kHiddenCharaBgNum; ++bg)
    for (int i = 0; i < kHiddenCharaNum; ++i)
      if (isOpenHiddenChara(bg, i)) ++count;
  // The cast cuts off the fraction: 69 of 70 is 98.57 and shows as 98, so 100 appears only when
  // all 70 are open.
  float per = static_cast<float>(count) / 70.0f * 100.0f;
  return static_cast<int>(per);
}

// Looks the object up by its frame name in the sprite sheet and returns the spriteOffset stored
// there. A missing frame, a missing offset or text that does not parse gives a default Vec2, which
// a caller cannot tell apart from a real offset of the same value.
engine::Vec2 DataManager::getHiddenCharaBtnPosition(int bg, int i) {
  auto sheet =
      engine::Director::getInstance()->getFileUtils()->getValueMapFromFile("images/hidden.plist");
  const auto& frames = sheet["frames"].asValueMap();
  char name[48];
  std::snprintf(name, sizeof name, "bg_%d_obj_%d.png", bg, i);
  auto frame = frames.find(name);
  if (frame == frames.end()) return engine::Vec2();
  const auto& entries = frame->second.asValueMap();
  auto offset = entries.find("spriteOffset");
  if (offset == entries.end()) return engine::Vec2();
  float x = 0.0f;
  float y = 0.0f;
  // Blanks in the pattern match any amount of white space, including none, so "{12,-8}" and "{ 12,
  // -8 }" both read as 12 and -8.
  if (std::sscanf(offset->second.asString().c_str(), " { %f , %f }", &x, &y) != 2)
    return engine::Vec2();
  return engine::Vec2(x, y);
}
