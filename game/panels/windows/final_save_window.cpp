#include "game/panels/windows/final_save_window.h"

#include "engine/platform/director.h"
#include "game/panels/windows/window_parts.h"
#include "game/services/voxmanager.h"
#include "game/state/data_manager.h"

namespace {

constexpr float kWindowWidth = 600.0f;
constexpr float kWindowHeight = 300.0f;
constexpr float kTextWidth = 520.0f;
constexpr float kFontSize = 26.0f;
constexpr float kButtonOffsetX = 140.0f;
constexpr float kButtonScale = 0.8f;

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
  auto* director = engine::Director::getInstance();
  const engine::Size visible = director->getVisibleSize();
  const engine::Vec2 origin = director->getVisibleOrigin();
  const engine::Vec2 centre(origin.x + visible.width / 2, origin.y + visible.height / 2);
  auto* layer = getChildLayer();
  auto* question = window_parts::text(layer, kQuestionKey, kFontSize, window_parts::kText,
                                      centre + engine::Vec2(0, 55));
  question->setDimensions(kTextWidth, 0);
  const float y = centre.y - 75;
  auto* quit =
      window_parts::offerButton(layer, kQuitName, kQuitKey, window_parts::kButtonPlain,
                                engine::Vec2(centre.x - kButtonOffsetX, y), [this] { tapQuit(); });
  quit->setScale(kButtonScale);
  auto* retry =
      window_parts::offerButton(layer, kRetryName, kRetryKey, window_parts::kButton,
                                engine::Vec2(centre.x + kButtonOffsetX, y), [this] { tapRetry(); });
  retry->setScale(kButtonScale);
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
