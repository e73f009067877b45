#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/action/action.h"
#include "engine/action/action_manager.h"
#include "engine/base/log.h"
#include "engine/event/event_dispatcher.h"
#include "engine/platform/director.h"
#include "engine/platform/scheduler.h"

namespace engine {

namespace {
// Ties between equal z values resolve by this counter, so insertion order is kept.
uint64_t nextArrival = 1;

// Counts the changes that can reorder the nodes with bound listeners among themselves: such
// nodes arriving, leaving or changing z. Sorting alone never does: their order by (z, arrival)
// only changes through those.
uint64_t listenerLayout = 0;

// The nodes whose children wait for a sort (each knows its place here). Nodes leave it when
// sorted or destroyed.
std::vector<Node*>& waitingSorts() {
  static std::vector<Node*> nodes;
  return nodes;
}

// The index of the first `tag` in `tags`, or tags.size(). The battle layer holds hundreds of
// children and is searched by tag many times a frame: eight tags are compared at a time.
std::size_t findTag(const std::vector<int>& tags, int tag) {
  const int* p = tags.data();
  const std::size_t n = tags.size();
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i want = _mm_set1_epi32(tag);
  // Loads are unaligned, so the vector's storage needs no special alignment. Fewer than eight
  // leftover tags go to the plain loop below, which also does the whole search where SSE2 is
  // absent.
  for (; i + 8 <= n; i += 8) {
    const __m128i lo =
        _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)), want);
    const __m128i hi =
        _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 4)), want);
    // Each tag yields four mask bits, so the lowest set bit divided by four is the position in the
    // block. A first match at position 5 sets bits 20 to 23, and 20 >> 2 gives 5. Taking the
    // lowest bit keeps the result the first match when tags repeat.
    const int mask = _mm_movemask_epi8(lo) | (_mm_movemask_epi8(hi) << 16);
    if (mask) return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)) >> 2);
  }
#endif
  for (; i < n; ++i)
    if (p[i] == tag) return i;
  return n;
}

Scheduler* scheduler() {
  return Director::getInstance()->getScheduler();
}
ActionManager* actions() {
  return Director::getInstance()->getActionManager();
}
EventDispatcher* dispatcher() {
  return Director::getInstance()->getEventDispatcher();
}
}  // namespace

Node* Node::create() {
  Node* node = new Node();
  node->autorelease();
  return node;
}

Node::Node() = default;

Node::~Node() {
  // The waiting list holds raw pointers, so a node that stayed on it would be read after its
  // destruction by the next sort pass.
  leaveWaitingSorts();
  scheduler()->unscheduleAllForTarget(this);
  actions()->removeAllActionsFromTarget(this);
  if (boundListenerCount_ > 0) dispatcher()->removeEventListenersForTarget(this);
  for (Node* child : children_) {
    // A child may outlive this node through other references, so its parent link is cleared before
    // the parent's reference is given up.
    child->parent_ = nullptr;
    child->release();
  }
}

// ---- tree -------------------------------------------------------------------------------------

