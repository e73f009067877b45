/*
 * Scrolls one inner container that holds the view's children, and draws a bar over it. The
 * container's y runs from minY(), where the top of the content shows, up to maxY(), where the
 * bottom shows. Touches come from the view's own handlers or from child widgets through
 * interceptTouchEvent(), and both feed handlePress(), handleMove() and handleRelease(). These
 * leave a velocity that update() spends frame by frame before springing the container back into
 * range. Drags, throws and the wheel move it through moveBy(); jumps and timed scrolls set its
 * position directly.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/director.h"
#include "engine/render/renderer.h"
#include "engine/scene/sprite.h"

namespace engine::ui {

ScrollView::ScrollView() {
  setAnchorPoint(Vec2(0, 0));
  inner_ = Node::create();
  inner_->setAnchorPoint(Vec2(0, 0));
  // The qualified call is needed because this class's own addChild forwards to inner_, which would
  // add the container to itself.
  Node::addChild(inner_, 0);
}

ScrollView* ScrollView::create() {
  auto* s = new ScrollView();
  s->autorelease();
  return s;
}

void ScrollView::setContentSize(const Size& size) {
  // Measured before the resize, because topGap() depends on the current view height.
  const float gap = topGap();
  Widget::setContentSize(size);
  resizeInner(inner_->getContentSize(), gap);
}

void ScrollView::setInnerContainerSize(const Size& size) {
  resizeInner(size, topGap());
}

float ScrollView::topGap() const {
  return getContentSize().height - (inner_->getPositionY() + inner_->getContentSize().height);
}

void ScrollView::resizeInner(const Size& size, float gap) {
  // What was at the top of the view stays there.
  const Size& view = getContentSize();
  // The container is never smaller than the view, which keeps minX() and minY() at or below 0 and
  // so makes them valid lower bounds for the clamps.
  Size s(std::max(size.width, view.width), std::max(size.height, view.height));
  inner_->setContentSize(s);
  // This is topGap() solved for y. With a view 300 high and no gap, a container of 500 sits at
  // -200; grown to 800 it sits at -500, and its top edge has not moved.
  inner_->setPositionY(view.height - gap - s.height);
  // A negative time asks for an immediate snap into range, without the spring or its events.
  clampOrSpring(-1);
}

const Size& ScrollView::getInnerContainerSize() const {
  return inner_->getContentSize();
}
Vec2 ScrollView::getInnerContainerPosition() const {
  return inner_->getPosition();
}

void ScrollView::setInnerContainerPosition(const Vec2& p) {
  // The position is taken as given, without clamping; one out of range is pulled back later by
  // update().
  inner_->setPosition(p);
  send(EventType::CONTAINER_MOVED);
}

float ScrollView::minY() const {
  // A view of 300 over a container of 800 gives -500.
  return getContentSize().height - inner_->getContentSize().height;
}
float ScrollView::maxY() const {
  return 0;
}
float ScrollView::minX() const {
  return getContentSize().width - inner_->getContentSize().width;
}
float ScrollView::maxX() const {
  return 0;
}

void ScrollView::jumpToTop() {
  // A running scroll or throw must stop here, or the next update() would carry the container away
  // from the jump target.
  autoScrolling_ = false;
  velocity_ = Vec2();
  setInnerContainerPosition(Vec2(inner_->getPositionX(), minY()));
}

void ScrollView::jumpToBottom() {
  autoScrolling_ = false;
  velocity_ = Vec2();
  setInnerContainerPosition(Vec2(inner_->getPositionX(), maxY()));
}

void ScrollView::jumpToPercentVertical(float percent) {
  float t = std::clamp(percent, 0.0f, 100.0f) / 100.0f;
  autoScrolling_ = false;
  velocity_ = Vec2();
  // 0 is the top and 100 the bottom: with minY() at -500, 25 percent gives -375.
  setInnerContainerPosition(Vec2(inner_->getPositionX(), minY() + (maxY() - minY()) * t));
}

void ScrollView::scrollToTop(float seconds, bool attenuated) {
  autoStart_ = inner_->getPosition();
  autoTarget_ = Vec2(autoStart_.x, minY());
  // The floor keeps update() from dividing by zero when asked for a scroll of 0 seconds.
  autoTime_ = std::max(seconds, 1e-3f);
  autoElapsed_ = 0;
  autoAttenuated_ = attenuated;
  autoScrolling_ = true;
  velocity_ = Vec2();
}

void ScrollView::scrollToBottom(float seconds, bool attenuated) {
  // Reuses the whole setup and then swaps the target; nothing moves until the next update().
  scrollToTop(seconds, attenuated);
  autoTarget_ = Vec2(autoStart_.x, maxY());
}

Rect ScrollView::getViewRectInWorld() const {
  const Size& s = getContentSize();
  return getNodeToWorldTransform().apply(Rect(0, 0, s.width, s.height));
}

bool ScrollView::isInView(const Vec2& worldPoint) const {
  return getViewRectInWorld().containsPoint(worldPoint);
}

void ScrollView::addChild(Node* child, int localZOrder) {
  inner_->addChild(child, localZOrder);
}

Node* ScrollView::getChildByTag(int tag) const {
  return inner_->getChildByTag(tag);
}

Node* ScrollView::getChildByName(const std::string& name) const {
  return inner_->getChildByName(name);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
  // Only children of the container can be removed, so the container itself is refused.
  if (child && child->getParent() == inner_) inner_->removeChild(child, cleanup);
}

void ScrollView::removeAllChildren(bool cleanup) {
  inner_->removeAllChildren(cleanup);
}

void ScrollView::onEnter() {
  Widget::onEnter();
  // Throws, spring-back and timed scrolls all advance in update().
  scheduleUpdate();
}

void ScrollView::send(EventType type) {
  if (!eventCallback_) return;
  // Keeps the view alive while the callback runs, even if the callback drops the last other
  // reference.
  RefPtr<ScrollView> hold(this);
  eventCallback_(this, type);
}

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
  if (!enabled_ || !touchEnabled_ || !isVisibleInTree(this) || !isInView(touch->getLocation()))
    return false;
  // A view inside a view: the inner one scrolls, the outer one is not told.
  pressSource_ = this;
  handlePress(touch);
  return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
  // While a child widget owns the press, pressSource_ is that child and the view's own touch
  // events are ignored, so one finger is not counted twice.
  if (pressSource_ == this) handleMove(touch);
}

void ScrollView::onTouchEnded(Touch*, Event*) {
  if (pressSource_ == this) handleRelease();
}

void ScrollView::onTouchCancelled(Touch*, Event*) {
  if (pressSource_ == this) handleRelease();
}

bool ScrollView::onScroll(const Vec2& worldPoint, const Vec2& amount) {
  if (!enabled_ || !touchEnabled_ || !isVisibleInTree(this) || !isInView(worldPoint)) return false;
  // The point must also lie inside every enclosing scroll view, so a part of this view hidden by
  // an outer one does not react.
  for (const Node* n = this; (n = enclosingScrollView(n));)
    if (!static_cast<const ScrollView*>(n)->isInView(worldPoint)) return false;
  if (pressed_) return true;  // a finger holds the view
  autoScrolling_ = false;
  velocity_ = Vec2();
  // Wheel away from the user shows what is above (the top of a list; the start of a row).
  Vec2 d(-amount.x * kWheelStep, -amount.y * kWheelStep);
  // A row scrolls with either wheel axis: an amount of (0, 1) moves the container right by
  // kWheelStep, towards its start.
  if (direction_ == Direction::HORIZONTAL) d = Vec2((amount.y - amount.x) * kWheelStep, 0);
  const Vec2 before = inner_->getPosition();
  Vec2 p = before + d;
  // Clamping before moveBy() keeps the wheel from pulling past an end even when bouncing is on.
  // The inner std::min guards std::clamp's rule that the lower bound must not exceed the upper.
  p.y = std::clamp(p.y, std::min(minY(), maxY()), maxY());
  p.x = std::clamp(p.x, std::min(minX(), maxX()), maxX());
  moveBy(p - before, false);
  return true;
}

void ScrollView::interceptTouchEvent(TouchEventType type, Node* sender, Touch* touch) {
  if (!enabled_ || !touchEnabled_) return;
  switch (type) {
    case TouchEventType::BEGAN:
      pressSource_ = sender;
      handlePress(touch);
      break;
    case TouchEventType::MOVED:
      if (pressSource_ != sender) return;
      // Past the threshold the press turns from a click into a drag, so the child's touch is
      // cancelled before handleMove() announces the scroll.
      if (!dragging_ && touch->getLocation().distance(pressStart_) > kDragThreshold) {
        if (auto* w = dynamic_cast<Widget*>(sender)) w->cancelTouch();
      }
      handleMove(touch);
      if (dragging_)
        if (auto* w = dynamic_cast<Widget*>(sender)) w->cancelTouch();
      break;
    case TouchEventType::ENDED:
    case TouchEventType::CANCELED:
      if (pressSource_ != sender) return;
      handleRelease();
      break;
  }
}

void ScrollView::handlePress(Touch* touch) {
  pressed_ = true;
  dragging_ = false;
  // Touching a moving view catches it: both the timed scroll and the throw end.
  autoScrolling_ = false;
  velocity_ = Vec2();
  pressStart_ = touch->getLocation();
  lastMoveTime_ = Director::getInstance()->getGameTime();
}

void ScrollView::handleMove(Touch* touch) {
  if (!pressed_) return;
  if (!dragging_) {
    // Movement up to the threshold is dropped, not saved up. The first drag step covers only the
    // latest finger move, so the container does not jump by the distance already travelled.
    if (touch->getLocation().distance(pressStart_) <= kDragThreshold) return;
    dragging_ = true;
    send(EventType::SCROLLING_BEGAN);
  }
  // The finger moves in world units; the container in ours.
  Vec2 a = convertToNodeSpace(touch->getPreviousLocation());
  Vec2 b = convertToNodeSpace(touch->getLocation());
  Vec2 delta = b - a;
  moveBy(delta, true);
  const double now = Director::getInstance()->getGameTime();
  // The floor of 1/120 s avoids a division by zero when several moves arrive at the same game
  // time.
  const float dt = static_cast<float>(std::max(1.0 / 120.0, now - lastMoveTime_));
  lastMoveTime_ = now;
  // Smoothed finger speed for the throw.
  Vec2 v = delta / dt;
  // Recent movement dominates: 10 units in 1/60 s is 600 per second, stored as 420 from rest, and
  // a second equal move raises it to 546.
  velocity_ = velocity_ * 0.3f + v * 0.7f;
}

void ScrollView::handleRelease() {
  if (!pressed_) return;
  pressed_ = false;
  pressSource_ = nullptr;
  // A press that never became a drag sends no end event, since it sent no begin event either.
  if (!dragging_) return;
  dragging_ = false;
  // A finger that stopped before lifting throws nothing.
  if (Director::getInstance()->getGameTime() - lastMoveTime_ > 0.1) velocity_ = Vec2();
  if (!inertia_) velocity_ = Vec2();
  send(EventType::SCROLLING_ENDED);
}

void ScrollView::moveBy(const Vec2& delta, bool fromFinger) {
  Vec2 d = delta;
  if (direction_ == Direction::VERTICAL || direction_ == Direction::NONE) d.x = 0;
  if (direction_ == Direction::HORIZONTAL || direction_ == Direction::NONE) d.y = 0;
  Vec2 p = inner_->getPosition() + d;
  if (bounce_) {
    // Past an end the container follows the finger at half speed, and at most a third of the
    // view.
    const float limitY = getContentSize().height / 3, limitX = getContentSize().width / 3;
    if (fromFinger) {
      // Only outward movement is halved; coming back follows at full speed. With maxY() at 0, a
      // container at 20 dragged up by 10 lands on 25.
      if (p.y > maxY() && d.y > 0) p.y = inner_->getPositionY() + d.y * 0.5f;
      if (p.y < minY() && d.y < 0) p.y = inner_->getPositionY() + d.y * 0.5f;
    }
    p.y = std::clamp(p.y, minY() - limitY, maxY() + limitY);
    p.x = std::clamp(p.x, minX() - limitX, maxX() + limitX);
  } else {
    p.y = std::clamp(p.y, minY(), maxY());
    p.x = std::clamp(p.x, minX(), maxX());
  }
  // A move that the direction or the limits cancel out sends no events.
  if (p == inner_->getPosition()) return;
  // The ends are checked before the move so that reaching one is reported on arrival, not again on
  // each step beyond it.
  const bool wasTop = inner_->getPositionY() <= minY(),
             wasBottom = inner_->getPositionY() >= maxY();
  inner_->setPosition(p);
  send(EventType::SCROLLING);
  send(EventType::CONTAINER_MOVED);
  if (!wasTop && p.y <= minY()) send(EventType::SCROLL_TO_TOP);
  if (!wasBottom && p.y >= maxY()) send(EventType::SCROLL_TO_BOTTOM);
}

void ScrollView::clampOrSpring(float dt) {
  Vec2 p = inner_->getPosition();
  Vec2 target(std::clamp(p.x, minX(), maxX()), std::clamp(p.y, minY(), maxY()));
  if (p == target) return;
  if (dt < 0 || !bounce_) {
    inner_->setPosition(target);
    return;
  }
  // Spring back: close most of the gap in about a fifth of a second.
  const float k = 1.0f - std::pow(0.001f, dt / 0.2f);
  // The decay depends on elapsed time, not on the number of frames. At 1/60 s k is about 0.44, so
  // a gap of 100 shrinks to about 56 in one frame.
  Vec2 next = p + (target - p) * k;
  // The decay alone would only approach the target, and the bounce events below wait for an exact
  // match in y.
  if (next.distance(target) < 0.5f) next = target;
  if (p.y > maxY() && next.y == target.y) send(EventType::BOUNCE_BOTTOM);
  if (p.y < minY() && next.y == target.y) send(EventType::BOUNCE_TOP);
  inner_->setPosition(next);
  send(EventType::CONTAINER_MOVED);
}

void ScrollView::update(float dt) {
  // A timed scroll has the frame to itself: the return below skips the throw and the spring.
  if (autoScrolling_) {
    autoElapsed_ += dt;
    float t = std::min(1.0f, autoElapsed_ / autoTime_);
    // Cubic ease-out, fast at first: half of the time covers 0.875 of the way.
    if (autoAttenuated_) t = 1 - (1 - t) * (1 - t) * (1 - t);
    Vec2 p = autoStart_ + (autoTarget_ - autoStart_) * t;
    inner_->setPosition(p);
    send(EventType::SCROLLING);
    send(EventType::CONTAINER_MOVED);
    if (autoElapsed_ >= autoTime_) {
      // Cleared before the event, so a callback that starts another scroll is not overridden.
      autoScrolling_ = false;
      send(EventType::AUTOSCROLL_ENDED);
    }
    return;
  }
  if (dragging_) return;
  if (velocity_.lengthSquared() > 1.0f) {
    moveBy(velocity_ * dt, false);
    // Friction: the throw loses most of its speed in about a second.
    velocity_ *= std::pow(0.05f, dt);
    const float y = inner_->getPositionY();
    // Without bounce, a throw that reaches an end loses its vertical speed at once.
    if (!bounce_ && (y <= minY() || y >= maxY())) velocity_.y = 0;
    // Beyond an end this extra friction applies on top of the usual one; at 1/60 s it keeps about
    // 86% of the speed per frame, so the spring soon takes over.
    if (bounce_ && (y < minY() || y > maxY())) velocity_ *= std::pow(0.0001f, dt);
    if (velocity_.lengthSquared() <= 1.0f) velocity_ = Vec2();
  }
  // A finger resting on the view holds off the spring until it lifts.
  if (!pressed_) clampOrSpring(dt);
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentTransform,
                       uint8_t parentOpacity, const Color3B& parentColor) {
  if (!isVisible()) return;
  const AffineTransform world = parentTransform * getNodeToParentTransform();
  const Size& s = getContentSize();
  if (clipping_) {
    Rect r = world.apply(Rect(0, 0, s.width, s.height));
    renderer.pushClip({r.getMinX(), r.getMinY(), r.size.width, r.size.height});
  }
  // This gets the parent's transform, not world, which serves only the clip and the bar. The bar
  // is drawn after it and so lies over the children.
  Widget::visit(renderer, parentTransform, parentOpacity, parentColor);
  // The bar: its length is the visible share of the container, its place the scroll position.
  const Size& in = inner_->getContentSize();
  if (barEnabled_ && in.height > s.height + 0.5f && direction_ != Direction::HORIZONTAL) {
    const float track = std::max(0.0f, s.height - 2 * barCorner_.y);
    // A track of 300 in a view of 300 over a container of 600 gives a bar of 150. The minimum of
    // barWidth_ keeps it visible for very long content.
    const float len = std::max(barWidth_, track * s.height / in.height);
    const float range = maxY() - minY();
    const float t =
        range > 0 ? std::clamp((inner_->getPositionY() - minY()) / range, 0.0f, 1.0f) : 0.0f;
    // t = 0 at the top.
    const float top = s.height - barCorner_.y - t * (track - len);
    Rect bar(s.width - barCorner_.x - barWidth_, top - len, barWidth_, len);
    RenderVertex c;
    c.r = barColor_.r;
    c.g = barColor_.g;
    c.b = barColor_.b;
    c.a = static_cast<uint8_t>(barOpacity_ * getOpacity() / 255);
    draw::solidRect(renderer, world, bar, c);
  }
  // Matches the push above; the early return for a hidden view comes before that push, so the clip
  // stack stays balanced.
  if (clipping_) renderer.popClip();
}

}  // namespace engine::ui
