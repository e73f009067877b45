#include "game/panels/windows/quit_window.h"

#include "engine/platform/director.h"
#include "game/panels/windows/window_parts.h"
#include "game/services/voxmanager.h"

namespace {

constexpr float kWindowWidth = 520.0f;
constexpr float kWindowHeight = 260.0f;
constexpr float kTextWidth = 440.0f;
constexpr float kFontSize = 28.0f;
constexpr float kButtonOffsetX = 120.0f;
constexpr float kButtonScale = 0.75f;

}  // namespace

QuitWindow* QuitWindow::create() {
  auto* window = new QuitWindow();
  window->init();
  window->autorelease();
  return window;
}

bool QuitWindow::init() {
  Modal::init();
  createWindow(engine::Size(kWindowWidth, kWindowHeight), false);
  const engine::Vec2 centre = window_parts::screenCentre();
  auto* layer = getChildLayer();
  window_parts::question(layer, kQuestionKey, kFontSize, kTextWidth, 45, kQuestionName);
  const float y = centre.y - 60;
  auto* no = window_parts::offerButton(layer, kNoName, "no", window_parts::kButtonPlain,
                                       engine::Vec2(centre.x - kButtonOffsetX, y),
                                       [this] { requestClose(); });
  no->setScale(kButtonScale);
  auto* yes =
      window_parts::offerButton(layer, kYesName, "yes", window_parts::kButton,
                                engine::Vec2(centre.x + kButtonOffsetX, y), [this] { tapYes(); });
  yes->setScale(kButtonScale);
  return true;
}

void QuitWindow::tapYes() {
  if (!getCloseOkFlg()) return;
  close();
  Voxmanager::getInstance()->saveAndEndMainLoop();
}
