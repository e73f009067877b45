#pragma once
// A clipped view onto a larger inner container, dragged by touch with inertia and an optional
// bounce at the ends, and a scroll bar. Children added to the scroll view go into the inner
// container (whose origin is its bottom-left corner); lookups by tag or name search it.
#include <functional>

#include "engine/ui/widget.h"

namespace engine::ui {

class ScrollView : public Widget {
 public:
  enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
  enum class EventType {
    SCROLL_TO_TOP,
    SCROLL_TO_BOTTOM,
    SCROLLING,
    BOUNCE_TOP,
    BOUNCE_BOTTOM,
    CONTAINER_MOVED,
    SCROLLING_BEGAN,
    SCROLLING_ENDED,
    AUTOSCROLL_ENDED
  };
  using EventCallback = std::function<void(Ref*, EventType)>;

  static ScrollView* create();

  void setDirection(Direction d) { direction_ = d; }
  Direction getDirection() const { return direction_; }
  // The view's size; the inner container is at least that big.
  void setContentSize(const Size& size) override;
  void setInnerContainerSize(const Size& size);
  const Size& getInnerContainerSize() const;
  Node* getInnerContainer() const { return inner_; }
  Vec2 getInnerContainerPosition() const;
  void setInnerContainerPosition(const Vec2& p);

  void setBounceEnabled(bool on) { bounce_ = on; }
  bool isBounceEnabled() const { return bounce_; }
  void setInertiaScrollEnabled(bool on) { inertia_ = on; }
  bool isInertiaScrollEnabled() const { return inertia_; }
  void setClippingEnabled(bool on) { clipping_ = on; }
  bool isClippingEnabled() const { return clipping_; }

  void setScrollBarEnabled(bool on) { barEnabled_ = on; }
  bool isScrollBarEnabled() const { return barEnabled_; }
  void setScrollBarWidth(float w) { barWidth_ = w; }
  float getScrollBarWidth() const { return barWidth_; }
  void setScrollBarColor(const Color3B& c) { barColor_ = c; }
  const Color3B& getScrollBarColor() const { return barColor_; }
  void setScrollBarOpacity(uint8_t o) { barOpacity_ = o; }
  uint8_t getScrollBarOpacity() const { return barOpacity_; }
  // Distance of the bar from the view's top-right corner (x from the right edge, y from the ends).
  void setScrollBarPositionFromCorner(const Vec2& p) { barCorner_ = p; }
  const Vec2& getScrollBarPositionFromCorner() const { return barCorner_; }
  void setScrollBarAutoHideEnabled(bool) {}

  void addEventListener(EventCallback cb) { eventCallback_ = std::move(cb); }

  void jumpToTop();
  void jumpToBottom();
  // 0 = top, 100 = bottom.
  void jumpToPercentVertical(float percent);
  void scrollToTop(float seconds, bool attenuated);
  void scrollToBottom(float seconds, bool attenuated);
  bool isScrolling() const { return dragging_ || autoScrolling_; }

  // The view rectangle in world space.
  Rect getViewRectInWorld() const;
  bool isInView(const Vec2& worldPoint) const;

  // A widget (or menu) inside passes its touch phases here so the view can be dragged from it;
  // once the finger moves past a few points the child's press is cancelled.
  void interceptTouchEvent(TouchEventType type, Node* sender, Touch* touch);

  using Node::addChild;
  void addChild(Node* child, int localZOrder) override;
  Node* getChildByTag(int tag) const override;
  Node* getChildByName(const std::string& name) const override;
  void removeChild(Node* child, bool cleanup = true) override;
  void removeAllChildren(bool cleanup = true) override;

  void onEnter() override;
  void update(float dt) override;
  void visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity,
             const Color3B& parentColor) override;

  static constexpr float kDragThreshold = 8.0f;
  static constexpr float kWheelStep = 60.0f;

 protected:
  ScrollView();
  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchMoved(Touch* touch, Event* event) override;
  void onTouchEnded(Touch* touch, Event* event) override;
  void onTouchCancelled(Touch* touch, Event* event) override;
  // A wheel notch moves the container by kWheelStep along the view's direction, stopping at the
  // ends; a view that is shown under the point takes the wheel even when it has nowhere to go.
  bool onScroll(const Vec2& worldPoint, const Vec2& amount) override;

 private:
  void handlePress(Touch* touch);
  void handleMove(Touch* touch);
  void handleRelease();
  // Where the container may rest: its lowest and highest y (and x).
  float minY() const;
  float maxY() const;
  float minX() const;
  float maxX() const;
  void moveBy(const Vec2& delta, bool fromFinger);
  void clampOrSpring(float dt);
  float topGap() const;
  void resizeInner(const Size& size, float gap);
  void send(EventType type);

  Node* inner_ = nullptr;
  Direction direction_ = Direction::VERTICAL;
  bool bounce_ = false;
  bool inertia_ = true;
  bool clipping_ = true;
  bool barEnabled_ = true;
  float barWidth_ = 4;
  Color3B barColor_{52, 65, 87};
  uint8_t barOpacity_ = 100;
  Vec2 barCorner_{4, 4};
  EventCallback eventCallback_;

  bool pressed_ = false;
  bool dragging_ = false;
  Node* pressSource_ = nullptr;  // the child whose touch we follow, or this
  Vec2 pressStart_;
  Vec2 velocity_;
  bool autoScrolling_ = false;
  Vec2 autoTarget_;
  Vec2 autoStart_;
  float autoTime_ = 0, autoElapsed_ = 0;
  bool autoAttenuated_ = false;
  double lastMoveTime_ = 0;
};

}  // namespace engine::ui
