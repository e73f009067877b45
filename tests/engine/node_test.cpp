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

HarnessOptions noFiles() {
  HarnessOptions o;
  o.setUpFiles = false;
  return o;
}

// Records its life cycle; lets a test see destruction.
class Probe : public Node {
 public:
  static Probe* create(std::vector<std::string>* log, std::string id) {
    auto* p = new Probe(log, std::move(id));
    p->autorelease();
    return p;
  }
  void onEnter() override {
    Node::onEnter();
    log_->push_back("enter " + id_);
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
  Harness h(noFiles());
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
  parent->retain();
  parent->release();
}

TEST(NodeTree, RemovalIsDeferredToTheEndOfTheFrame) {
  Harness h(noFiles());
  std::vector<std::string> log;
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
