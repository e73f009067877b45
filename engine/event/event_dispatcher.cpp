#include "engine/event/event_dispatcher.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/scene/node.h"

namespace engine {

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
  removeAllEventListeners();
}

// An unbound listener needs only to be registered and enabled; a bound one also needs its node
// running and not paused. A detached listener fails here, which is what skips it in a copy being
// walked.
bool EventDispatcher::isLive(const EventListener* l) {
  if (!l->registered_ || !l->enabled_) return false;
  return !l->node_ || (l->node_->isRunning() && !l->node_->isPaused());
}

bool EventDispatcher::add(EventListener* listener) {
  if (!listener) return false;
  if (listener->registered_) {
    logWarning("event listener added twice; add a clone() instead");
    return false;
  }
  listener->registered_ = true;
  listener->order_ = nextOrder_++;
  switch (listener->getType()) {
    case EventListener::Type::Custom: {
      auto* c = static_cast<EventListenerCustom*>(listener);
      custom_[c->getEventName()].emplace_back(c);
      break;
    }
    case EventListener::Type::TouchOneByOne:
      touch_.emplace_back(static_cast<EventListenerTouchOneByOne*>(listener));
      forgetServingOrder();
      break;
    case EventListener::Type::Keyboard:
      keyboard_.emplace_back(static_cast<EventListenerKeyboard*>(listener));
      break;
  }
  return true;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
  // This test comes before the count below is raised: add() refusing afterwards would leave the
  // node counting a listener it does not have.
  if (!listener || !node || listener->registered_) {
    if (listener && listener->registered_) logWarning("event listener added twice");
    return;
  }
  listener->node_ = node;
  // Only the step from 0 to 1 is reported to the tree, and detach() reports the step back to 0, so
  // a node counts once however many listeners it has.
  if (++node->boundListenerCount_ == 1) node->addListenerNodesInTree(1);
  add(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener,
                                                        int fixedPriority) {
  if (!listener) return;
  if (listener->registered_) {
    logWarning("event listener added twice");
    return;
  }
  listener->node_ = nullptr;
  listener->fixedPriority_ = fixedPriority;
  add(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(
    const std::string& name, std::function<void(EventCustom*)> callback) {
  EventListenerCustom* l = EventListenerCustom::create(name, std::move(callback));
  addEventListenerWithFixedPriority(l, 1);
  return l;
}

// Undoes the registration but leaves the listener in its list; the caller erases it. It writes to
// the node's count, so the node must still exist.
void EventDispatcher::detach(EventListener* l) {
  l->registered_ = false;
  if (l->node_) {
    if (--l->node_->boundListenerCount_ == 0) l->node_->addListenerNodesInTree(-1);
    l->node_ = nullptr;
  }
  if (l->getType() == EventListener::Type::TouchOneByOne) {
    // Without this, a listener added again later would still hold the touches it claimed before.
    static_cast<EventListenerTouchOneByOne*>(l)->claimed_.clear();
    forgetServingOrder();
  }
}

// Lookups compare pointers only: a handle may name a listener that is gone already.
void EventDispatcher::removeEventListener(EventListener* listener) {
  if (!listener) return;
  auto dropFrom = [&](auto& vec) {
    for (auto it = vec.begin(); it != vec.end(); ++it) {
      if (it->get() == listener) {
        // Keeps the listener alive past the erase, so if this is the last reference its destructor
        // runs when the list is whole again.
        RefPtr<EventListener> hold(it->get());
        detach(hold.get());
        vec.erase(it);
        return true;
      }
    }
    return false;
  };
  if (dropFrom(touch_) || dropFrom(keyboard_)) return;
  for (auto it = custom_.begin(); it != custom_.end(); ++it) {
    if (dropFrom(it->second)) {
      if (it->second.empty()) custom_.erase(it);
      return;
    }
  }
}

void EventDispatcher::removeCustomEventListeners(const std::string& name) {
  auto it = custom_.find(name);
  if (it == custom_.end()) return;
  // Taking the list out of the map first keeps the listeners alive for detach() after the entry is
  // gone.
  std::vector<RefPtr<EventListenerCustom>> gone = std::move(it->second);
  custom_.erase(it);
  for (auto& l : gone) detach(l.get());
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
  if (!node || node->boundListenerCount_ <= 0) return;
  auto dropFrom = [&](auto& vec) {
    // Compacts in place and keeps registration order: from A, B, C with B bound to the node, C
    // moves into B's slot and the last slot is cut off.
    auto keep = vec.begin();
    for (auto it = vec.begin(); it != vec.end(); ++it) {
      if ((*it)->node_ == node) {
        detach(it->get());
      } else {
        if (keep != it) *keep = std::move(*it);
        ++keep;
      }
    }
    vec.erase(keep, vec.end());
  };
  dropFrom(touch_);
  dropFrom(keyboard_);
  for (auto it = custom_.begin(); it != custom_.end();) {
    dropFrom(it->second);
    it = it->second.empty() ? custom_.erase(it) : std::next(it);
  }
}

void EventDispatcher::removeAllEventListeners() {
  for (auto& l : touch_) detach(l.get());
  for (auto& l : keyboard_) detach(l.get());
  for (auto& [name, vec] : custom_)
    for (auto& l : vec) detach(l.get());
  touch_.clear();
  keyboard_.clear();
  custom_.clear();
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, void* userData) {
  EventCustom event(name, userData);
  dispatchEvent(&event);
}

void EventDispatcher::dispatchEvent(EventCustom* event) {
  if (!event) return;
  auto it = custom_.find(event->getEventName());
  if (it == custom_.end()) return;
  // A copy: listeners may add and remove listeners while we walk.
  std::vector<RefPtr<EventListenerCustom>> listeners = it->second;
  for (auto& l : listeners) {
    if (event->isStopped()) break;
    if (!isLive(l.get()) || !l->onEvent) continue;
    // The callback may remove the node; this keeps it alive until the call returns.
    RefPtr<Node> holdNode(l->node_);
    event->setCurrentTarget(l->node_);
    l->onEvent(event);
  }
  // The caller owns the event and may keep it, so it must not go on pointing at a node that may be
  // deleted.
  event->setCurrentTarget(nullptr);
}

namespace {
// A listener node and its place in drawing order (-1 until the walk finds it), sorted by node.
using DrawOrder = std::vector<std::pair<const Node*, int>>;

DrawOrder::iterator findInOrder(DrawOrder& order, const Node* node) {
  auto it = std::lower_bound(order.begin(), order.end(), node,
                             [](const auto& entry, const Node* n) { return entry.first < n; });
  return it != order.end() && it->first == node ? it : order.end();
}

// Numbers, in drawing order (children with z < 0, the node, the rest), the nodes of `order` that
// are under `node`. Subtrees without bound listeners hold nothing to number and are skipped;
// the numbers only rank the listeners' nodes among themselves.
void numberInDrawOrder(Node* node, DrawOrder& order, int& next) {
  // The first loop stops at the first child with z of 0 or more, so the children must be sorted.
  // If all have listeners, children A (z -1) and B (z 0) give A number 0, the node 1 and B 2.
  node->sortAllChildren();
  const auto& kids = node->getChildren();
  std::size_t i = 0;
  for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i)
    if (kids[i]->hasBoundListenersInTree()) numberInDrawOrder(kids[i], order, next);
  if (node->getBoundListenerCount() > 0)
    if (auto it = findInOrder(order, node); it != order.end()) it->second = next;
  ++next;
  for (; i < kids.size(); ++i)
    if (kids[i]->hasBoundListenersInTree()) numberInDrawOrder(kids[i], order, next);
}
}  // namespace

void EventDispatcher::forgetServingOrder() {
  servingKnown_ = false;
  // The cached list holds references, so clearing it also lets go of removed listeners.
  serving_.clear();
}

std::vector<RefPtr<EventListenerTouchOneByOne>> EventDispatcher::touchListenersInServingOrder() {
  // Every touch sorts the children of the whole scene, as drawing would, so which child a tag
  // finds first does not depend on whether a frame was drawn.
  if (sceneRoot_) Node::sortWaitingChildrenUnder(sceneRoot_);
  // The order holds until listeners come or go, or their nodes change places among themselves.
  const uint64_t layout = Node::listenerLayoutVersion();
  if (servingKnown_ && servingRoot_ == sceneRoot_ && servingLayout_ == layout) return serving_;

  DrawOrder drawOrder;
  drawOrder.reserve(touch_.size());
  for (auto& l : touch_)
    if (l->node_) drawOrder.emplace_back(l->node_, -1);
  // Sorted for the binary search in findInOrder(); a node with several listeners is then kept
  // once.
  std::sort(drawOrder.begin(), drawOrder.end());
  drawOrder.erase(std::unique(drawOrder.begin(), drawOrder.end()), drawOrder.end());
  if (sceneRoot_) {
    int next = 0;
    if (sceneRoot_->hasBoundListenersInTree()) numberInDrawOrder(sceneRoot_, drawOrder, next);
  }
  struct Ranked {
    RefPtr<EventListenerTouchOneByOne> l;
    int band;
    long long rank;
  };
  std::vector<Ranked> ranked;
  ranked.reserve(touch_.size());
  for (auto& l : touch_) {
    if (l->node_) {
      auto it = findInOrder(drawOrder, l->node_);
      if (it == drawOrder.end() || it->second < 0) continue;  // not in the running scene
      // Negated so that the ascending sort puts the node drawn last first: draw numbers 3 and 7
      // become -3 and -7, and 7 is served first.
      ranked.push_back({l, 1, -static_cast<long long>(it->second)});
    } else {
      // Priority 0 goes after the nodes. Within a band lower numbers come first, giving -5, the
      // nodes, 0, 2.
      ranked.push_back({l, l->fixedPriority_ < 0 ? 0 : 2, l->fixedPriority_});
    }
  }
  std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
    if (a.band != b.band) return a.band < b.band;
    if (a.rank != b.rank) return a.rank < b.rank;
    return a.l->order_ < b.l->order_;
  });
  std::vector<RefPtr<EventListenerTouchOneByOne>> out;
  out.reserve(ranked.size());
  for (auto& r : ranked) out.push_back(std::move(r.l));
  serving_ = out;
  servingKnown_ = true;
  servingRoot_ = sceneRoot_;
  servingLayout_ = layout;
  return out;
}