void Node::addChild(Node* child) {
  addChild(child, child ? child->localZOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder) {
  if (!child) {
    logWarning("addChild: null child ignored");
    return;
  }
  if (child->parent_) {
    logWarning("addChild: node (tag %d, name \"%s\") already has a parent", child->tag_,
               child->name_.c_str());
    return;
  }
  // Walking up from this node finds the child if it is this node or one of its ancestors.
  // Accepting it would close a loop, and every walk along parent_ would then run forever.
  for (const Node* n = this; n; n = n->parent_) {
    if (n == child) {
      logWarning("addChild: a node cannot become its own descendant");
      return;
    }
  }
  child->retain();
  insertChild(child, localZOrder);
  // Entry comes last, so code run by the child's onEnter() already finds it attached, with its
  // parent, z order and tag in place.
  if (running_) child->onEnter();
}

void Node::addChild(Node* child, int localZOrder, int tag) {
  // The tag is set before the insertion because insertChild() copies it into childTags_. A child
  // that already has a parent keeps its tag, as the call below will refuse it.
  if (child && !child->parent_) child->tag_ = tag;
  addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
  if (child && !child->parent_) child->name_ = name;
  addChild(child, localZOrder);
}

void Node::insertChild(Node* child, int z) {
  child->parent_ = this;
  child->localZOrder_ = z;
  // A fresh number on each insertion puts a child that is removed and added again behind the
  // siblings that share its z.
  child->orderOfArrival_ = nextArrival++;
  // Sorted children stay sorted when the newcomer (the latest arrival) has the highest z.
  const bool staysSorted =
      !reorderDirty_ && (children_.empty() || children_.back()->localZOrder_ <= z);
  // While the list is clean all of it is sorted, so the run is measured before the newcomer goes
  // in. Adding z 3 to children with z 0, 0, 5 leaves a sorted run of 3 and a tail of one for the
  // next sort. When the list is already dirty, the earlier run still holds and the newcomer just
  // joins the tail.
  if (!reorderDirty_) sortedPrefix_ = children_.size();
  children_.push_back(child);
  childTags_.push_back(child->tag_);
  // A hint that found a child stays right, since the newcomer comes after it. Only a remembered
  // "none" for this tag has to change, and it now points at the last place.
  for (int h = 0; h < tagHintCount_; ++h)
    if (tagHints_[h].tag == child->tag_ && tagHints_[h].index == kNoChild)
      tagHints_[h].index = static_cast<uint32_t>(children_.size() - 1);
  if (staysSorted) {
    sortedPrefix_ = children_.size();
  } else {
    markReorderDirty();
  }
  // The child may bring a whole subtree with listeners, so its total is added here and to the
  // ancestors in one walk.
  if (child->listenerNodesInTree_ > 0) addListenerNodesInTree(child->listenerNodesInTree_);
}

void Node::addListenerNodesInTree(int delta) {
  ++listenerLayout;
  for (Node* n = this; n; n = n->parent_) n->listenerNodesInTree_ += delta;
}

uint64_t Node::listenerLayoutVersion() {
  return listenerLayout;
}

void Node::setTag(int tag) {
  tag_ = tag;
  if (!parent_) return;
  auto& siblings = parent_->children_;
  auto it = std::find(siblings.begin(), siblings.end(), this);
  if (it != siblings.end()) {
    parent_->childTags_[static_cast<std::size_t>(it - siblings.begin())] = tag;
    // Retagging can change which child is the first with the old or the new tag, so the parent's
    // remembered lookups are dropped.
    parent_->tagHintCount_ = 0;
  }
}

Node* Node::getChildByTag(int tag) const {
  // The hints are mutable members, so this const lookup can still write to them. A remembered
  // "none" also answers at once, which spares a full search for a tag that is absent.
  for (int h = 0; h < tagHintCount_; ++h) {
    if (tagHints_[h].tag != tag) continue;
    const uint32_t at = tagHints_[h].index;
    return at == kNoChild ? nullptr : children_[at];
  }
  // This relies on childTags_ matching children_ place by place; the index found in one is used
  // directly in the other.
  const std::size_t i = findTag(childTags_, tag);
  // Only lists long enough for the search to cost more than the bookkeeping.
  if (childTags_.size() > 16 && childTags_.size() < kNoChild) {
    // Fill the free places first, then replace the oldest.
    const int slot = tagHintCount_ < kTagHints ? tagHintCount_++ : tagHintNext_;
    tagHintNext_ = static_cast<uint8_t>((slot + 1) % kTagHints);
    tagHints_[slot] = {tag, i == childTags_.size() ? kNoChild : static_cast<uint32_t>(i)};
  }
  return i == childTags_.size() ? nullptr : children_[i];
}

Node* Node::getChildByName(const std::string& name) const {
  for (Node* c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child || child->parent_ != this) return;
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  detachChild(static_cast<std::size_t>(it - children_.begin()), cleanup);
}

void Node::detachChild(std::size_t index, bool cleanup) {
  Node* child = children_[index];
  // onExit may run game code that removes this child itself; look the child up again after it.
  if (child->running_) child->onExit();
  if (cleanup) child->cleanup();
  if (child->parent_ != this) return;
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  const auto at = static_cast<std::size_t>(it - children_.begin());
  // Taking a child out leaves the others in order, so no sort is needed. The sorted run only gets
  // shorter by one when the child was part of it.
  if (at < sortedPrefix_) --sortedPrefix_;
  // The tag goes first because its place is computed from `it`, which the erase on children_
  // invalidates.
  childTags_.erase(childTags_.begin() + (it - children_.begin()));
  children_.erase(it);
  tagHintCount_ = 0;
  if (child->listenerNodesInTree_ > 0) addListenerNodesInTree(-child->listenerNodesInTree_);
  child->parent_ = nullptr;
  // The parent's reference is released after the frame's step, never under a running callback.
  child->autorelease();
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
  if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
  // Each removal erases from children_, so the loop needs its own list. A kid that a callback has
  // already removed is turned away by the parent check in removeChild().
  std::vector<Node*> kids = children_;
  for (Node* kid : kids) removeChild(kid, cleanup);
}

void Node::removeFromParent(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

void Node::cleanup() {
  scheduler()->unscheduleAllForTarget(this);
  actions()->removeAllActionsFromTarget(this);
  if (boundListenerCount_ > 0) dispatcher()->removeEventListenersForTarget(this);
  std::vector<Node*> kids = children_;
  for (Node* kid : kids)
    if (kid->parent_ == this) kid->cleanup();
}

void Node::forEachDescendantNamed(const std::string& name, const std::function<void(Node*)>& fn) {
  std::vector<Node*> kids = children_;
  for (Node* kid : kids) {
    if (kid->parent_ != this) continue;  // removed by an earlier callback
    if (kid->name_ == name) fn(kid);
    // The callback may have removed the kid it was given; its subtree is then left out. A match
    // does not end the descent, so nodes with the same name nested inside it are reported too.
    if (kid->parent_ == this) kid->forEachDescendantNamed(name, fn);
  }
}

// ---- ordering ---------------------------------------------------------------------------------

void Node::setLocalZOrder(int z) {
  if (parent_) {
    parent_->reorderChild(this, z);
  } else {
    // Without a parent there is nothing to reorder; the value is kept and used by the addChild()
    // overload that takes no z.
    localZOrder_ = z;
  }
}

void Node::reorderChild(Node* child, int localZOrder) {
  if (!child || child->parent_ != this) return;
  child->localZOrder_ = localZOrder;
  child->orderOfArrival_ = nextArrival++;
  if (child->listenerNodesInTree_ > 0) ++listenerLayout;
  // The sorted run ends before the child whose key changed.
  if (!reorderDirty_) sortedPrefix_ = children_.size();
  const auto at = static_cast<std::size_t>(std::find(children_.begin(), children_.end(), child) -
                                           children_.begin());
  // Everything before the moved child is still in order. With five sorted children and a change at
  // index 2, the run becomes 2, and the children from index 2 on are sorted and merged back. The
  // minimum keeps an even shorter run left by an earlier change.
  sortedPrefix_ = std::min(sortedPrefix_, at);
  markReorderDirty();
}

void Node::markReorderDirty() {
  reorderDirty_ = true;
  // A node is listed once however many changes it collects before its sort.
  if (waitingSortIndex_ >= 0) return;
  auto& waiting = waitingSorts();
  waitingSortIndex_ = static_cast<std::ptrdiff_t>(waiting.size());
  waiting.push_back(this);
}

void Node::leaveWaitingSorts() {
  if (waitingSortIndex_ < 0) return;
  auto& waiting = waitingSorts();
  Node* last = waiting.back();
  // The last entry fills the gap, so leaving takes constant time and the list keeps no particular
  // order. If this node is the last entry, it briefly gets its own index back, which is why the -1
  // is written at the end.
  waiting[static_cast<std::size_t>(waitingSortIndex_)] = last;
  last->waitingSortIndex_ = waitingSortIndex_;
  waiting.pop_back();
  waitingSortIndex_ = -1;
}

void Node::sortChildrenNow() {
  // (z, arrival) orders siblings totally (arrivals are unique), so sorting the unsorted tail and
  // merging it into the sorted run gives the one sorted order a full sort would.
  auto before = [](const Node* a, const Node* b) {
    if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
    return a->orderOfArrival_ < b->orderOfArrival_;
  };
  const auto mid =
      children_.begin() + static_cast<std::ptrdiff_t>(std::min(sortedPrefix_, children_.size()));
  std::sort(mid, children_.end(), before);
  std::inplace_merge(children_.begin(), mid, children_.end(), before);
  sortedPrefix_ = children_.size();
  // The children have moved, so their tags are copied again in the new order, and the remembered
  // indices are dropped as well.
  for (std::size_t i = 0; i < children_.size(); ++i) childTags_[i] = children_[i]->tag_;
  reorderDirty_ = false;
  tagHintCount_ = 0;
  leaveWaitingSorts();
}

void Node::sortWaitingChildrenUnder(const Node* root) {
  if (!root) return;
  // A copy: sorting takes nodes off the list.
  const std::vector<Node*> waiting = waitingSorts();
  for (Node* node : waiting) {
    const Node* n = node;
    while (n && n != root) n = n->parent_;
    if (n) node->sortAllChildren();
  }
}

// ---- geometry ---------------------------------------------------------------------------------

AffineTransform Node::getNodeToParentTransform() const {
  if (!transformDirty_) return toParent_;
  float a = scaleX_, b = 0.0f, c = 0.0f, d = scaleY_;
  if (rotation_ != 0.0f) {
    // Clockwise on screen with y pointing up.
    float rad = rotation_ * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad);
    a = cs * scaleX_;
    b = -sn * scaleX_;
    c = sn * scaleY_;
    d = cs * scaleY_;
  }
  Vec2 ap = getAnchorPointInPoints();
  float tx = position_.x - (a * ap.x + c * ap.y);
  float ty = position_.y - (b * ap.x + d * ap.y);
  if (ignoreAnchorForPosition_) {
    tx += ap.x;
    ty += ap.y;
  }
  toParent_ = AffineTransform(a, b, c, d, tx, ty);
  transformDirty_ = false;
  return toParent_;
}

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform t = getNodeToParentTransform();
  // Each ancestor's transform goes on the left, so a point passes through the nearest parent first
  // and the root last.
  for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
  return t;
}

