/*
 * Carries out actions that do all their work in one update() call and ignore the progress passed
 * in. Each acts on target_ and does nothing without one. A callback or a removal can stop or free
 * the running action during the call, so those methods touch no members afterwards. The others set
 * one property of the node.
 */
#include "engine/action/instant_actions.h"

#include "engine/scene/node.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> fn) {
  return autoreleased(new CallFunc(std::move(fn)));
}
CallFunc* CallFunc::clone() const {
  return create(fn_);
}
void CallFunc::update(float) {
  if (!target_ || !fn_) return;
  // Keeps the node alive until the callback returns, even if the callback removes it from the
  // scene.
  RefPtr<Node> hold(target_);
  // A copy: the call may stop and free this action.
  std::function<void()> fn = fn_;
  fn();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
  return autoreleased(new CallFuncN(std::move(fn)));
}
CallFuncN* CallFuncN::clone() const {
  return create(fn_);
}
void CallFuncN::update(float) {
  if (!target_ || !fn_) return;
  RefPtr<Node> hold(target_);
  std::function<void(Node*)> fn = fn_;
  // Passes the held pointer, which stays valid even if the callback stops this action.
  fn(hold.get());
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
  return autoreleased(new RemoveSelf(cleanup));
}
RemoveSelf* RemoveSelf::clone() const {
  return create(cleanup_);
}
void RemoveSelf::update(float) {
  // Nothing that uses this object may follow the call, since the removal can stop and release it.
  if (target_) target_->removeFromParent(cleanup_);
}

Show* Show::create() {
  return autoreleased(new Show());
}
ActionInstant* Show::reverse() const {
  return Hide::create();
}
void Show::update(float) {
  if (target_) target_->setVisible(true);
}

Hide* Hide::create() {
  return autoreleased(new Hide());
}
ActionInstant* Hide::reverse() const {
  return Show::create();
}
void Hide::update(float) {
  if (target_) target_->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() {
  return autoreleased(new ToggleVisibility());
}
void ToggleVisibility::update(float) {
  // Reads the state at this moment, so two toggles in a row cancel out.
  if (target_) target_->setVisible(!target_->isVisible());
}

FlipX* FlipX::create(bool flipped) {
  return autoreleased(new FlipX(flipped));
}
void FlipX::update(float) {
  if (target_) target_->setFlippedX(flipped_);
}

FlipY* FlipY::create(bool flipped) {
  return autoreleased(new FlipY(flipped));
}
void FlipY::update(float) {
  if (target_) target_->setFlippedY(flipped_);
}

Place* Place::create(const Vec2& position) {
  return autoreleased(new Place(position));
}
void Place::update(float) {
  if (target_) target_->setPosition(position_);
}

}  // namespace engine
