/*
 * Shows one centred, wrapped message in a modal window. create() stores the string key in the
 * notice, and init() opens the frame and then turns the key into text in the current language and
 * font.
 */
#include "game/panels/windows/save_notice.h"

#include "engine/platform/director.h"
#include "engine/scene/label.h"
#include "game/state/translate_manager.h"

namespace {

constexpr float kWindowWidth = 560.0f;
constexpr float kWindowHeight = 240.0f;
constexpr float kTextMargin = 40.0f;
constexpr float kFontSize = 24.0f;

}  // namespace

SaveNotice* SaveNotice::create(const std::string& textKey) {
  auto* notice = new SaveNotice(textKey);
  notice->init();
  notice->autorelease();
  return notice;
}

bool SaveNotice::init() {
  Modal::init();
  createWindow(engine::Size(kWindowWidth, kWindowHeight), true);
  auto* director = engine::Director::getInstance();
  const engine::Size visible = director->getVisibleSize();
  const engine::Vec2 origin = director->getVisibleOrigin();
  auto* translate = TranslateManager::getInstance();
  auto* label = engine::Label::createWithSystemFont(translate->getString(textKey_),
                                                    translate->getFontName(), kFontSize);
  // The text wraps at 560 - 2 * 40 = 480, which leaves a margin of 40 on both sides of the window.
  label->setDimensions(kWindowWidth - 2 * kTextMargin, 0);
  label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
  label->setColor(engine::Color3B(60, 40, 20));
  label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  // The label goes on the child layer at the centre of the visible area, computed from origin plus
  // half the size.
  label->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
  getChildLayer()->addChild(label);
  return true;
}
