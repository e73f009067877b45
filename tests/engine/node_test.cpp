#include "engine/scene/node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/testing/harness.h"

namespace engine {
namespace {

using engine::testing::Harness;
using engine::testing::HarnessOptions;

// Records its life cycle; lets a test see destruction.
class Probe : public Node {
 public:
  static Probe* create(std::vector<std::string>* log, std::string id) {
    auto* p = new Probe(log, std::move(id));
    p->autorelease();
    return p;
  }
  void onEnter() override {
    log_->push_back("enter " + id_);
    Node::onEnter();
  }
  void onExit() override {
    log_->push_back("exit " + id_);
    Node::onExit();
  }
  ~Probe() override { log_->push_back("delete " + id_); }

 private:
  Probe(std::vector<std::string>* log, std::string id) : log_(log), id_(std::move(id)) {}
  std::vector<std::string>* log_;
  std::string id_;
};

TEST(NodeTree, ChildrenSortByZThenInsertion) {
  Harness h(HarnessOptions::withoutFiles());
  Node* parent = Node::create();
  const int zs[] = {2, 0, -1, 0, 2, -1};
  std::vector<Node*> kids;
  for (int i = 0; i < 6; ++i) {
    Node* k = Node::create();
    parent->addChild(k, zs[i], i);
    kids.push_back(k);
  }
  kids[1]->setLocalZOrder(0);  // re-set z goes behind its equals
  parent->sortAllChildren();
  std::vector<int> tags;
  for (Node* c : parent->getChildren()) tags.push_back(c->getTag());
  EXPECT_EQ(tags, (std::vector<int>{2, 5, 3, 1, 0, 4}));
}

// Children appended in z order need no sort; one that goes behind a sibling does.
TEST(NodeTree, AppendingInOrderKeepsTheChildrenSorted) {
  Harness h(HarnessOptions::withoutFiles());
  Node* parent = Node::create();
  auto tags = [&] {
    std::vector<int> out;
    for (Node* c : parent->getChildren()) out.push_back(c->getTag());
    return out;
  };
  parent->addChild(Node::create(), 0, 1);
  parent->addChild(Node::create(), 0, 2);
  parent->addChild(Node::create(), 3, 3);
  parent->sortAllChildren();
  EXPECT_EQ(tags(), (std::vector<int>{1, 2, 3}));
  parent->addChild(Node::create(), 3, 4);   // equal z: after its equals
  parent->addChild(Node::create(), -1, 5);  // goes first once sorted
  parent->addChild(Node::create(), 9, 6);   // in order, but the list waits for a sort already
  parent->sortAllChildren();
  EXPECT_EQ(tags(), (std::vector<int>{5, 1, 2, 3, 4, 6}));
  parent->removeChildByTag(3);
  parent->addChild(Node::create(), 9, 7);
  parent->addChild(Node::create(), 2, 8);
  parent->sortAllChildren();
  EXPECT_EQ(tags(), (std::vector<int>{5, 1, 2, 8, 4, 6, 7}));
}

TEST(NodeTree, RemovalIsDeferredToTheEndOfTheFrame) {
  std::vector<std::string> log;  // outlives the harness, which may still log teardown
  Harness h(HarnessOptions::withoutFiles());
  Scene* scene = Scene::create();
  h.runScene(scene);
  Probe* p = Probe::create(&log, "a");
  scene->addChild(p);
  p->scheduleOnce(
      [&](float) {
        p->removeFromParent();
        p->removeFromParent();  // twice: harmless
        log.push_back("after remove");
        EXPECT_EQ(p->getParent(), nullptr);
      },
      0.0f, "bye");
  h.stepFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"enter a", "exit a", "after remove", "delete a"}));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(NodeGeometry, TransformsFollowAnchorScaleAndRotation) {
  Harness h(HarnessOptions::withoutFiles());
  Node* parent = Node::create();
  parent->setPosition(100, 200);
  Node* child = Node::create();
  child->setContentSize(Size(40, 20));
  child->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  child->setPosition(10, 10);
  parent->addChild(child);

  Rect box = child->getBoundingBox();
  EXPECT_TRUE(box.origin.equals(Vec2(-10, 0)));
  EXPECT_TRUE(child->convertToWorldSpace(Vec2(0, 0)).equals(Vec2(90, 200)));
  EXPECT_TRUE(child->convertToWorldSpaceAR(Vec2(0, 0)).equals(Vec2(110, 210)));

  // Clockwise: the node's +x axis turns to point down.
  child->setRotation(90);
  EXPECT_TRUE(child->convertToWorldSpaceAR(Vec2(10, 0)).equals(Vec2(110, 200), 1e-3f));
  box = child->getBoundingBox();
  EXPECT_NEAR(box.size.width, 20, 1e-3);
  EXPECT_NEAR(box.size.height, 40, 1e-3);

  child->setRotation(0);
  child->setScale(2, 0.5f);
  box = child->getBoundingBox();
  EXPECT_TRUE(box.origin.equals(Vec2(-30, 5)));
  EXPECT_NEAR(box.size.width, 80, 1e-3);
  EXPECT_NEAR(box.size.height, 10, 1e-3);

  const Vec2 points[] = {{0, 0}, {123, -45}, {90, 200}};
  for (const Vec2& w : points)
    EXPECT_TRUE(child->convertToWorldSpace(child->convertToNodeSpace(w)).equals(w, 1e-3f));
}

