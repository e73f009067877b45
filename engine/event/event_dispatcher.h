#pragma once
// Delivers custom, touch and keyboard events to listeners, synchronously.
//
// Custom and keyboard listeners are called in registration order. Touch listeners bound to nodes
// are served topmost first (the node drawn last); unbound touch listeners with a negative fixed
// priority come before them, positive after. Adding or removing listeners during a dispatch is
// safe: removed listeners are not called again, added ones wait for the next event.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/ref.h"
#include "engine/event/event.h"
#include "engine/event/event_listener.h"
#include "engine/event/touch.h"

namespace engine {

class Node;

class EventDispatcher {
 public:
  EventDispatcher();
  ~EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  // The dispatcher keeps a reference until the listener is removed.
  void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
  void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
  // Registers an unbound custom listener; the returned pointer is the handle to remove it by.
  EventListenerCustom* addCustomEventListener(const std::string& name,
                                              std::function<void(EventCustom*)> callback);

  // All harmless for listeners that are gone already.
  void removeEventListener(EventListener* listener);
  void removeCustomEventListeners(const std::string& name);
  void removeEventListenersForTarget(Node* node);
  void removeAllEventListeners();

  void dispatchCustomEvent(const std::string& name, void* userData = nullptr);
  void dispatchEvent(EventCustom* event);

  // Touch phases for one touch; the Director calls these at the start of a frame.
  void dispatchTouch(EventTouch::Code code, Touch* touch);
  void dispatchKey(KeyCode key, bool pressed, bool repeat = false);
  // The mouse wheel: offered to the touch listeners in touch order until one takes it.
  void dispatchScroll(const Vec2& worldPoint, const Vec2& amount);

  // The root whose drawing order ranks bound touch listeners (the running scene).
  void setSceneRoot(Node* root) { sceneRoot_ = root; }

  std::size_t getListenerCount() const;
  bool hasCustomListeners(const std::string& name) const;

 private:
  bool add(EventListener* listener);
  // The touch listeners in serving order: fixed < 0, bound ones topmost first, fixed >= 0.
  std::vector<RefPtr<EventListenerTouchOneByOne>> touchListenersInServingOrder();
  static bool isLive(const EventListener* l);
  void detach(EventListener* l);
  void forgetServingOrder();

  std::unordered_map<std::string, std::vector<RefPtr<EventListenerCustom>>> custom_;
  std::vector<RefPtr<EventListenerTouchOneByOne>> touch_;
  std::vector<RefPtr<EventListenerKeyboard>> keyboard_;
  Node* sceneRoot_ = nullptr;
  uint64_t nextOrder_ = 1;
  // The last serving order, and what it was worked out for.
  std::vector<RefPtr<EventListenerTouchOneByOne>> serving_;
  bool servingKnown_ = false;
  const Node* servingRoot_ = nullptr;
  uint64_t servingLayout_ = 0;
};

}  // namespace engine
