#include "game/app/timeline.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/director.h"
#include "engine/scene/scene.h"
#include "game/app/run_checks.h"
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/battle/mob.h"
#include "game/state/data_manager.h"
#include "game/state/rule_book.h"

namespace {

// A frame boundary lands within rounding of a whole minute.
constexpr double kTimeSlack = 1e-6;
constexpr double kSecondsPerRow = 60.0;
// A person's steady tapping pace, for the tap share that does not depend on the bot's rate.
constexpr double kSteadyTapsPerSecond = 5.0;

// The battle is a direct child of the running scene; null during other scenes, such as loading, so
// callers must check.
Game* runningGame() {
  auto* scene = engine::Director::getInstance()->getRunningScene();
  if (!scene) return nullptr;
  for (auto* child : scene->getChildren()) {
    if (auto* game = dynamic_cast<Game*>(child)) return game;
  }
  return nullptr;
}

// The largest full hit points among the living monsters of the stage (fever monsters aside).
bool fieldMonsterHp(BigInt& hp) {
  Game* game = runningGame();
  if (!game) return false;
  auto* main = game->getMainLayer();
  if (!main) return false;
  bool found = false;
  for (int tag = tags::kMobFirst; tag <= tags::kMobLast; ++tag) {
    auto* mob = dynamic_cast<Mob*>(main->getChildByTag(tag));
    if (!mob || mob->isDead() || mob->getMobType() == Mob::MobType::Fever) continue;
    // The first living monster replaces whatever the caller passed in, and later ones only if
    // larger. With none found hp stays untouched and the result is false, which sends sample() to
    // stageMonsterHp().
    if (!found || mob->getMaxHp() > hp) hp = mob->getMaxHp();
    found = true;
  }
  return found;
}

// Between waves the field is empty: the hit points a monster of this stage starts with.
BigInt stageMonsterHp() {
  auto* data = DataManager::getInstance();
  const bool boss = data->getStage() == rules::kBossStage;
  BigInt hp = data->getEnemyHp(data->getArea(), boss);
  const int cut = data->getRelicLv(rules::kRelicHpCut) * data->getRelicUpnum(rules::kRelicHpCut);
  // The multiplication comes first because the division is on whole numbers: 50 hit points with a
  // cut of 10 lose 500 / 100 = 5, while 10 / 100 alone would be 0.
  if (cut > 0) hp -= hp * cut / 100;
  const int bossCut = boss ? 2 * data->getRelicLv(rules::kRelicBossHpCut) : 0;
  // Taken from what the first cut left, so the cuts don't add up: 100 hit points with a cut of 20
  // become 80, and a boss relic at level 5 (bossCut 10) then takes 8, leaving 72.
  if (bossCut > 0) hp -= hp * bossCut / 100;
  return hp;
}

// The share of the taps in the damage per second, taps × tap damage ÷ (that + mercenary damage
// per second), as a fraction to four places. Both may outgrow a double: only their leading
// digits matter here.
std::string tapShare(double tapsPerSecond, const BigInt& tapDamage, const BigInt& mercenaryDps) {
  constexpr size_t kKeptDigits = 300;
  BigInt tap = tapDamage;
  BigInt mercenary = mercenaryDps;
  const size_t digits = std::max(tap.digitCount(), mercenary.digitCount());
  if (digits > kKeptDigits) {
    const BigInt scale("1" + std::string(digits - kKeptDigits, '0'));
    tap /= scale;
    mercenary /= scale;
  }
  const double taps = tapsPerSecond * tap.toDouble();
  const double total = taps + mercenary.toDouble();
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", total > 0.0 ? taps / total : 0.0);
  return text;
}

// Quotes a field only when it holds a comma, a quote or a line break, and doubles the quotes
// inside: a"b becomes "a""b".
std::string csvField(const std::string& text) {
  if (text.find_first_of(",\"\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

Timeline::~Timeline() {
  if (file_) std::fclose(file_);
}

const std::vector<std::string>& Timeline::columns() {
  static const std::vector<std::string> names = {"game_seconds",
                                                 "area",
                                                 "stage",
                                                 "coins",
                                                 "coins_earned",
                                                 "hero_level",
                                                 "mercenary_levels",
                                                 "tap_damage",
                                                 "mercenary_dps",
                                                 "monster_hp",
                                                 "diamonds",
                                                 "crystals",
                                                 "crystal_seeds",
                                                 "prestiges",
                                                 "kills",
                                                 "taps",
                                                 "crystals_earned",
                                                 "max_area",
                                                 "tap_share",
                                                 "tap_share_5",
                                                 "offline_coins"};
  return names;
}

std::vector<std::string> Timeline::sample(double gameSeconds) {
  auto* data = DataManager::getInstance();
  // The taps made since the last row (or the start) at the pace they were made.
  const BigInt taps = data->getTotalTapNum();
  if (!tapsMarked_) markTaps(gameSeconds);
  const double span = gameSeconds - tapsMarkedAt_;
  const double tapRate = span > kTimeSlack ? (taps - tapsMark_).toDouble() / span : 0.0;
  tapsMark_ = taps;
  tapsMarkedAt_ = gameSeconds;
  int mercenaryLevels = 0;
  BigInt mercenaryDps;
  // Summed here rather than through the readout's total, which also records the highest total.
  for (int m = 0; m < DataManager::kMercenaryNum; ++m) {
    mercenaryLevels += data->getMercenaryLv(m);
    mercenaryDps += data->getMercenaryDmg(m, data->getMercenaryLv(m));
  }
  BigInt monsterHp;
  if (!fieldMonsterHp(monsterHp)) monsterHp = stageMonsterHp();
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.3f", gameSeconds);
  const BigInt kills = BigInt(data->getZakoKillNum()) + BigInt(data->getBossKillNum());
  // Area and stage as the player sees them: area 1 is the first, stage 10 the boss.
  return {seconds, std::to_string(data->getArea() + 1), std::to_string(data->getStage() + 1),
          data->getCoin().toString(), data->getTotalCoin().toString(),
          std::to_string(data->getPlayerLv()), std::to_string(mercenaryLevels),
          data->getPlayerTdmg().toString(), mercenaryDps.toString(), monsterHp.toString(),
          std::to_string(data->getDiamond()), std::to_string(data->getCrystal()),
          std::to_string(data->getCrystalSeed()), std::to_string(data->getTotalPrestigeNum()),
          kills.toString(), data->getTotalTapNum().toString(),
          data->getAchievementValue(rules::kTrophyCrystalGet).toString(),
          // The farthest area ever: an area reached and left by a prestige within a minute counts.
          std::to_string(data->getMaxArea() + 1),
          tapShare(tapRate, data->getPlayerTdmg(), mercenaryDps),
          tapShare(kSteadyTapsPerSecond, data->getPlayerTdmg(), mercenaryDps),
          data->getSleepCoinPaid().toString()};
}

bool Timeline::open(const std::string& path) {
  std::string error;
  // Checked before opening, because mode "w" empties an existing file at once.
  if (!isReplaceableFile(path, error)) return false;
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) return false;
  const auto& names = columns();
  for (size_t i = 0; i < names.size(); ++i) {
    std::fprintf(file_, "%s%s", i ? "," : "", names[i].c_str());
  }
  std::fputc('\n', file_);
  return std::ferror(file_) == 0;
}

void Timeline::writeRow(double gameSeconds) {
  if (!file_) return;
  const auto fields = sample(gameSeconds);
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i) line += ',';
    line += csvField(fields[i]);
  }
  line += '\n';
  if (std::fwrite(line.data(), 1, line.size(), file_) != line.size()) failed_ = true;
  // Flushed per row: a run that is stopped keeps what it measured.
  std::fflush(file_);
  lastRowAt_ = gameSeconds;
}

void Timeline::markTaps(double gameSeconds) {
  tapsMark_ = DataManager::getInstance()->getTotalTapNum();
  tapsMarkedAt_ = gameSeconds;
  tapsMarked_ = true;
}

void Timeline::update(double gameSeconds) {
  if (!tapsMarked_) markTaps(gameSeconds);
  while (file_ && gameSeconds + kTimeSlack >= nextMinute_ * kSecondsPerRow) {
    writeRow(nextMinute_ * kSecondsPerRow);
    ++nextMinute_;
  }
}

bool Timeline::finish(double gameSeconds) {
  if (!file_) return false;
  update(gameSeconds);
  // A run that ends on a whole minute already has its last row. Ending at 150 s adds one after the
  // row for 120; ending at 0 s also adds one, because lastRowAt_ starts at -1.
  if (std::fabs(gameSeconds - lastRowAt_) > kTimeSlack) writeRow(gameSeconds);
  // The final ferror also catches an earlier flush that failed, since writeRow() doesn't look at
  // the result of its own.
  const bool ok = !failed_ && std::fflush(file_) == 0 && std::ferror(file_) == 0;
  std::fclose(file_);
  // With the pointer cleared, a later update() does nothing, a second finish() returns false and
  // the destructor doesn't close the file again.
  file_ = nullptr;
  return ok;
}
