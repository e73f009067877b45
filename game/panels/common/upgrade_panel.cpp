/*
 * Builds the shared parts of an upgrade tab as tagged children, and the methods that build one
 * remove its earlier copy first, so they can be called again. initPanel has to run before them,
 * since it stores the tags and the centre they place things by. The backing lies lowest, the list
 * above it and the header buttons on top. Adding a header button also brings back the bar on the
 * backing. Visibility drives the per-frame updates of a list of registered buttons.
 */
#include "game/panels/common/upgrade_panel.h"

#include <algorithm>

#include "engine/platform/director.h"
#include "engine/scene/label.h"
#include "engine/scene/menu.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "game/app/audio_manager.h"
#include "game/battle/game.h"
#include "game/panels/common/upgrade_rows.h"
#include "game/state/data_manager.h"
#include "game/state/translate_manager.h"

namespace {

constexpr float kBackingWidth = 581.0f;
constexpr float kBackingHeight = 653.0f;
constexpr float kHeaderAboveCentre = 90.0f;
// The backing's centre below the screen's centre, as every tab draws it.
constexpr float kBackingBelowCentre = 200.0f;
// The list's bottom edge above the screen's bottom: clear of the footer buttons, and its top
// under the header bar.
constexpr float kScrollBottom = 196.0f;
constexpr int kUnitLabelTag = 1;
constexpr int kHeaderBarTag = 1;
constexpr int kGroundTag = 2;
// The close and unit buttons, inside the backing on the narrowest screen.
constexpr float kHeaderEdge = 245.0f;

}  // namespace

// The fill has alpha 0, so the layer itself draws nothing visible. The centre includes the visible
// origin, which need not be zero.
bool UpgradePanel::initPanel(const Layout& l) {
  if (!initWithColor(engine::Color4B(255, 0, 0, 0))) return false;
  layout = l;
  auto* director = engine::Director::getInstance();
  visibleSize = director->getVisibleSize();
  visibleOrigin = director->getVisibleOrigin();
  centre = engine::Vec2(visibleOrigin.x + visibleSize.width * 0.5f,
                        visibleOrigin.y + visibleSize.height * 0.5f);
  return true;
}

// The flag is written through the shared pointer, so a callback that holds its own copy of the
// pointer sees the change after the panel's memory is gone.
UpgradePanel::~UpgradePanel() {
  *alive = false;
}

// The cast gives null when the panel has no parent or sits under something other than the battle
// layer, so callers must test it.
Game* UpgradePanel::getGame() const {
  return dynamic_cast<Game*>(getParent());
}

engine::ui::ScrollView* UpgradePanel::getScrollView() const {
  return dynamic_cast<engine::ui::ScrollView*>(getChildByTag(layout.scrollTag));
}

void UpgradePanel::showBacking() {
  removeChildByTag(0);
  auto* backing =
      engine::LayerColor::create(engine::Color4B(0, 0, 0, 200), kBackingWidth, kBackingHeight);
  backing->setIgnoreAnchorPointForPosition(false);
  backing->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
  // The anchor is the bottom edge, put at 200 + 326.5 = 526.5 below the centre, which leaves the
  // top 126.5 above it. Because the bottom is fixed, showHeaderBar can change the height and only
  // the top edge moves.
  backing->setPosition(centre.x, centre.y - kBackingBelowCentre - kBackingHeight * 0.5f);
  auto* bar = engine::Sprite::createWithSpriteFrameName("tab_bg.png");
  bar->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
  bar->setPosition(kBackingWidth * 0.5f, kBackingHeight);
  backing->addChild(bar, 0, kHeaderBarTag);
  // Under the translucent black: where the list is short (no relic yet) the battle's skill
  // slots beneath would show through.
  auto* ground =
      engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), kBackingWidth, kBackingHeight);
  backing->addChild(ground, -1, kGroundTag);
  addChild(backing, 0, 0);
  // The tutorial builds no header: an empty bar would hang over the rows.
  showHeaderBar(DataManager::getInstance()->getTutorialEndFlg());
}

void UpgradePanel::showHeaderBar(bool shown) {
  auto* backing = getChildByTag(0);
  auto* bar = backing ? backing->getChildByTag(kHeaderBarTag) : nullptr;
  if (!bar) return;
  bar->setVisible(shown);
  // Without the bar the backing loses exactly the bar's height: a bar 70 high would leave 653 - 70
  // = 583. The ground must get the same size, or it would stick out above the shortened backing.
  const float height = shown ? kBackingHeight : kBackingHeight - bar->getContentSize().height;
  backing->setContentSize(engine::Size(kBackingWidth, height));
  if (auto* ground = backing->getChildByTag(kGroundTag))
    ground->setContentSize(engine::Size(kBackingWidth, height));
}

