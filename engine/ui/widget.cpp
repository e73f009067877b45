/*
 * Turns touches on a node into highlight changes, touch callbacks and clicks. The listener exists
 * from onEnter to onExit and forwards to the virtual onTouch methods. Once a press is accepted,
 * each phase goes first to the enclosing scroll view, if propagation is on, and then to the owner
 * through fire. The scroll view can answer by calling cancelTouch, after which pressCancelled_
 * keeps the rest of that press from highlighting or clicking.
 */
#include "engine/ui/widget.h"

#include "engine/event/event_dispatcher.h"
#include "engine/platform/director.h"
#include "engine/ui/scroll_view.h"

namespace engine::ui {

Widget::Widget() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
}

Widget::~Widget() {
  if (listener_)
    Director::getInstance()->getEventDispatcher()->removeEventListener(listener_.get());
}

void Widget::setEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled) setHighlighted(false);
}

void Widget::setSwallowTouches(bool swallow) {
  swallow_ = swallow;
  if (listener_) listener_->setSwallowTouches(swallow);
}

bool Widget::isVisibleInTree(const Node* node) {
  for (const Node* n = node; n; n = n->getParent())
    if (!n->isVisible()) return false;
  return true;
}

ScrollView* Widget::enclosingScrollView(const Node* node) {
  // Starts at the parent, so a scroll view never counts as enclosing itself and the loop in
  // hitTest moves outward until it gets null.
  for (Node* n = node ? node->getParent() : nullptr; n; n = n->getParent())
    if (auto* sv = dynamic_cast<ScrollView*>(n)) return sv;
  return nullptr;
}

bool Widget::hitTest(const Vec2& worldPoint) const {
  Vec2 p = convertToNodeSpace(worldPoint);
  const Size& s = getContentSize();
  if (!Rect(0, 0, s.width, s.height).containsPoint(p)) return false;
  for (const Node* n = this; (n = enclosingScrollView(n));) {
    if (!static_cast<const ScrollView*>(n)->isInView(worldPoint)) return false;
  }
  return true;
}

void Widget::onEnter() {
  Node::onEnter();
  if (listener_) return;
  listener_.reset(EventListenerTouchOneByOne::create());
  listener_->setSwallowTouches(swallow_);
  // These lambdas hold a raw this, so the listener must be removed before the widget goes: onExit
  // does it, and the destructor does it if one is still registered.
  listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
  listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
  listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
  listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
  listener_->onScroll = [this](const Vec2& p, const Vec2& amount) { return onScroll(p, amount); };
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
      listener_.get(), this);
}

void Widget::onExit() {
  if (listener_) {
    Director::getInstance()->getEventDispatcher()->removeEventListener(listener_.get());
    listener_.reset();
  }
  // With the listener gone, no release will arrive to clear the highlight.
  setHighlighted(false);
  Node::onExit();
}

void Widget::fire(TouchEventType type) {
  // The callback may remove this widget; keep it alive until we are done.
  RefPtr<Widget> hold(this);
  if (touchCallback_) touchCallback_(this, type);
  if (type == TouchEventType::ENDED && clickCallback_) clickCallback_(this);
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
  if (!enabled_ || !touchEnabled_ || !isVisibleInTree(this) || !hitTest(touch->getLocation()))
    return false;
  pressCancelled_ = false;
  setHighlighted(true);
  if (propagateToScrollView_)
    if (ScrollView* sv = enclosingScrollView(this))
      sv->interceptTouchEvent(TouchEventType::BEGAN, this, touch);
  fire(TouchEventType::BEGAN);
  return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
  // The scroll view goes first: it may take over the drag and cancel this press, which the
  // pressCancelled_ check below has to see.
  if (propagateToScrollView_)
    if (ScrollView* sv = enclosingScrollView(this))
      sv->interceptTouchEvent(TouchEventType::MOVED, this, touch);
  if (pressCancelled_) return;
  setHighlighted(enabled_ && hitTest(touch->getLocation()));
  fire(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
  RefPtr<Widget> hold(this);
  if (propagateToScrollView_)
    if (ScrollView* sv = enclosingScrollView(this))
      sv->interceptTouchEvent(TouchEventType::ENDED, this, touch);
  // Worked out before the highlight is cleared, since it reads highlighted_. That flag is off if
  // the last move was outside, so a click needs the finger inside both then and at the release.
  const bool inside = !pressCancelled_ && enabled_ && highlighted_ && hitTest(touch->getLocation());
  setHighlighted(false);
  fire(inside ? TouchEventType::ENDED : TouchEventType::CANCELED);
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
  if (propagateToScrollView_)
    if (ScrollView* sv = enclosingScrollView(this))
      sv->interceptTouchEvent(TouchEventType::CANCELED, this, touch);
  setHighlighted(false);
  if (!pressCancelled_) fire(TouchEventType::CANCELED);
}

void Widget::cancelTouch() {
  if (pressCancelled_) return;
  pressCancelled_ = true;
  setHighlighted(false);
}

}  // namespace engine::ui
