// The keyboard of a desktop: Space taps the field, 1 to 5 press the footer's tab buttons, Q W E
// R T the stocked skill slots. Each key is a tap on what it names, through the touch path, so it
// does only what that tap would; while a window or a story is open the keys wait, as the field
// and the footer wait behind it.
#include <algorithm>

#include "engine/platform/director.h"
#include "engine/ui/widget.h"
#include "game/battle/battle_tags.h"
#include "game/battle/footer_tabs.h"
#include "game/battle/game.h"
#include "game/panels/common/modal.h"
#include "game/state/rule_book.h"

namespace {

// A touch id of its own, apart from the mouse (0) and fingers (1 and up).
constexpr int kKeyTouchId = 4096;
// The field between the footer's buttons (or an open tab) and the header.
constexpr float kFieldBottomOverFooter = 210.0f;
constexpr float kFieldBottomOverTab = 135.0f;  // above the screen's centre
constexpr float kHeaderHeight = 90.0f;
// The skill slots' keys, slot 0 first.
constexpr engine::KeyCode kSkillKeys[] = {engine::KeyCode::Q, engine::KeyCode::W,
                                          engine::KeyCode::E, engine::KeyCode::R,
                                          engine::KeyCode::T};

void tapAt(const engine::Vec2& point) {
  auto* director = engine::Director::getInstance();
  director->dispatchTouchBegan(kKeyTouchId, point);
  director->dispatchTouchEnded(kKeyTouchId, point);
}

}  // namespace

engine::Rect Game::keyFieldRect() const {
  const float bottom = isAnyTabOpen()
                           ? visibleOrigin.y + visibleSize.height / 2 + kFieldBottomOverTab
                           : visibleOrigin.y + kFieldBottomOverFooter;
  const float top = visibleOrigin.y + visibleSize.height - kHeaderHeight;
  return engine::Rect(visibleOrigin.x, bottom, visibleSize.width, std::max(0.0f, top - bottom));
}

bool Game::isWindowOpen() const {
  if (getChildByTag(tags::kStoryWindow)) return true;
  for (auto* child : getChildren())
    if (dynamic_cast<Modal*>(child)) return true;
  return false;
}

bool Game::pressByKey(int menuTag) {
  auto* menu = getChildByTag(menuTag);
  if (!menu || menu->getChildren().empty()) return false;
  engine::Node* item = menu->getChildren().front();
  if (!engine::ui::Widget::isVisibleInTree(item)) return false;
  const engine::Size& size = item->getContentSize();
  tapAt(item->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
  return true;
}

void Game::onKeyPressed(engine::KeyCode key, bool repeat) {
  if (isWindowOpen()) return;
  if (key == engine::KeyCode::Space) {
    // Held down, the key repeats; a finger's pace is the most it taps.
    const double now = engine::Director::getInstance()->getGameTime();
    if (lastKeyTap >= 0.0 && now - lastKeyTap < rules::kFingerTapInterval - 1e-9) return;
    lastKeyTap = now;
    const engine::Rect field = keyFieldRect();
    engine::Vec2 at;
    if (!engine::Director::getInstance()->getPointer(&at) || !field.containsPoint(at))
      at = engine::Vec2(field.getMidX(), field.getMidY());
    tapAt(at);
    return;
  }
  if (repeat) return;
  const int digit = static_cast<int>(key) - static_cast<int>(engine::KeyCode::Digit1);
  if (digit >= 0 && digit < kFooterTabCount) {
    pressByKey(kFooterTabs[digit].buttonTag);
    return;
  }
  const auto* skill = std::find(std::begin(kSkillKeys), std::end(kSkillKeys), key);
  if (skill != std::end(kSkillKeys))
    pressByKey(tags::kSkillSlotButtonFirst + static_cast<int>(skill - std::begin(kSkillKeys)));
}
