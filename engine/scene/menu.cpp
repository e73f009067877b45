/*
 * Lays out menu items and turns one touch at a time into selecting and activating them. onEnter()
 * registers a listener whose callbacks lead to began(), moved(), ended() and cancelled(), and
 * onExit() removes it and drops any press in progress. Between those calls tracking_ marks a press
 * the menu has accepted, selected_ holds the highlighted item, and cancelledByScroll_ marks a
 * press lost to an enclosing scroll view, which is told of each phase.
 */
#include "engine/scene/menu.h"

#include "engine/event/event_dispatcher.h"
#include "engine/platform/director.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/widget.h"

namespace engine {

Menu::Menu() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  Size s = Director::getInstance()->getVisibleSize();
  setContentSize(s);
  setPosition(s.width / 2, s.height / 2);
}

// The listener's callbacks capture this, so it must not stay registered after the menu is gone.
Menu::~Menu() {
  if (listener_)
    Director::getInstance()->getEventDispatcher()->removeEventListener(listener_.get());
}

Menu* Menu::create() {
  return createWithArray({});
}

Menu* Menu::create(MenuItem* item) {
  return createWithArray({item});
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
  auto* m = new Menu();
  m->autorelease();
  // Null items are skipped, so create(nullptr) gives an empty menu.
  for (MenuItem* i : items)
    if (i) m->addChild(i);
  return m;
}

void Menu::alignItemsVertically(float padding) {
  // Starts at -padding because the loop adds one padding too many. Two items 40 high with padding
  // 5 total 85, and their centres land at 22.5 and -22.5. Hidden children take up room too.
  float total = -padding;
  for (Node* c : getChildren()) total += c->getContentSize().height * c->getScaleY() + padding;
  float y = total / 2;
  for (Node* c : getChildren()) {
    float h = c->getContentSize().height * c->getScaleY();
    c->setPosition(0, y - h / 2);
    y -= h + padding;
  }
}

void Menu::alignItemsHorizontally(float padding) {
  float total = -padding;
  for (Node* c : getChildren()) total += c->getContentSize().width * c->getScaleX() + padding;
  // Widths 100 and 50 with padding 10 total 160, so x starts at -80 and the centres land at -30
  // and 55.
  float x = -total / 2;
  for (Node* c : getChildren()) {
    float w = c->getContentSize().width * c->getScaleX();
    c->setPosition(x + w / 2, 0);
    x += w + padding;
  }
}

void Menu::onEnter() {
  Node::onEnter();
  // Keeps a second enter without an exit from registering another listener.
  if (listener_) return;
  listener_.reset(EventListenerTouchOneByOne::create());
  listener_->setSwallowTouches(true);
  listener_->onTouchBegan = [this](Touch* t, Event*) { return began(t); };
  listener_->onTouchMoved = [this](Touch* t, Event*) { moved(t); };
  listener_->onTouchEnded = [this](Touch* t, Event*) { ended(t); };
  listener_->onTouchCancelled = [this](Touch* t, Event*) { cancelled(t); };
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
      listener_.get(), this);
}

void Menu::onExit() {
  if (listener_) {
    Director::getInstance()->getEventDispatcher()->removeEventListener(listener_.get());
    listener_.reset();
  }
  // Otherwise the item would still look pressed when the menu enters again.
  if (selected_) selected_->unselected();
  selected_.reset();
  tracking_ = false;
  Node::onExit();
}

MenuItem* Menu::itemAt(const Vec2& worldPoint) const {
  // The last drawn item is on top.
  const auto& kids = getChildren();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    auto* item = dynamic_cast<MenuItem*>(*it);
    if (!item || !item->isVisible() || !item->isEnabled()) continue;
    // Testing in the item's own space takes its scale and rotation into account.
    Vec2 p = item->convertToNodeSpace(worldPoint);
    const Size& s = item->getContentSize();
    if (Rect(0, 0, s.width, s.height).containsPoint(p)) return item;
  }
  return nullptr;
}

bool Menu::began(Touch* touch) {
  // A second finger is refused while one press is being tracked.
  if (tracking_ || !enabled_ || !ui::Widget::isVisibleInTree(this)) return false;
  // Items clipped away by a scroll view cannot be pressed.
  ui::ScrollView* sv = ui::Widget::enclosingScrollView(this);
  if (sv && !sv->isInView(touch->getLocation())) return false;
  MenuItem* item = itemAt(touch->getLocation());
  if (!item) return false;
  tracking_ = true;
  cancelledByScroll_ = false;
  selected_.reset(item);
  item->selected();
  if (sv) sv->interceptTouchEvent(ui::Widget::TouchEventType::BEGAN, this, touch);
  return true;
}

void Menu::moved(Touch* touch) {
  if (!tracking_) return;
  if (ui::ScrollView* sv = ui::Widget::enclosingScrollView(this)) {
    sv->interceptTouchEvent(ui::Widget::TouchEventType::MOVED, this, touch);
    // tracking_ stays true, so the scroll view still gets the rest of the drag and its end.
    if (sv->isScrolling()) {
      // The finger drags the view: this press is over.
      if (selected_) selected_->unselected();
      selected_.reset();
      cancelledByScroll_ = true;
    }
  }
  if (cancelledByScroll_) return;
  MenuItem* item = itemAt(touch->getLocation());
  // Off all items, item is null and nothing stays selected; sliding back selects again.
  if (item == selected_.get()) return;
  if (selected_) selected_->unselected();
  selected_.reset(item);
  if (item) item->selected();
}

void Menu::ended(Touch* touch) {
  if (!tracking_) return;
  // The item's callback may remove this menu, so it is kept alive until the method returns.
  RefPtr<Menu> hold(this);
  tracking_ = false;
  if (ui::ScrollView* sv = ui::Widget::enclosingScrollView(this))
    sv->interceptTouchEvent(ui::Widget::TouchEventType::ENDED, this, touch);
  // selected_ is emptied before activate() runs, so a callback that makes the menu exit finds no
  // press left to undo.
  RefPtr<MenuItem> item = selected_;
  selected_.reset();
  if (!item) return;
  item->unselected();
  // Released on the item it was pressed on (or moved back to): it fires.
  if (!cancelledByScroll_ && itemAt(touch->getLocation()) == item.get()) item->activate();
}

// Ends the press like ended(), but never activates the item.
void Menu::cancelled(Touch* touch) {
  if (!tracking_) return;
  tracking_ = false;
  if (ui::ScrollView* sv = ui::Widget::enclosingScrollView(this))
    sv->interceptTouchEvent(ui::Widget::TouchEventType::CANCELED, this, touch);
  if (selected_) selected_->unselected();
  selected_.reset();
}

}  // namespace engine
