#pragma once
// The base of the touchable UI widgets: a one-by-one touch listener bound to the node, hit
// testing against the content box (and the visible part of every enclosing scroll view), enabled
// and touch-enabled switches, and the began/moved/ended/cancelled callbacks.
#include <functional>

#include "engine/event/event_listener.h"
#include "engine/scene/node.h"

namespace engine::ui {

class ScrollView;

class Widget : public Node {
 public:
  enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
  using TouchCallback = std::function<void(Ref*, TouchEventType)>;
  using ClickCallback = std::function<void(Ref*)>;

  void addTouchEventListener(TouchCallback cb) { touchCallback_ = std::move(cb); }
  void addClickEventListener(ClickCallback cb) { clickCallback_ = std::move(cb); }

  // A disabled widget ignores touches (and a button shows its disabled picture).
  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
  bool isTouchEnabled() const { return touchEnabled_; }
  void setSwallowTouches(bool swallow);
  bool isSwallowTouches() const { return swallow_; }
  // Bright is the normal look; not bright shows the disabled picture without disabling.
  virtual void setBright(bool bright) { bright_ = bright; }
  bool isBright() const { return bright_; }
  bool isHighlighted() const { return highlighted_; }

  // `worldPoint` inside the content box, and inside the view of every enclosing scroll view.
  virtual bool hitTest(const Vec2& worldPoint) const;
  // Drops the press in progress: the release will report CANCELED and not click. An enclosing
  // scroll view calls it when the finger starts dragging the view.
  virtual void cancelTouch();

  void onEnter() override;
  void onExit() override;

  // True when the node and all its ancestors are visible.
  static bool isVisibleInTree(const Node* node);
  // The nearest scroll view this node sits in, or null.
  static ScrollView* enclosingScrollView(const Node* node);

 protected:
  Widget();
  ~Widget() override;

  virtual bool onTouchBegan(Touch* touch, Event* event);
  virtual void onTouchMoved(Touch* touch, Event* event);
  virtual void onTouchEnded(Touch* touch, Event* event);
  virtual void onTouchCancelled(Touch* touch, Event* event);
  // The mouse wheel over the point; true takes it. Only scroll views take it.
  virtual bool onScroll(const Vec2& /*worldPoint*/, const Vec2& /*amount*/) { return false; }
  virtual void setHighlighted(bool on) { highlighted_ = on; }
  void fire(TouchEventType type);

  bool enabled_ = true;
  bool touchEnabled_ = true;
  bool bright_ = true;
  bool highlighted_ = false;
  bool swallow_ = true;
  bool pressCancelled_ = false;
  // Whether touches are passed on to an enclosing scroll view (so it can be dragged from here).
  bool propagateToScrollView_ = true;

 private:
  RefPtr<EventListenerTouchOneByOne> listener_;
  TouchCallback touchCallback_;
  ClickCallback clickCallback_;
};

}  // namespace engine::ui