Rect Node::getBoundingBox() const {
  return getNodeToParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
  return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
  return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
  return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
  return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

// ---- look -------------------------------------------------------------------------------------

uint8_t Node::getDisplayedOpacity() const {
  unsigned value = opacity_;
  // The walk ends at the first ancestor that does not cascade, so those above it have no effect
  // even if they cascade. Division truncates: 128 under a parent of 128 gives 64.
  for (const Node* p = parent_; p && p->cascadeOpacity_; p = p->parent_)
    value = value * p->opacity_ / 255;
  return static_cast<uint8_t>(value);
}

Color3B Node::getDisplayedColor() const {
  unsigned r = color_.r, g = color_.g, b = color_.b;
  for (const Node* p = parent_; p && p->cascadeColor_; p = p->parent_) {
    r = r * p->color_.r / 255;
    g = g * p->color_.g / 255;
    b = b * p->color_.b / 255;
  }
  return Color3B(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
}

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity,
                 const Color3B& parentColor) {
  if (!visible_) return;
  const AffineTransform world = parentTransform * getNodeToParentTransform();
  const uint8_t displayedOpacity = static_cast<uint8_t>(unsigned(opacity_) * parentOpacity / 255);
  const Color3B displayedColor(static_cast<uint8_t>(unsigned(color_.r) * parentColor.r / 255),
                               static_cast<uint8_t>(unsigned(color_.g) * parentColor.g / 255),
                               static_cast<uint8_t>(unsigned(color_.b) * parentColor.b / 255));
  // The values handed down already include the ancestors' share. Without cascading the children
  // start afresh from 255 and white.
  const uint8_t passOpacity = cascadeOpacity_ ? displayedOpacity : 255;
  const Color3B passColor = cascadeColor_ ? displayedColor : Color3B::WHITE;

  // Sorting first puts the negative z values at the front, so one index can split the children
  // around this node's own draw().
  sortAllChildren();
  std::size_t i = 0;
  for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i)
    children_[i]->visit(renderer, world, passOpacity, passColor);
  draw(renderer, world, displayedOpacity);
  for (; i < children_.size(); ++i) children_[i]->visit(renderer, world, passOpacity, passColor);
}

