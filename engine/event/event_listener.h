#pragma once
// Listeners. A listener may be bound to a node (scene-graph priority): it then pauses with the
// node, is skipped while the node is outside the running scene, and goes when the node is cleaned
// up.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/event/event.h"
#include "engine/event/touch.h"

namespace engine {

class Node;

class EventListener : public Ref {
 public:
  enum class Type { Custom, TouchOneByOne, Keyboard };

  Type getType() const { return type_; }
  void setEnabled(bool on) { enabled_ = on; }
  bool isEnabled() const { return enabled_; }
  Node* getAssociatedNode() const { return node_; }
  bool isRegistered() const { return registered_; }
  virtual EventListener* clone() const = 0;

 protected:
  explicit EventListener(Type type) : type_(type) {}

 private:
  friend class EventDispatcher;
  Type type_;
  bool enabled_ = true;
  bool registered_ = false;
  Node* node_ = nullptr;   // scene-graph priority when set
  int fixedPriority_ = 0;  // for unbound touch listeners: < 0 before the scene graph, > 0 after
  uint64_t order_ = 0;     // registration order
};

class EventListenerCustom : public EventListener {
 public:
  // Autoreleased.
  static EventListenerCustom* create(const std::string& name,
                                     std::function<void(EventCustom*)> callback);
  const std::string& getEventName() const { return name_; }
  EventListenerCustom* clone() const override;

  std::function<void(EventCustom*)> onEvent;

 private:
  EventListenerCustom() : EventListener(Type::Custom) {}
  std::string name_;
};

class EventListenerTouchOneByOne : public EventListener {
 public:
  static EventListenerTouchOneByOne* create();
  EventListenerTouchOneByOne* clone() const override;

  // Returning true claims the touch: this listener then gets its moves and its end.
  std::function<bool(Touch*, Event*)> onTouchBegan;
  std::function<void(Touch*, Event*)> onTouchMoved;
  std::function<void(Touch*, Event*)> onTouchEnded;
  std::function<void(Touch*, Event*)> onTouchCancelled;
  // The mouse wheel over `worldPoint`, `amount` in notches (y > 0 away from the user). Returning
  // true takes it: the listeners below do not see it.
  std::function<bool(const Vec2& worldPoint, const Vec2& amount)> onScroll;

  // A swallowing listener that claims a touch keeps it from the listeners below.
  void setSwallowTouches(bool on) { swallow_ = on; }
  bool isSwallowTouches() const { return swallow_; }

 private:
  friend class EventDispatcher;
  EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
  bool swallow_ = false;
  std::vector<int> claimed_;  // ids of the touches this listener claimed
};

class EventListenerKeyboard : public EventListener {
 public:
  static EventListenerKeyboard* create();
  EventListenerKeyboard* clone() const override;

  std::function<void(KeyCode, Event*)> onKeyPressed;
  std::function<void(KeyCode, Event*)> onKeyReleased;

 private:
  EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

}  // namespace engine
