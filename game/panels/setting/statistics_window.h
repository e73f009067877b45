#pragma once
// The statistics window: the strength of the current run and the player's lifetime records, each
// a translated label on the left and its value on the right.
#include <string>
#include <utility>
#include <vector>

#include "game/panels/common/modal.h"

class StatisticsWindow : public Modal {
 public:
  static StatisticsWindow* create();

  // (label key, value) of the current run's eight rows and the twelve lifetime rows.
  static std::vector<std::pair<std::string, std::string>> nowRows();
  static std::vector<std::pair<std::string, std::string>> totalRows();

 protected:
  StatisticsWindow() = default;
  bool init() override;

 private:
  // A heading bar of `color` with `key`'s text, then the rows beneath it; returns the next y.
  float addSection(float y, const engine::Color3B& color, const std::string& key,
                   const std::vector<std::pair<std::string, std::string>>& rows);
};
