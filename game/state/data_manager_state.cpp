// The state's accessors that do more than store, and the story-file catalogue.
#include "engine/base/clock.h"
#include "engine/platform/director.h"
#include "game/state/data_manager.h"
#include "game/state/event_names.h"
#include "game/state/utils.h"

namespace {
// The tutorial's episodes, "_tutorial_00" to "_tutorial_07".
constexpr int kTutorialEpisodes = 8;
}  // namespace

// ---- setters with side effects ------------------------------------------------------------------

void DataManager::setMaxDmg(BigInt d) {
  if (d > _maxDmg) _maxDmg = std::move(d);
}

// Only a rise feeds _totalDiamond: going from 50 to 80 adds 30, while a drop to 20 leaves the
// total alone. The difference has to be taken before _diamond is overwritten.
void DataManager::setDiamond(int d) {
  if (d > _diamond) _totalDiamond += d - _diamond;
  _diamond = d;
}

void DataManager::setArea(int a) {
  _area = a;
  if (a > _maxArea) _maxArea = a;
}

void DataManager::setPlayerLv(int lv) {
  if (lv > _maxPlayerLv) _maxPlayerLv = lv;
  // Adds the levels gained since the last value, so a step from 10 to 15 counts 5. Storing lv
  // first would make the difference always zero. Both trophy checks come last so that they run on
  // the updated counters.
  _totalLvUpNum += lv - _playerLv;
  _playerLv = lv;
  checkTrophy(rules::kTrophyPlayerLv);
  checkTrophy(rules::kTrophyLvUp);
}

void DataManager::setUnitPlayer(int u) {
  _unitPlayer = u > rules::kUnitMax ? 0 : u;
}

void DataManager::setUnitMercenary(int u) {
  _unitMercenary = u > rules::kUnitMax ? 0 : u;
  clearMercenaryCostCaches();
}

void DataManager::setUnitRelic(int u) {
  _unitRelic = u > rules::kUnitMax ? 0 : u;
}

void DataManager::setMercenaryLv(int m, int lv) {
  if (m < 0 || m >= static_cast<int>(_mercenaryLvs.size())) return;
  clearMercenaryCostCaches();
  // As with the player level, the gain must be read from the old value before the next line
  // replaces it.
  _totalLvUpNum += lv - _mercenaryLvs[m];
  _mercenaryLvs[m] = lv;
  getTotalLevel();
  checkTrophy(rules::kTrophyTotalLevel);
  checkTrophy(rules::kTrophyLvUp);
}

void DataManager::setSkillLv(int i, int lv) {
  if (i < 0 || i >= static_cast<int>(_skillLvs.size())) return;
  // Counts calls and not levels: raising a skill from 3 to 5 in one call adds one, unlike the
  // level difference summed for mercenaries.
  ++_totalSkillLvUpNum;
  _skillLvs[i] = lv;
  checkTrophy(rules::kTrophySkillLvUp);
}

std::string DataManager::getFormatCoin() const {
  return Utils::formatNumberShort(_coin);
}

void DataManager::addCoin(BigInt n) {
  // subCoin leaves this sum alone, so it tracks coins earned, while _coin is the balance that can
  // be spent.
  _totalCoin += n;
  _coin += n;
  if (_maxTotalCoin < _coin) _maxTotalCoin = _coin;
  if (_maxCoin < _coin) _maxCoin = _coin;
  // The level-up buttons light up as coins land; the cost caches stay valid.
  reloadPlayerLvupBtn();
  reloadMercenaryLvupBtn();
}

void DataManager::subCoin(BigInt n) {
  _coin -= n;
  reloadLvUpBtn();
  postEvent(events::kTogglePlayerNewBadge);
  postEvent(events::kReloadAchivement);
}

// ---- avatars ------------------------------------------------------------------------------------

bool DataManager::hasAvatar(int no, int kind) const {
  if (kind != 0 && kind != 1) return false;
  // Number 0 of either kind counts as owned whatever the arrays hold, so clearing it through
  // setAvatar has no effect on this answer.
  if (no == 0) return true;
  return kind == 0 ? _hasPlayerAvatar[no] != 0 : _hasFairy[no] != 0;
}

void DataManager::setAvatar(int no, int kind, bool owned) {
  if (kind == 0)
    _hasPlayerAvatar[no] = owned ? 1 : 0;
  else if (kind == 1)
    _hasFairy[no] = owned ? 1 : 0;
}

// ---- story files --------------------------------------------------------------------------------

