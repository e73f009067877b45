#include "game/panels/windows/final_save_window.h"

#include "engine/platform/director.h"
#include "game/panels/windows/window_parts.h"
#include "game/services/voxmanager.h"
#include "game/state/data_manager.h"

namespace {

constexpr float kWindowWidth = 560.0f;
constexpr float kWindowHeight = 320.0f;
constexpr float kTextWidth = 500.0f;
constexpr float kFontSize = 24.0f;
constexpr float kButtonOffsetX = 130.0f;
constexpr float kButtonScale = 0.8f;
// Room a caption keeps from its button's rounded ends.
constexpr float kCaptionMargin = 24.0f;

// A long caption ("quit without saving" in some languages) shrinks to stay on its button.
void fitCaption(engine::MenuItem* item) {
  auto* caption = item->getChildByName(window_parts::kCaptionName);
  if (!caption) return;
  const float room = item->getContentSize().width - kCaptionMargin;
  const float width = caption->getContentSize().width;
  if (width > room) caption->setScale(room / width);
}

}  // namespace

FinalSaveWindow* FinalSaveWindow::create() {
  auto* window = new FinalSaveWindow();
  window->init();
  window->autorelease();
  return window;
}

bool FinalSaveWindow::init() {
  Modal::init();
  createWindow(engine::Size(kWindowWidth, kWindowHeight), false);
  const engine::Vec2 centre = window_parts::screenCentre();
  auto* layer = getChildLayer();
  window_parts::question(layer, kQuestionKey, kFontSize, kTextWidth, 60, kQuestionName);
  const float y = centre.y - 75;
  auto* quit =
      window_parts::offerButton(layer, kQuitName, kQuitKey, window_parts::kButtonPlain,
                                engine::Vec2(centre.x - kButtonOffsetX, y), [this] { tapQuit(); });
  quit->setScale(kButtonScale);
  fitCaption(quit);
  auto* retry =
      window_parts::offerButton(layer, kRetryName, kRetryKey, window_parts::kButton,
                                engine::Vec2(centre.x + kButtonOffsetX, y), [this] { tapRetry(); });
  retry->setScale(kButtonScale);
  fitCaption(retry);
  return true;
}

void FinalSaveWindow::tapRetry() {
  if (!getCloseOkFlg()) return;
  if (!DataManager::getInstance()->saveBeforeQuit()) return;  // still failing: ask again
  close();
  Voxmanager::getInstance()->endMainLoop();
}

void FinalSaveWindow::tapQuit() {
  if (!getCloseOkFlg()) return;
  close();
  Voxmanager::getInstance()->endMainLoop();
}
