#pragma once
// Asked when the last save before quitting fails: "retry" saves again and quits once it works,
// "quit without saving" ends the game as it stands. Back (or a tap outside) closes the question
// and play goes on, so nothing is lost by it.
#include "game/panels/common/modal.h"

class FinalSaveWindow : public Modal {
 public:
  static constexpr const char* kQuestionKey = "final_save_question";
  static constexpr const char* kRetryKey = "final_save_retry";
  static constexpr const char* kQuitKey = "final_save_quit";
  static constexpr const char* kRetryName = "retry";
  static constexpr const char* kQuitName = "quit";
  static constexpr const char* kQuestionName = "question";

  static FinalSaveWindow* create();

 protected:
  bool init() override;

 private:
  void tapRetry();
  void tapQuit();
};
