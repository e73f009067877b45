#pragma once
// A small window telling the player about their save: that saving keeps failing, or that a
// damaged save was restored from a backup. The text is a string-table key.
#include <string>

#include "game/panels/common/modal.h"

class SaveNotice : public Modal {
 public:
  static constexpr const char* kFailingKey = "save_failing_warning";
  static constexpr const char* kRestoredKey = "save_restored_notice";

  static SaveNotice* create(const std::string& textKey);

 protected:
  explicit SaveNotice(std::string textKey) : textKey_(std::move(textKey)) {}
  bool init() override;

 private:
  std::string textKey_;
};