TEST(NodeGeometry, LayersArePlacedByTheirCorner) {
  Harness h(HarnessOptions::withoutFiles());
  Layer* layer = Layer::create();
  EXPECT_EQ(layer->getContentSize(), Director::getInstance()->getWinSize());
  layer->setPosition(5, 7);
  EXPECT_TRUE(layer->convertToWorldSpace(Vec2(0, 0)).equals(Vec2(5, 7)));
  layer->setScale(0.5f);  // scales about its centre
  EXPECT_TRUE(layer->convertToWorldSpace(Vec2(320, 512)).equals(Vec2(325, 519)));
}

TEST(NodeLook, OpacityAndColourCascadeOnlyWhenAsked) {
  Harness h(HarnessOptions::withoutFiles());
  Node* parent = Node::create();
  Node* child = Node::create();
  Node* grandchild = Node::create();
  parent->addChild(child);
  child->addChild(grandchild);
  parent->setOpacity(0);
  child->setOpacity(128);
  parent->setColor(Color3B(255, 0, 0));

  struct Case {
    bool parentCascades;
    bool childCascades;
    uint8_t childShown;
    uint8_t grandchildShown;
  };
  const Case cases[] = {
      {false, false, 128, 255},  // a parent at 0 with a visible child: the child still shows
      {true, false, 0, 255},
      {false, true, 128, 128},
      {true, true, 0, 0},
  };
  for (const auto& c : cases) {
    parent->setCascadeOpacityEnabled(c.parentCascades);
    child->setCascadeOpacityEnabled(c.childCascades);
    EXPECT_EQ(child->getDisplayedOpacity(), c.childShown);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), c.grandchildShown);
  }
  EXPECT_EQ(child->getDisplayedColor(), Color3B::WHITE);
  parent->setCascadeColorEnabled(true);
  EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 0));
}

TEST(NodeTree, LookupAndBadInputAreHarmless) {
  Harness h(HarnessOptions::withoutFiles());
  Node* root = Node::create();
  Node* a = Node::create();
  Node* b = Node::create();
  root->addChild(a, 0, 7);
  root->addChild(b, 0, "bee");
  EXPECT_EQ(root->getChildByTag(7), a);
  EXPECT_EQ(root->getChildByName("bee"), b);
  EXPECT_EQ(root->getChildByTag(8), nullptr);

  root->addChild(a);     // already a child: refused
  a->addChild(root);     // would make a cycle: refused
  a->addChild(nullptr);  // nothing to add
  EXPECT_EQ(root->getChildrenCount(), 2u);
  EXPECT_EQ(root->getParent(), nullptr);

  Node* stranger = Node::create();
  root->removeChild(stranger);  // not ours
  root->removeChildByTag(99);   // no such tag
  root->removeChild(a);
  root->removeChild(a);   // twice
  a->removeFromParent();  // already out
  EXPECT_EQ(root->getChildrenCount(), 1u);
  EXPECT_EQ(a->getParent(), nullptr);
}

