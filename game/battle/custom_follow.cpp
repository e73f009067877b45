/*
 * Scrolls a layer sideways so that a followed node stays centred until the world's edge reaches
 * the screen's edge. Limits are computed once in init(), and step() applies them each frame.
 */
#include "game/battle/custom_follow.h"

#include <algorithm>

#include "engine/platform/director.h"

CustomFollow* CustomFollow::create(engine::Node* followed, const engine::Rect& world) {
  auto* follow = new CustomFollow();
  follow->init(followed, world);
  follow->autorelease();
  return follow;
}

void CustomFollow::init(engine::Node* followed, const engine::Rect& world) {
  followed_ = followed;
  world_ = world;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  halfWidth_ = win.width / 2;
  // For a 640-wide screen and a world from x -100 to 740, the limits are -100 and 100. A node at
  // 500 asks for 320 - 500 = -180 and gets -100. A world narrower than the screen reverses the
  // limits, so both become their midpoint.
  leftBoundary_ = win.width - (world.origin.x + world.size.width);
  rightBoundary_ = -world.origin.x;
  if (leftBoundary_ > rightBoundary_) {
    leftBoundary_ = rightBoundary_ = (leftBoundary_ + rightBoundary_) / 2;
  }
  // The vertical bounds collapse the same way; with both collapsed the world is fully on screen.
  float top = win.height - (world.origin.y + world.size.height);
  float bottom = -world.origin.y;
  if (top > bottom) top = bottom = (top + bottom) / 2;
  fullyCovered_ = leftBoundary_ == rightBoundary_ && top == bottom;
}

CustomFollow* CustomFollow::clone() const {
  return create(followed_.get(), world_);
}

float CustomFollow::layerX(float followedX) const {
  float lo = leftBoundary_;
  float hi = rightBoundary_;
  if (lo > hi) std::swap(lo, hi);
  return std::clamp(halfWidth_ - followedX, lo, hi);
}

void CustomFollow::step(float) {
  if (!target_ || !followed_ || fullyCovered_) return;
  target_->setPositionX(layerX(followed_->getPositionX()));
}

void CustomFollow::stop() {
  // Dropping the reference also makes isDone() true.
  followed_ = nullptr;
  engine::Action::stop();
}

bool CustomFollow::isDone() const {
  return !followed_ || !followed_->isRunning();
}