void EventDispatcher::dispatchTouch(EventTouch::Code code, Touch* touch) {
  if (!touch || touch_.empty()) return;
  RefPtr<Touch> holdTouch(touch);
  const auto ranked = touchListenersInServingOrder();

  EventTouch event(code);
  const int id = touch->getId();
  if (code == EventTouch::Code::Began) {
    for (auto& r : ranked) {
      EventListenerTouchOneByOne* l = r.get();
      if (!isLive(l) || !l->onTouchBegan) continue;
      RefPtr<Node> holdNode(l->node_);
      event.setCurrentTarget(l->node_);
      bool claimed = l->onTouchBegan(touch, &event);
      // The callback may have removed its own listener; a claim recorded then would outlast the
      // clearing done in detach().
      if (claimed && l->registered_) {
        l->claimed_.push_back(id);
        // A swallowing listener ends the walk, so listeners after it never see this touch begin
        // and cannot claim it.
        if (l->swallow_) break;
      }
      if (event.isStopped()) break;
    }
    return;
  }

  for (auto& r : ranked) {
    EventListenerTouchOneByOne* l = r.get();
    auto claim = std::find(l->claimed_.begin(), l->claimed_.end(), id);
    if (claim == l->claimed_.end()) continue;
    // Dropped before the liveness test, so a paused listener does not keep a claim on a finished
    // touch.
    if (code != EventTouch::Code::Moved) l->claimed_.erase(claim);
    if (!isLive(l)) continue;
    RefPtr<Node> holdNode(l->node_);
    event.setCurrentTarget(l->node_);
    switch (code) {
      case EventTouch::Code::Moved:
        if (l->onTouchMoved) l->onTouchMoved(touch, &event);
        break;
      case EventTouch::Code::Ended:
        if (l->onTouchEnded) l->onTouchEnded(touch, &event);
        break;
      case EventTouch::Code::Cancelled:
        if (l->onTouchCancelled) l->onTouchCancelled(touch, &event);
        break;
      case EventTouch::Code::Began:
        break;
    }
    if (event.isStopped()) break;
  }
}