void UpgradePanel::showScrollView() {
  removeChildByTag(layout.scrollTag);
  auto* scroll = upgrade_rows::createScrollView(layout.innerHeight);
  scroll->setPosition(centre.x - upgrade_rows::kViewWidth * 0.5f, visibleOrigin.y + kScrollBottom);
  addChild(scroll, 1, layout.scrollTag);
}

engine::Vec2 UpgradePanel::headerPoint(float dx) const {
  return engine::Vec2(centre.x + dx, centre.y + kHeaderAboveCentre);
}

// The menu, not the item, carries the tag, so a second call with the same tag replaces the whole
// button. The item is returned so that callers can put a cross or a label on it.
engine::MenuItem* UpgradePanel::addHeaderButton(const std::string& frame, float dx, int tag,
                                                std::function<void()> onPress) {
  removeChildByTag(tag);
  showHeaderBar(true);
  auto* normal = engine::Sprite::createWithSpriteFrameName(frame);
  // A second sprite is needed because a node can have one parent only, and the grey tint must not
  // touch the normal picture.
  auto* pressed = engine::Sprite::createWithSpriteFrameName(frame);
  pressed->setColor(engine::Color3B(128, 128, 128));
  auto* item = engine::MenuItemSprite::create(normal, pressed, [onPress](engine::Ref*) {
    if (onPress) onPress();
  });
  item->setPosition(headerPoint(dx));
  item->setTag(0);
  auto* menu = engine::Menu::create(item);
  // With the menu at zero, the item's position can be given directly in the panel's coordinates.
  menu->setPosition(engine::Vec2::ZERO);
  addChild(menu, 10, tag);
  return item;
}

void UpgradePanel::showCloseBtn(std::function<void()> onClose) {
  auto* item = addHeaderButton("tab_bg_button.png", kHeaderEdge, layout.closeTag, [onClose] {
    AudioManager::getInstance()->playSE("se/maintab.mp3");
    if (onClose) onClose();
  });
  auto* x = engine::Sprite::createWithSpriteFrameName("tab_bg_x.png");
  x->setPosition(item->getContentSize().width * 0.5f, item->getContentSize().height * 0.5f);
  item->addChild(x);
}

void UpgradePanel::showUnitBtn() {
  auto* item = addHeaderButton("tab_bg_button.png", -kHeaderEdge, layout.unitTag, [this] {
    AudioManager::getInstance()->playSE("se/btn.mp3");
    // At selector 2 this passes 3, so the tab's setUnit has to bring it back into range. It must
    // run before showUnitBtn, whose new label reads getUnit.
    setUnit(getUnit() + 1);
    showUnitBtn();
    onUnitChanged();
  });
  auto* label = TranslateManager::getInstance()->getLabel(
      DataManager::getInstance()->getUnitString(getUnit()), 26);
  label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  label->setPosition(item->getContentSize().width * 0.5f, item->getContentSize().height * 0.5f);
  item->addChild(label, 1, kUnitLabelTag);
}

void UpgradePanel::addRefreshedButton(engine::ui::Button* button) {
  refreshedButtons.emplace_back(button);
  // A button registered while refresh is off stays idle until buttonScheduleUpdate turns it on
  // with the rest.
  if (refreshOn) button->scheduleUpdate();
}

// Only the list entry goes; whether the button's update is running is left as it is.
void UpgradePanel::forgetRefreshedButton(engine::ui::Button* button) {
  refreshedButtons.erase(std::remove(refreshedButtons.begin(), refreshedButtons.end(), button),
                         refreshedButtons.end());
}

void UpgradePanel::buttonScheduleUpdate(bool on) {
  refreshOn = on;
  // Buttons replaced since they were registered are dropped here.
  refreshedButtons.erase(
      std::remove_if(refreshedButtons.begin(), refreshedButtons.end(),
                     [](const engine::RefPtr<engine::ui::Button>& b) { return !b->getParent(); }),
      refreshedButtons.end());
  for (auto& button : refreshedButtons) {
    if (on)
      button->scheduleUpdate();
    else
      button->unscheduleUpdate();
  }
}

void UpgradePanel::setVisible(bool visible) {
  engine::LayerColor::setVisible(visible);
  buttonScheduleUpdate(visible || refreshWhileHidden);
}

// On false `world` is left untouched. The scrolling has to come before the conversion, because it
// moves the node on the screen. Only direct children of the list's inner container are scrolled
// to.
bool UpgradePanel::revealForTap(engine::Node* node, engine::Vec2* world) {
  if (!node || !engine::ui::Widget::isVisibleInTree(node)) return false;
  auto* scroll = getScrollView();
  if (scroll && node->getParent() == scroll->getInnerContainer() &&
      !upgrade_rows::isRowVisible(scroll, node, 40.0f)) {
    upgrade_rows::scrollToNode(scroll, node);
  }
  const engine::Size size = node->getContentSize();
  *world = node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
  return true;
}
