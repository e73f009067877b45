/*
 * Builds a transparent layer whose touch listener claims and swallows each touch that reaches it,
 * while an action sequence counts down to the layer's removal. The layer keeps a reference to the
 * listener and unregisters it on destruction.
 */
#include "game/panels/common/lock.h"

#include "engine/action/actions.h"
#include "engine/event/event_dispatcher.h"
#include "engine/platform/director.h"

Lock* Lock::create() {
  auto* lock = new Lock();
  lock->init();
  lock->autorelease();
  return lock;
}

Lock::~Lock() {
  if (listener_)
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener_.get());
}

bool Lock::init() {
  // Alpha 0 leaves nothing of the red to see.
  initWithColor(engine::Color4B(255, 0, 0, 0));
  listener_.reset(engine::EventListenerTouchOneByOne::create());
  listener_->setSwallowTouches(true);
  listener_->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
      listener_.get(), this);
  runAction(
      engine::Sequence::create(engine::DelayTime::create(kSeconds), engine::RemoveSelf::create()));
  return true;
}
