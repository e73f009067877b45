#include "game/panels/windows/save_notice.h"

#include <algorithm>

#include "engine/platform/director.h"
#include "engine/scene/label.h"
#include "game/state/data_manager.h"
#include "game/state/translate_manager.h"
#include "game/state/utils.h"

namespace {

constexpr float kWindowWidth = 560.0f;
constexpr float kMinWindowHeight = 240.0f;
constexpr float kTextMargin = 40.0f;
constexpr float kFontSize = 24.0f;

}  // namespace

SaveNotice* SaveNotice::create(const std::string& textKey) {
  return createWithText(TranslateManager::getInstance()->getString(textKey));
}

SaveNotice* SaveNotice::createLost(const std::string& keptAs, bool backupsBlocked) {
  return createWithText(lostText(keptAs, backupsBlocked));
}

SaveNotice* SaveNotice::createWithText(const std::string& text) {
  auto* notice = new SaveNotice(text);
  notice->init();
  notice->autorelease();
  return notice;
}

std::string SaveNotice::lostText(const std::string& keptAs, bool backupsBlocked) {
  auto* translate = TranslateManager::getInstance();
  std::string text = translate->getString(kLostKey);
  Utils::strReplace(text, "%s", keptAs);
  if (backupsBlocked) {
    std::string blocked = translate->getString(kBackupsBlockedKey);
    Utils::strReplace(blocked, "%sa", DataManager::kBackupDirName);
    Utils::strReplace(blocked, "%sb", DataManager::kFallbackBackupDirName);
    text += "\n\n" + blocked;
  }
  return text;
}

bool SaveNotice::init() {
  Modal::init();
  auto* translate = TranslateManager::getInstance();
  auto* label = engine::Label::createWithSystemFont(text_, translate->getFontName(), kFontSize);
  label->setDimensions(kWindowWidth - 2 * kTextMargin, 0);
  label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
  label->setColor(engine::Color3B(60, 40, 20));
  label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  // A longer text makes a taller window, never a smaller one.
  const float height = std::max(kMinWindowHeight, label->getContentSize().height + 3 * kTextMargin);
  createWindow(engine::Size(kWindowWidth, height), true);
  auto* director = engine::Director::getInstance();
  const engine::Size visible = director->getVisibleSize();
  const engine::Vec2 origin = director->getVisibleOrigin();
  label->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
  getChildLayer()->addChild(label);
  return true;
}