void EventDispatcher::dispatchScroll(const Vec2& worldPoint, const Vec2& amount) {
  if (touch_.empty()) return;
  // The order is a copy made for this call. No claim is recorded, so each scroll is offered afresh
  // from the top.
  for (auto& l : touchListenersInServingOrder()) {
    if (!isLive(l.get()) || !l->onScroll) continue;
    RefPtr<Node> holdNode(l->node_);
    if (l->onScroll(worldPoint, amount)) break;
  }
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed, bool repeat) {
  std::vector<RefPtr<EventListenerKeyboard>> listeners = keyboard_;
  EventKeyboard event(key, pressed, repeat);
  for (auto& l : listeners) {
    if (event.isStopped()) break;
    if (!isLive(l.get())) continue;
    auto& fn = pressed ? l->onKeyPressed : l->onKeyReleased;
    if (!fn) continue;
    RefPtr<Node> holdNode(l->node_);
    event.setCurrentTarget(l->node_);
    fn(key, &event);
  }
}

std::size_t EventDispatcher::getListenerCount() const {
  std::size_t n = touch_.size() + keyboard_.size();
  for (const auto& [name, vec] : custom_) n += vec.size();
  return n;
}

// Looks at registration alone, so a listener that is disabled or whose node is paused still gives
// true.
bool EventDispatcher::hasCustomListeners(const std::string& name) const {
  auto it = custom_.find(name);
  return it != custom_.end() && !it->second.empty();
}

}  // namespace engine
