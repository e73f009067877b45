#pragma once
// The scene-graph node: tree, transform, colour and opacity, and the node's share of the
// scheduler, the action manager and the event dispatcher.
//
// Ownership: a parent holds one reference to each child. Removing a child hands that reference to
// the release pool, so a node that removes itself (or its parent) from inside its own timer,
// action, touch or event handler stays alive until the frame's step is over.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/affine_transform.h"
#include "engine/base/color.h"
#include "engine/base/rect.h"
#include "engine/base/ref.h"
#include "engine/base/size.h"
#include "engine/base/vec2.h"
#include "engine/scene/node_attachment.h"

namespace engine {

class Action;
class PhysicsBody;
class Renderer;

// Repeat count meaning "until unscheduled".
inline constexpr unsigned kRepeatForever = UINT_MAX - 1;

class Node : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  // An autoreleased empty node.
  static Node* create();

  // ---- tree ----
  void addChild(Node* child);
  // Every addChild overload ends here; containers (scroll views) override it and the lookups.
  virtual void addChild(Node* child, int localZOrder);
  void addChild(Node* child, int localZOrder, int tag);
  void addChild(Node* child, int localZOrder, const std::string& name);
  virtual Node* getChildByTag(int tag) const;
  virtual Node* getChildByName(const std::string& name) const;
  // Children in the order they are drawn once sorted (z, then insertion). Removing children while
  // iterating this vector invalidates it: iterate a copy.
  const std::vector<Node*>& getChildren() const { return children_; }
  std::size_t getChildrenCount() const { return children_.size(); }
  Node* getParent() const { return parent_; }
  // All harmless when the child is not ours or was removed already.
  // `cleanup` also stops the child's actions, timers and listeners (all of its subtree).
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeChildByName(const std::string& name, bool cleanup = true);
  virtual void removeAllChildren(bool cleanup = true);
  void removeFromParent(bool cleanup = true);
  // Stops actions, timers, update and listeners of this node and its subtree.
  virtual void cleanup();

  // Depth-first, in child order: every descendant (not this node) whose name is `name`.
  void forEachDescendantNamed(const std::string& name, const std::function<void(Node*)>& fn);

  // ---- identity ----
  int getTag() const { return tag_; }
  void setTag(int tag);
  const std::string& getName() const { return name_; }
  void setName(const std::string& name) { name_ = name; }
  // Free for the owner's use; the node never touches it.
  void setUserData(void* data) { userData_ = data; }
  void* getUserData() const { return userData_; }

  // ---- ordering ----
  int getLocalZOrder() const { return localZOrder_; }
  // Moves the node behind the siblings that share its new z.
  void setLocalZOrder(int z);
  void reorderChild(Node* child, int localZOrder);
  // Sorts the children by (z, insertion order); visit() does this when needed.
  void sortAllChildren() {
    if (reorderDirty_) sortChildrenNow();
  }