// ---- scene membership -------------------------------------------------------------------------

void Node::onEnter() {
  // Set before the children are entered: a child added by game code during this call is then
  // entered by addChild() itself, and the running_ check below keeps it from being entered twice.
  running_ = true;
  // A node paused by pause() stays paused when it enters the scene, until resume() is called.
  if (!paused_) {
    scheduler()->resumeTarget(this);
    actions()->resumeTarget(this);
  }
  if (physicsAttachment_) physicsAttachment_->onNodeEnter(this);
  std::vector<Node*> kids = children_;
  for (Node* kid : kids)
    if (kid->parent_ == this && !kid->running_) kid->onEnter();
}

void Node::onExit() {
  running_ = false;
  scheduler()->pauseTarget(this);
  actions()->pauseTarget(this);
  if (physicsAttachment_) physicsAttachment_->onNodeExit(this);
  std::vector<Node*> kids = children_;
  for (Node* kid : kids)
    if (kid->parent_ == this && kid->running_) kid->onExit();
}

// ---- timers -----------------------------------------------------------------------------------

void Node::scheduleUpdate(int priority) {
  // The callback holds a bare pointer to this node. That works because the destructor removes all
  // timers registered with the node as target.
  scheduler()->scheduleUpdate([this](float dt) { update(dt); }, this, priority, systemsPaused(),
                              this);
}

