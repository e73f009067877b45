#pragma once
// A small window telling the player about their save: that saving keeps failing, that a damaged
// save was restored from a backup, or that it could not be read and the game starts over.
#include <string>

#include "game/panels/common/modal.h"

class SaveNotice : public Modal {
 public:
  static constexpr const char* kFailingKey = "save_failing_warning";
  static constexpr const char* kRestoredKey = "save_restored_notice";
  static constexpr const char* kLostKey = "save_lost_notice";
  static constexpr const char* kBackupsBlockedKey = "save_backups_blocked_notice";

  // The window with the string-table text of `textKey`.
  static SaveNotice* create(const std::string& textKey);
  // The window saying the save could not be read and was kept as `keptAs`; with
  // `backupsBlocked`, also that backups go to their second directory.
  static SaveNotice* createLost(const std::string& keptAs, bool backupsBlocked);
  // The text of that window.
  static std::string lostText(const std::string& keptAs, bool backupsBlocked);

 protected:
  explicit SaveNotice(std::string text) : text_(std::move(text)) {}
  static SaveNotice* createWithText(const std::string& text);
  bool init() override;

 private:
  std::string text_;
};