// A long child list is searched in blocks; the first child with the tag wins wherever it lies.
TEST(NodeTree, TagLookupFindsTheFirstMatchAnywhereInALongList) {
  Harness h(HarnessOptions::withoutFiles());
  Node* root = Node::create();
  constexpr int kKids = 37;  // blocks of eight and a tail
  std::vector<Node*> kids;
  for (int i = 0; i < kKids; ++i) {
    Node* k = Node::create();
    root->addChild(k, 0, 1000 + i);
    kids.push_back(k);
  }
  for (int i = 0; i < kKids; ++i) EXPECT_EQ(root->getChildByTag(1000 + i), kids[i]) << i;
  EXPECT_EQ(root->getChildByTag(-1), nullptr);
  EXPECT_EQ(root->getChildByTag(1000 + kKids), nullptr);

  // Duplicates: the earlier child, also when the later one sits in an earlier block of eight
  // after a sort, and after a retag or removal of the first.
  kids[30]->setTag(1003);
  EXPECT_EQ(root->getChildByTag(1003), kids[3]);
  kids[30]->setLocalZOrder(-1);
  root->sortAllChildren();
  EXPECT_EQ(root->getChildByTag(1003), kids[30]);
  kids[30]->setTag(5);
  EXPECT_EQ(root->getChildByTag(1003), kids[3]);
  EXPECT_EQ(root->getChildByTag(5), kids[30]);
  kids[36]->setTag(1003);
  root->removeChild(kids[3]);
  EXPECT_EQ(root->getChildByTag(1003), kids[36]);

  // Lookups remember their answers; every change of the list must show through them.
  EXPECT_EQ(root->getChildByTag(77), nullptr);
  EXPECT_EQ(root->getChildByTag(1010), kids[10]);
  Node* late = Node::create();
  root->addChild(late, 0, 77);  // a tag that was missing
  Node* second = Node::create();
  root->addChild(second, 0, 1010);  // a later duplicate
  EXPECT_EQ(root->getChildByTag(77), late);
  EXPECT_EQ(root->getChildByTag(1010), kids[10]);
  second->setLocalZOrder(-2);  // now sorted first
  root->sortAllChildren();
  EXPECT_EQ(root->getChildByTag(1010), second);
  second->setTag(78);
  EXPECT_EQ(root->getChildByTag(1010), kids[10]);
  EXPECT_EQ(root->getChildByTag(78), second);
  root->removeChild(late);
  EXPECT_EQ(root->getChildByTag(77), nullptr);
  EXPECT_EQ(root->getChildByTag(1011), kids[11]);  // indices after a removal
  // Removals between lookups of alternating tags: no answer outlives the indices it names.
  for (int round = 0; round < 4; ++round) {
    EXPECT_EQ(root->getChildByTag(1020 + round), kids[20 + round]) << round;
    root->removeChild(kids[round == 0 ? 0 : round + 3]);
    EXPECT_EQ(root->getChildByTag(1033), kids[33]) << round;
    EXPECT_EQ(root->getChildByTag(1020 + round), kids[20 + round]) << round;
  }
}

TEST(NodeTree, SceneMembershipReachesTheWholeSubtree) {
  std::vector<std::string> log;  // outlives the harness, which may still log teardown
  Harness h(HarnessOptions::withoutFiles());
  Scene* scene = Scene::create();
  Probe* a = Probe::create(&log, "a");
  Probe* b = Probe::create(&log, "b");
  a->addChild(b);
  scene->addChild(a);
  EXPECT_TRUE(log.empty());  // no scene is running yet
  h.runScene(scene);
  EXPECT_TRUE(a->isRunning() && b->isRunning());
  EXPECT_EQ(log, (std::vector<std::string>{"enter a", "enter b"}));
  log.clear();
  scene->removeAllChildren();
  EXPECT_EQ(log, (std::vector<std::string>{"exit a", "exit b"}));
  h.stepFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"exit a", "exit b", "delete a", "delete b"}));
}

TEST(NodeTree, ExitHandlerRemovingASiblingIsSafe) {
  Harness h(HarnessOptions::withoutFiles());
  Scene* scene = Scene::create();
  h.runScene(scene);
  struct Remover : Node {
    Node* victim = nullptr;
    void onExit() override {
      if (victim) victim->removeFromParent();
      Node::onExit();
    }
  };
  auto* first = new Remover();
  first->autorelease();
  Node* second = Node::create();
  first->victim = second;
  scene->addChild(first);
  scene->addChild(second);
  scene->removeAllChildren();
  EXPECT_EQ(scene->getChildrenCount(), 0u);
  EXPECT_EQ(second->getParent(), nullptr);
  h.stepFrames(1);
}

TEST(NodePause, PausingByNameReachesMatchesAndTheirChildren) {
  Harness h(HarnessOptions::withoutFiles());
  Scene* scene = Scene::create();
  h.runScene(scene);
  Node* layer = Node::create();
  Node* unit = Node::create();
  unit->setName("pause_obj");
  Node* unitPart = Node::create();  // not named, but under a named node
  Node* hud = Node::create();       // not named: keeps running
  scene->addChild(layer);
  layer->addChild(unit);
  unit->addChild(unitPart);
  layer->addChild(hud);

  int unitTicks = 0, partTicks = 0, hudTicks = 0;
  unit->schedule([&](float) { ++unitTicks; }, "tick");
  unitPart->schedule([&](float) { ++partTicks; }, "tick");
  hud->schedule([&](float) { ++hudTicks; }, "tick");
  h.stepFrames(2);
  scene->pauseDescendantsNamed("pause_obj");
  h.stepFrames(3);
  EXPECT_EQ(unitTicks, 2);
  EXPECT_EQ(partTicks, 2);
  EXPECT_EQ(hudTicks, 5);
  scene->resumeDescendantsNamed("pause_obj");
  h.stepFrames(1);
  EXPECT_EQ(unitTicks, 3);
  EXPECT_EQ(partTicks, 3);
}

}  // namespace
}  // namespace engine
