/*
 * Creates and copies the event listeners: each create() hands out an autoreleased object, and each
 * clone() goes through create() and then carries handlers over. Registration, node binding,
 * priority and the enabled flag are not carried over, so a clone starts unregistered, unbound and
 * enabled.
 */
#include "engine/event/event_listener.h"

namespace engine {

EventListenerCustom* EventListenerCustom::create(const std::string& name,
                                                 std::function<void(EventCustom*)> callback) {
  auto* l = new EventListenerCustom();
  l->name_ = name;
  l->onEvent = std::move(callback);
  l->autorelease();
  return l;
}

EventListenerCustom* EventListenerCustom::clone() const {
  // Copying the std::function gives the clone its own copy of whatever the callback captured by
  // value.
  return create(name_, onEvent);
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
  auto* l = new EventListenerTouchOneByOne();
  l->autorelease();
  return l;
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() const {
  auto* l = create();
  l->onTouchBegan = onTouchBegan;
  l->onTouchMoved = onTouchMoved;
  l->onTouchEnded = onTouchEnded;
  l->onTouchCancelled = onTouchCancelled;
  l->swallow_ = swallow_;
  return l;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
  auto* l = new EventListenerKeyboard();
  l->autorelease();
  return l;
}

EventListenerKeyboard* EventListenerKeyboard::clone() const {
  auto* l = create();
  l->onKeyPressed = onKeyPressed;
  l->onKeyReleased = onKeyReleased;
  return l;
}

}  // namespace engine