const std::vector<std::string>& DataManager::getStoryFileNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    char buf[64];
    for (int i = 0; i < kTutorialEpisodes; ++i) {
      std::snprintf(buf, sizeof buf, "_tutorial_%02d_%%s.plist", i);
      v.push_back(buf);
    }
    for (int i = 0; i <= 12; ++i) {
      std::snprintf(buf, sizeof buf, "_help_%02d_%%s.plist", i);
      v.push_back(buf);
    }
    v.push_back("_risutora_%s.plist");
    for (int a : {11, 21, 26, 31, 41, 51}) {
      std::snprintf(buf, sizeof buf, "_story_bg_0_%d_%%s.plist", a);
      v.push_back(buf);
    }
    for (int bg = 1; bg <= 13; ++bg) {
      std::snprintf(buf, sizeof buf, "_story_bg_%d_11_%%s.plist", bg);
      v.push_back(buf);
    }
    v.push_back("_story_bg_13_51_%s.plist");
    for (int a : {101, 201, 301, 401, 501, 601}) {
      std::snprintf(buf, sizeof buf, "_story_%d_%%s.plist", a);
      v.push_back(buf);
    }
    return v;
  }();
  return names;
}

// Compares the whole pattern, so callers must pass it with %s still in place; a filled-in file
// name is not found and gives -1.
int DataManager::getStoryFileKey(const std::string& pattern) const {
  const auto& names = getStoryFileNames();
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == pattern) return static_cast<int>(i);
  }
  return -1;
}

// An unknown pattern reads as locked and changes nothing.
bool DataManager::isShowStoryFile(const std::string& pattern) const {
  int i = getStoryFileKey(pattern);
  return i >= 0 && _showStoryFiles[i] >= 1;
}

// A file's state is 0 while locked, 1 once unlocked but not yet shown, and 2 after
// setShowStoryFile. isShowStoryFile accepts both 1 and 2.
bool DataManager::isNewStoryFile(const std::string& pattern) const {
  int i = getStoryFileKey(pattern);
  return i >= 0 && _showStoryFiles[i] == 1;
}

void DataManager::setNewStoryFile(const std::string& pattern) {
  int i = getStoryFileKey(pattern);
  // A file that is already unlocked is left as it is; otherwise reaching the same area again would
  // turn a shown file back to new and replace its unlock date.
  if (i < 0 || _showStoryFiles[i] >= 1) return;
  _showStoryFiles[i] = 1;
  _showStoryFilesDate[i] = now();
}

void DataManager::setShowStoryFile(const std::string& pattern) {
  int i = getStoryFileKey(pattern);
  if (i >= 0) _showStoryFiles[i] = 2;
}

int DataManager::getShowStoryFileDate(const std::string& pattern) const {
  int i = getStoryFileKey(pattern);
  return i >= 0 ? _showStoryFilesDate[i] : 0;
}

void DataManager::skipTutorial() {
  _tutorialState = kTutorialLastState + 1;
  _currentBgNo = 0;
  char pattern[32];
  for (int i = 0; i < kTutorialEpisodes; ++i) {
    std::snprintf(pattern, sizeof pattern, "_tutorial_%02d_%%s.plist", i);
    setNewStoryFile(pattern);
    setShowStoryFile(pattern);
  }
}

bool DataManager::haveNewStoryFiles() const {
  for (int s : _showStoryFiles) {
    if (s == 1) return true;
  }
  return false;
}

void DataManager::checkNewStoryFile(int bgNo, int area) {
  // The patterns are matched against the area after the one passed in: area 10 on background 3
  // gives a = 11 and unlocks "_story_bg_3_11_%s.plist".
  const int a = area + 1;
  char buf[64];
  // Matches 101, 201 and so on up to 601, the same six numbers the catalogue lists for these
  // files.
  if (a % 100 == 1 && a >= 101 && a <= 601) {
    std::snprintf(buf, sizeof buf, "_story_%d_%%s.plist", a);
    setNewStoryFile(buf);
  }
  // Background 0 is covered here too, which is why 11 is absent from the background 0 test below.
  // A background the catalogue lacks is ignored by setNewStoryFile.
  if (a == 11) {
    std::snprintf(buf, sizeof buf, "_story_bg_%d_11_%%s.plist", bgNo);
    setNewStoryFile(buf);
  }
  if (bgNo == 0 && (a == 21 || a == 26 || a == 31 || a == 41 || a == 51)) {
    std::snprintf(buf, sizeof buf, "_story_bg_0_%d_%%s.plist", a);
    setNewStoryFile(buf);
  }
  if (bgNo == 13 && a == 51) setNewStoryFile("_story_bg_13_51_%s.plist");
}
