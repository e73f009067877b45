#pragma once
// The game's own question whether to quit, for a host that has no dialog of its own to show:
// "yes" saves and ends the game, "no" (or back, or a tap outside) closes the window.
#include "game/panels/common/modal.h"

class QuitWindow : public Modal {
 public:
  static constexpr const char* kQuestionKey = "quit_question";
  static constexpr const char* kYesName = "yes";
  static constexpr const char* kNoName = "no";
  static constexpr const char* kQuestionName = "question";

  static QuitWindow* create();

 protected:
  bool init() override;

 private:
  void tapYes();
};