void Node::unscheduleUpdate() {
  scheduler()->unscheduleUpdate(this);
}

void Node::schedule(std::function<void(float)> fn, const std::string& key, float interval,
                    unsigned repeat, float delay) {
  scheduler()->schedule(std::move(fn), this, key, interval, repeat, delay, systemsPaused(), this);
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
  scheduler()->scheduleOnce(std::move(fn), this, key, delay, systemsPaused(), this);
}

void Node::unschedule(const std::string& key) {
  scheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
  return scheduler()->isScheduled(key, const_cast<Node*>(this));
}

void Node::unscheduleAllCallbacks() {
  scheduler()->unscheduleAllForTarget(this);
}

// ---- actions ----------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
  if (!action) return nullptr;
  // An action given to a node outside the running scene is added paused, and onEnter() sets it
  // going.
  actions()->addAction(action, this, systemsPaused());
  return action;
}

void Node::stopAction(Action* action) {
  actions()->removeAction(action, this);
}

void Node::stopActionByTag(int tag) {
  actions()->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
  actions()->removeAllActionsByTag(tag, this);
}

void Node::stopAllActions() {
  actions()->removeAllActionsFromTarget(this);
}

Action* Node::getActionByTag(int tag) const {
  return actions()->getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
  return actions()->getNumberOfRunningActionsInTarget(this);
}

// ---- pausing ----------------------------------------------------------------------------------

void Node::pause() {
  paused_ = true;
  scheduler()->pauseTarget(this);
  actions()->pauseTarget(this);
}

void Node::resume() {
  paused_ = false;
  // Outside the scene only the flag is cleared; the timers and actions wait for onEnter().
  if (!running_) return;
  scheduler()->resumeTarget(this);
  actions()->resumeTarget(this);
}

void Node::pauseTree() {
  pause();
  for (Node* kid : children_) kid->pauseTree();
}

void Node::resumeTree() {
  // paused_ is a flag and not a count, so one call undoes any number of pauses, including those
  // set on single nodes of the subtree.
  resume();
  for (Node* kid : children_) kid->resumeTree();
}

void Node::pauseDescendantsNamed(const std::string& name) {
  forEachDescendantNamed(name, [](Node* n) { n->pauseTree(); });
}

void Node::resumeDescendantsNamed(const std::string& name) {
  forEachDescendantNamed(name, [](Node* n) { n->resumeTree(); });
}

}  // namespace engine