  // ---- geometry ----
  const Vec2& getPosition() const { return position_; }
  void setPosition(const Vec2& p) {
    position_ = p;
    transformDirty_ = true;
  }
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  void setPositionX(float x) {
    position_.x = x;
    transformDirty_ = true;
  }
  void setPositionY(float y) {
    position_.y = y;
    transformDirty_ = true;
  }
  const Vec2& getAnchorPoint() const { return anchorPoint_; }
  void setAnchorPoint(const Vec2& a) {
    anchorPoint_ = a;
    transformDirty_ = true;
  }
  Vec2 getAnchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
  }
  const Size& getContentSize() const { return contentSize_; }
  virtual void setContentSize(const Size& s) {
    contentSize_ = s;
    transformDirty_ = true;
  }
  // When set, the position names the bottom-left corner instead of the anchor (scenes, layers);
  // scale and rotation still pivot on the anchor.
  void setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorForPosition_ = ignore;
    transformDirty_ = true;
  }
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorForPosition_; }
  float getScale() const { return scaleX_; }  // the x scale when x and y differ
  void setScale(float s) { setScale(s, s); }
  void setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
    transformDirty_ = true;
  }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  void setScaleX(float s) { setScale(s, scaleY_); }
  void setScaleY(float s) { setScale(scaleX_, s); }
  // Degrees, clockwise.
  float getRotation() const { return rotation_; }
  void setRotation(float degrees) {
    rotation_ = degrees;
    transformDirty_ = true;
  }

  // Maps this node's space into the parent's; kept until the position, anchor, size, scale or
  // rotation changes.
  AffineTransform getNodeToParentTransform() const;
  AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().invert(); }
  AffineTransform getNodeToWorldTransform() const;
  AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().invert(); }
  // The content rectangle in the parent's space.
  Rect getBoundingBox() const;
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  // Like the two above with node points measured from the anchor.
  Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;

  // ---- look ----
  bool isVisible() const { return visible_; }
  virtual void setVisible(bool v) { visible_ = v; }
  uint8_t getOpacity() const { return opacity_; }
  virtual void setOpacity(uint8_t o) { opacity_ = o; }
  const Color3B& getColor() const { return color_; }
  virtual void setColor(const Color3B& c) { color_ = c; }
  // Opacity and colour reach the children only when the parent asks for it.
  void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
  void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
  bool isCascadeColorEnabled() const { return cascadeColor_; }
  // What is drawn: own value combined with the ancestors that cascade.
  uint8_t getDisplayedOpacity() const;
  Color3B getDisplayedColor() const;

  // Hooks the actions drive; drawable subclasses give them meaning.
  virtual void setFlippedX(bool) {}
  virtual void setFlippedY(bool) {}
  virtual void setDisplayFrame(Ref* frame) {}
  virtual Ref* getDisplayFrame() const { return nullptr; }
  virtual void setPercentage(float) {}
  virtual float getPercentage() const { return 0.0f; }
  // The text a label shows ("" for nodes without text); tests read screens through it.
  virtual std::string getDescriptionText() const { return {}; }

  // ---- drawing ----
  // Sorts the children, draws those with z < 0, then this node, then the rest. Invisible nodes
  // and their subtrees are skipped. `parentOpacity`/`parentColor` are what the parent cascades
  // (255 / white when it does not).
  virtual void visit(Renderer& renderer, const AffineTransform& parentTransform,
                     uint8_t parentOpacity = 255, const Color3B& parentColor = Color3B::WHITE);
  virtual void draw(Renderer& renderer, const AffineTransform& world, uint8_t displayedOpacity) {}

  // ---- scene membership ----
  // Overrides must call the base version.
  virtual void onEnter();
  virtual void onExit();
  bool isRunning() const { return running_; }
  // Event listeners bound to this node with scene-graph priority.
  int getBoundListenerCount() const { return boundListenerCount_; }
  // Whether this node or one below it has bound listeners: the touch walk skips the rest.
  bool hasBoundListenersInTree() const { return listenerNodesInTree_ > 0; }

  // ---- timers ----
  virtual void update(float dt) {}
  // Calls update(dt) every frame.
  void scheduleUpdate(int priority = 0);
  void unscheduleUpdate();
  // `repeat` counts the calls after the first; the first comes after `delay`, or after `interval`
  // when there is no delay. Scheduling a key again replaces its timer.
  void schedule(std::function<void(float)> fn, const std::string& key, float interval = 0.0f,
                unsigned repeat = kRepeatForever, float delay = 0.0f);
  void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  void unscheduleAllCallbacks();

  // ---- actions ----
  Action* runAction(Action* action);
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  void stopAllActionsByTag(int tag);
  void stopAllActions();
  Action* getActionByTag(int tag) const;
  std::size_t getNumberOfRunningActions() const;

  // ---- pausing ----
  // Pauses this node's actions, timers, update and event listeners (not its children's).
  void pause();
  void resume();
  bool isPaused() const { return paused_; }
  // The same for the node and its whole subtree.
  void pauseTree();
  void resumeTree();
  // pauseTree()/resumeTree() on every descendant named `name` ("pause_obj").
  void pauseDescendantsNamed(const std::string& name);
  void resumeDescendantsNamed(const std::string& name);

  // ---- physics (defined with the physics world) ----
  void setPhysicsBody(PhysicsBody* body);
  PhysicsBody* getPhysicsBody() const;

 protected:
  Node();
  ~Node() override;

  RefPtr<NodeAttachment> physicsAttachment_;

 private:
  void insertChild(Node* child, int z);
  void detachChild(std::size_t index, bool cleanup);
  // Timers and actions of a node outside the running scene wait.
  bool systemsPaused() const { return paused_ || !running_; }

  std::vector<Node*> children_;
  // The children's tags in the same order: a lookup by tag reads these, not every child.
  std::vector<int> childTags_;
  // The last tags looked up and where the first child with each was (kNoChild: none). Appending
  // keeps them true; removing, sorting and retagging children forget them.
  struct TagHint {
    int tag;
    uint32_t index;
  };
  static constexpr uint32_t kNoChild = UINT32_MAX;
  static constexpr int kTagHints = 2;
  mutable TagHint tagHints_[kTagHints] = {};
  mutable uint8_t tagHintCount_ = 0;
  mutable uint8_t tagHintNext_ = 0;
  Node* parent_ = nullptr;
  int tag_ = kInvalidTag;
  std::string name_;
  void* userData_ = nullptr;
  int localZOrder_ = 0;
  uint64_t orderOfArrival_ = 0;
  bool reorderDirty_ = false;
  // children_[0, sortedPrefix_) is in sorted order (all of it while no sort is waiting).
  std::size_t sortedPrefix_ = 0;

  Vec2 position_;
  Vec2 anchorPoint_;
  Size contentSize_;
  float scaleX_ = 1.0f;
  float scaleY_ = 1.0f;
  float rotation_ = 0.0f;
  bool ignoreAnchorForPosition_ = false;
  mutable bool transformDirty_ = true;
  mutable AffineTransform toParent_;

  bool visible_ = true;
  uint8_t opacity_ = 255;
  Color3B color_ = Color3B::WHITE;
  bool cascadeOpacity_ = false;
  bool cascadeColor_ = false;

  bool running_ = false;
  bool paused_ = false;

  void sortChildrenNow();
  void markReorderDirty();
  void leaveWaitingSorts();
  // Sorts the children of every node under `root` (itself included) that waits for a sort, as a
  // walk of the whole tree calling sortAllChildren() would, without visiting the sorted ones.
  static void sortWaitingChildrenUnder(const Node* root);
  // Adds `delta` to the listener-node count of this node and its ancestors.
  void addListenerNodesInTree(int delta);
  // Changes whenever nodes with bound listeners may have changed places among themselves.
  static uint64_t listenerLayoutVersion();

  friend class EventDispatcher;
  int boundListenerCount_ = 0;   // listeners bound with scene-graph priority
  int listenerNodesInTree_ = 0;  // nodes with bound listeners in this subtree, this one included
  // The place in the list of nodes whose children wait for a sort, or -1.
  std::ptrdiff_t waitingSortIndex_ = -1;
};

}  // namespace engine
