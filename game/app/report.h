#pragma once
// The end-of-run report: the persisted values by key name (families as arrays) and run figures.
#include <cstdint>
#include <string>
#include <vector>

#include "game/state/key_value.h"

struct RunFigures {
  int64_t frames = 0;
  double gameSeconds = 0.0;
  int lastServerTimeResult = -1;  // -1 when no check has answered
  int feversEntered = 0;
  // What the player collected (from the state at the end, gacha draws since the start).
  int relicsOwned = 0;
  int achievementsCollected = 0;  // goals collected, over all achievements
  int loginBonusesReceived = 0;
  int developmentsCompleted = 0;
  int gachaDraws = 0;
};

// The run figures of the game as it stands: the director's frames and time, the last server-time
// answer and the counts above from DataManager.
RunFigures gatherRunFigures();

// Builds the JSON text from save pairs. Keys ending in "_<n>" (or "_<n>_<m>") are grouped into one
// array (nested for two indexes) under the key without its indexes, in the order first seen.
std::string buildReportJson(const std::vector<keyValue>& pairs, const RunFigures& figures);

// Writes the report atomically (temporary file, then rename). False when the file can't be written.
bool writeReport(const std::string& path, const std::vector<keyValue>& pairs,
                 const RunFigures& figures);
