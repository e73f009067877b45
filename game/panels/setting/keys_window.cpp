#include "game/panels/setting/keys_window.h"

#include "engine/platform/director.h"
#include "engine/scene/label.h"
#include "game/state/translate_manager.h"

namespace {

constexpr float kWindowHeight = 390.0f;
constexpr float kRowHeight = 52.0f;
constexpr float kKeyColumn = 185.0f;
const engine::Color3B kText(51, 51, 51);
const engine::Color3B kKeyText(40, 90, 150);

struct KeyRow {
  const char* keys;
  const char* textKey;
};

constexpr KeyRow kRows[] = {
    {"Space", "keys_tap"},           {"1 2 3 4 5", "keys_tabs"}, {"Q W E R T", "keys_skills"},
    {"Esc  Backspace", "keys_back"}, {"F11", "keys_fullscreen"},
};

}  // namespace

KeysWindow* KeysWindow::create() {
  auto* window = new KeysWindow();
  window->init();
  window->autorelease();
  return window;
}

bool KeysWindow::init() {
  Modal::init();
  setWindowOpacity(240);
  auto* director = engine::Director::getInstance();
  const engine::Size size = director->getVisibleSize();
  const engine::Vec2 origin = director->getVisibleOrigin();
  const engine::Vec2 c(origin.x + size.width / 2, origin.y + size.height / 2);
  const float width = std::min(size.width, 560.0f);
  createWindow(engine::Size(width, kWindowHeight), c, true);
  auto* tm = TranslateManager::getInstance();

  auto* title = tm->getTLabel("keys", 36);
  title->setColor(kText);
  title->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
  title->setPosition(c.x, c.y + kWindowHeight / 2 - 16);
  getChildLayer()->addChild(title);

  const float left = c.x - width / 2 + 30.0f;
  float y = c.y + kWindowHeight / 2 - 110.0f;
  for (const KeyRow& row : kRows) {
    auto* keys = tm->getLabel(row.keys, 20);
    keys->setColor(kKeyText);
    keys->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    keys->setPosition(left, y);
    getChildLayer()->addChild(keys);
    auto* what = tm->getTLabel(row.textKey, 18);
    what->setColor(kText);
    what->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    what->setDimensions(width - kKeyColumn - 60.0f, 0);
    what->setPosition(left + kKeyColumn + 10.0f, y);
    getChildLayer()->addChild(what);
    y -= kRowHeight;
  }
  return true;
}
