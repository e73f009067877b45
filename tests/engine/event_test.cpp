#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/event/event_dispatcher.h"
#include "engine/platform/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/testing/harness.h"

namespace engine {
namespace {

using engine::testing::Harness;
using engine::testing::HarnessOptions;

EventDispatcher* events() {
  return Director::getInstance()->getEventDispatcher();
}

class EventTest : public ::testing::Test {
 protected:
  EventTest() : h(HarnessOptions::withoutFiles()) {
    scene = Scene::create();
    h.runScene(scene);
  }
  Harness h;
  Scene* scene;
};

TEST_F(EventTest, CustomEventsReachListenersInRegistrationOrder) {
  std::vector<std::string> log;
  int payload = 42;
  events()->addCustomEventListener("removeMob", [&](EventCustom* e) {
    log.push_back("a" + std::to_string(*static_cast<int*>(e->getUserData())));
  });
  events()->addCustomEventListener("other", [&](EventCustom*) { log.push_back("x"); });
  events()->addCustomEventListener("removeMob", [&](EventCustom*) { log.push_back("b"); });
  events()->dispatchCustomEvent("removeMob", &payload);
  EXPECT_EQ(log, (std::vector<std::string>{"a42", "b"}));

  EventCustom withValue("other");
  withValue.setData(std::string("hello"));
  events()->addCustomEventListener(
      "other", [&](EventCustom* e) { log.push_back(std::any_cast<std::string>(e->getData())); });
  events()->dispatchEvent(&withValue);
  EXPECT_EQ(log.back(), "hello");

  events()->removeCustomEventListeners("removeMob");
  events()->dispatchCustomEvent("removeMob", &payload);
  events()->dispatchCustomEvent("nobody_listens");
  events()->removeCustomEventListeners("nobody_listens");
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(EventTest, ListenersMayRemoveListenersDuringDispatch) {
  std::vector<std::string> log;
  EventListenerCustom* second = nullptr;
  EventListenerCustom* first = nullptr;
  first = events()->addCustomEventListener("ev", [&](EventCustom*) {
    log.push_back("first");
    events()->removeEventListener(second);  // a later one: must not be called
    events()->removeEventListener(first);   // itself
    events()->addCustomEventListener("ev", [&](EventCustom*) { log.push_back("added"); });
  });
  second = events()->addCustomEventListener("ev", [&](EventCustom*) { log.push_back("second"); });
  events()->addCustomEventListener("ev", [&](EventCustom*) { log.push_back("third"); });
  events()->dispatchCustomEvent("ev");
  EXPECT_EQ(log, (std::vector<std::string>{"first", "third"}));
  log.clear();
  events()->dispatchCustomEvent("ev");
  EXPECT_EQ(log, (std::vector<std::string>{"third", "added"}));
  events()->removeEventListener(first);  // a handle removed twice
  events()->removeEventListener(nullptr);
}

TEST_F(EventTest, BoundListenersPauseWithTheirNodeAndGoWithIt) {
  Node* node = Node::create();
  scene->addChild(node);
  int calls = 0;
  auto* l = EventListenerCustom::create("ping", [&](EventCustom*) { ++calls; });
  events()->addEventListenerWithSceneGraphPriority(l, node);
  events()->dispatchCustomEvent("ping");
  node->pause();
  events()->dispatchCustomEvent("ping");
  node->resume();
  events()->dispatchCustomEvent("ping");
  EXPECT_EQ(calls, 2);

  node->removeFromParent();
  events()->dispatchCustomEvent("ping");
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(events()->hasCustomListeners("ping"));
}

TEST_F(EventTest, HandlerRemovingItsOwnNodeIsSafe) {
  Node* parent = Node::create();
  Node* node = Node::create();
  scene->addChild(parent);
  parent->addChild(node);
  int calls = 0;
  auto* l = EventListenerCustom::create("kill", [&](EventCustom*) {
    ++calls;
    parent->removeFromParent();  // takes the node, and this listener, with it
  });
  events()->addEventListenerWithSceneGraphPriority(l, node);
  auto* l2 = EventListenerCustom::create("kill", [&](EventCustom*) { ++calls; });
  events()->addEventListenerWithSceneGraphPriority(l2, node);
  events()->dispatchCustomEvent("kill");
  EXPECT_EQ(calls, 1);
  h.stepFrames(1);
  events()->dispatchCustomEvent("kill");
  EXPECT_EQ(calls, 1);
}

// A square touch target in the scene: claims touches inside it, "presses" on release inside.
class Pad : public Node {
 public:
  static Pad* create(std::vector<std::string>* log, std::string id, const Rect& area,
                     bool swallow) {
    auto* p = new Pad();
    p->autorelease();
    p->log_ = log;
    p->id_ = std::move(id);
    p->setPosition(area.origin);
    p->setContentSize(area.size);
    p->listener_ = EventListenerTouchOneByOne::create();
    p->listener_->setSwallowTouches(swallow);
    p->listener_->onTouchBegan = [p](Touch* t, Event*) {
      bool inside = p->hit(t->getLocation());
      p->log_->push_back(p->id_ + (inside ? " began" : " miss"));
      return inside;
    };
    p->listener_->onTouchEnded = [p](Touch* t, Event*) {
      p->log_->push_back(p->id_ + (p->hit(t->getLocation()) ? " pressed" : " released outside"));
      if (p->removeOnEnd) p->removeFromParent();
    };
    p->listener_->onTouchCancelled = [p](Touch*, Event*) {
      p->log_->push_back(p->id_ + " cancel");
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        p->listener_, p);
    return p;
  }
  bool hit(const Vec2& world) const {
    Vec2 local = convertToNodeSpace(world);
    return Rect(0, 0, getContentSize().width, getContentSize().height).containsPoint(local);
  }
  bool removeOnEnd = false;

 private:
  std::vector<std::string>* log_ = nullptr;
  std::string id_;
  EventListenerTouchOneByOne* listener_ = nullptr;
};

TEST_F(EventTest, TopmostNodeIsServedFirstAndSwallows) {
  std::vector<std::string> log;
  // Overlapping pads; "top" is drawn last (higher z), "mid" is drawn after "low" by insertion.
  Pad* low = Pad::create(&log, "low", Rect(0, 0, 100, 100), false);
  Pad* mid = Pad::create(&log, "mid", Rect(50, 50, 100, 100), false);
  Pad* top = Pad::create(&log, "top", Rect(80, 80, 100, 100), true);
  scene->addChild(top, 5);
  scene->addChild(low, 0);
  scene->addChild(mid, 0);

  struct Case {
    Vec2 at;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      // Under all three: the swallowing top pad takes it alone.
      {{90, 90}, {"top began", "top pressed"}},
      // Under mid and low: both non-swallowing, topmost first, both get their release.
      {{60, 60}, {"top miss", "mid began", "low began", "mid pressed", "low pressed"}},
      // Under nothing.
      {{500, 500}, {"top miss", "mid miss", "low miss"}},
  };
  for (const auto& c : cases) {
    log.clear();
    h.tap(c.at);
    EXPECT_EQ(log, c.expected) << c.at.x << "," << c.at.y;
  }

  // Reordering changes who is on top.
  top->setLocalZOrder(-1);
  log.clear();
  h.tap(Vec2(90, 90));
  EXPECT_EQ(log, (std::vector<std::string>{"mid began", "low began", "top began", "mid pressed",
                                           "low pressed", "top pressed"}));
}

// The walk that ranks touch listeners skips subtrees without bound listeners; the counts it
// reads must follow subtrees that move, gain or lose listeners.
TEST_F(EventTest, ListenersDeepInMovedSubtreesKeepTheirDrawingOrder) {
  std::vector<std::string> log;
  Node* back = Node::create();
  Node* front = Node::create();
  Node* inner = Node::create();
  scene->addChild(back, 0);
  scene->addChild(front, 1);
  back->addChild(inner);
  Pad* a = Pad::create(&log, "a", Rect(0, 0, 100, 100), false);
  Pad* b = Pad::create(&log, "b", Rect(0, 0, 100, 100), false);
  inner->addChild(a);
  front->addChild(b);
  auto served = [&] {
    log.clear();
    h.tap(Vec2(50, 50));
    std::vector<std::string> began;
    for (const auto& line : log)
      if (line.find("began") != std::string::npos) began.push_back(line);
    return began;
  };
  EXPECT_EQ(served(), (std::vector<std::string>{"b began", "a began"}));

  // The subtree holding "a" moves in front of "b".
  RefPtr<Node> keep(inner);
  inner->removeFromParent(false);
  EXPECT_EQ(served(), (std::vector<std::string>{"b began"}));
  front->addChild(inner, 5);
  EXPECT_EQ(served(), (std::vector<std::string>{"a began", "b began"}));

  // A pad added to a subtree that had no listeners yet, drawn behind everything.
  Node* plain = Node::create();
  scene->addChild(plain, -3);
  Pad* c = Pad::create(&log, "c", Rect(0, 0, 100, 100), false);
  plain->addChild(c);
  EXPECT_EQ(served(), (std::vector<std::string>{"a began", "b began", "c began"}));

  // Reordering an ancestor moves its listeners; a listener removed from a node leaves no trace.
  plain->setLocalZOrder(10);
  EXPECT_EQ(served(), (std::vector<std::string>{"c began", "a began", "b began"}));
  events()->removeEventListenersForTarget(c);
  b->removeFromParent();
  EXPECT_EQ(served(), (std::vector<std::string>{"a began"}));
  EXPECT_FALSE(plain->hasBoundListenersInTree());
  EXPECT_FALSE(back->hasBoundListenersInTree());
  EXPECT_TRUE(front->hasBoundListenersInTree());
}

// The serving order is kept between touches; what a handler changes during one shows in the next.
TEST_F(EventTest, ChangesMadeDuringATouchShowInTheNext) {
  std::vector<std::string> log;
  Pad* low = Pad::create(&log, "low", Rect(0, 0, 100, 100), false);
  Pad* high = Pad::create(&log, "high", Rect(0, 0, 100, 100), false);
  scene->addChild(low, 0);
  scene->addChild(high, 1);
  Pad* fresh = nullptr;
  Node* changer = Node::create();
  scene->addChild(changer, -5);  // served last: it changes the tree after both pads had the touch
  auto* l = EventListenerTouchOneByOne::create();
  int round = 0;
  l->onTouchBegan = [&](Touch*, Event*) {
    switch (round++) {
      case 0:  // reorder one pad and add another on top
        low->setLocalZOrder(5);
        fresh = Pad::create(&log, "fresh", Rect(0, 0, 100, 100), false);
        scene->addChild(fresh, 10);
        break;
      case 1:  // take one away, and move a pad's parent behind the rest
        high->removeFromParent();
        fresh->retain();
        fresh->removeFromParent(false);
        changer->addChild(fresh);
        fresh->release();
        break;
    }
    return false;
  };
  events()->addEventListenerWithSceneGraphPriority(l, changer);
  auto began = [&] {
    log.clear();
    h.tap(Vec2(50, 50));
    std::vector<std::string> out;
    for (const auto& line : log)
      if (line.find("began") != std::string::npos) out.push_back(line);
    return out;
  };
  EXPECT_EQ(began(), (std::vector<std::string>{"high began", "low began"}));
  EXPECT_EQ(began(), (std::vector<std::string>{"fresh began", "low began", "high began"}));
  EXPECT_EQ(began(), (std::vector<std::string>{"low began", "fresh began"}));
  EXPECT_EQ(began(), (std::vector<std::string>{"low began", "fresh began"}));
}

// A touch sorts the children of every node in the scene, listeners or not, as drawing would:
// headless runs draw nothing, and which child a tag finds first must not depend on that.
TEST_F(EventTest, ATouchSortsChildrenAcrossTheWholeScene) {
  std::vector<std::string> log;
  scene->addChild(Pad::create(&log, "pad", Rect(0, 0, 10, 10), false));
  Node* plain = Node::create();
  Node* deep = Node::create();
  scene->addChild(plain);
  plain->addChild(deep);
  RefPtr<Node> outside(Node::create());  // in no scene: left as it is
  for (Node* parent : {deep, outside.get()}) {
    parent->addChild(Node::create(), 5, 7);
    parent->addChild(Node::create(), 1, 7);
  }
  Node* deepFirst = deep->getChildren()[0];
  Node* outsideFirst = outside->getChildren()[0];
  EXPECT_EQ(deep->getChildByTag(7), deepFirst);
  h.tap(Vec2(500, 500));
  EXPECT_EQ(deep->getChildByTag(7), deep->getChildren()[0]);
  EXPECT_NE(deep->getChildByTag(7), deepFirst);
  EXPECT_EQ(deep->getChildByTag(7)->getLocalZOrder(), 1);
  EXPECT_EQ(outside->getChildByTag(7), outsideFirst);

  // Sorting again after a reorder deep down, and a node destroyed while waiting for its sort.
  deep->getChildren()[0]->setLocalZOrder(9);
  {
    RefPtr<Node> doomed(Node::create());
    doomed->addChild(Node::create(), 3);
    doomed->addChild(Node::create(), 2);
  }
  h.stepFrames(1);
  h.tap(Vec2(500, 500));
  EXPECT_EQ(deep->getChildByTag(7)->getLocalZOrder(), 5);
  EXPECT_EQ(outside->getChildByTag(7), outsideFirst);
}

TEST_F(EventTest, ReleaseOutsideDoesNotPress) {
  std::vector<std::string> log;
  Pad* button = Pad::create(&log, "btn", Rect(0, 0, 50, 50), true);
  scene->addChild(button);
  h.touchDown(Vec2(10, 10));
  h.touchMove(Vec2(200, 200));
  h.touchUp(Vec2(200, 200));
  EXPECT_EQ(log, (std::vector<std::string>{"btn began", "btn released outside"}));

  // Moves and ends of a touch no one claimed go nowhere; ends without a press are ignored.
  log.clear();
  h.touchDown(Vec2(300, 300), 3);
  h.touchUp(Vec2(10, 10), 3);
  h.touchUp(Vec2(10, 10), 9);
  EXPECT_EQ(log, (std::vector<std::string>{"btn miss"}));
}

TEST_F(EventTest, TouchHandlerRemovingItsNodeIsSafe) {
  std::vector<std::string> log;
  Pad* a = Pad::create(&log, "a", Rect(0, 0, 50, 50), false);
  Pad* b = Pad::create(&log, "b", Rect(0, 0, 50, 50), false);
  a->removeOnEnd = true;
  b->removeOnEnd = true;
  scene->addChild(a);
  scene->addChild(b);
  h.tap(Vec2(10, 10));
  EXPECT_EQ(log, (std::vector<std::string>{"b began", "a began", "b pressed", "a pressed"}));
  EXPECT_EQ(scene->getChildrenCount(), 0u);
  log.clear();
  h.tap(Vec2(10, 10));
  EXPECT_TRUE(log.empty());
}

TEST_F(EventTest, TouchesCarryTheirHistory) {
  std::vector<Vec2> seen;
  auto* l = EventListenerTouchOneByOne::create();
  l->onTouchBegan = [&](Touch*, Event*) { return true; };
  l->onTouchMoved = [&](Touch* t, Event*) {
    seen.push_back(t->getStartLocation());
    seen.push_back(t->getPreviousLocation());
    seen.push_back(t->getLocation());
  };
  int endedId = -1;
  l->onTouchEnded = [&](Touch* t, Event*) { endedId = t->getId(); };
  events()->addEventListenerWithFixedPriority(l, -1);
  h.touchDown(Vec2(1, 1), 4);
  h.touchMove(Vec2(2, 2), 4);
  h.touchMove(Vec2(5, 3), 4);
  h.touchUp(Vec2(5, 3), 4);
  EXPECT_EQ(seen, (std::vector<Vec2>{{1, 1}, {1, 1}, {2, 2}, {1, 1}, {2, 2}, {5, 3}}));
  EXPECT_EQ(endedId, 4);
}

TEST_F(EventTest, BackKeyReachesKeyboardListeners) {
  std::vector<KeyCode> released;
  auto* l = EventListenerKeyboard::create();
  l->onKeyReleased = [&](KeyCode k, Event*) { released.push_back(k); };
  Node* node = Node::create();
  scene->addChild(node);
  events()->addEventListenerWithSceneGraphPriority(l, node);
  h.pressBack();
  Director::getInstance()->dispatchKey(KeyCode::Escape, false);
  h.stepFrames(1);
  EXPECT_EQ(released, (std::vector<KeyCode>{KeyCode::Back, KeyCode::Escape}));
  node->pause();
  h.pressBack();
  EXPECT_EQ(released.size(), 2u);
}

}  // namespace
}  // namespace engine
