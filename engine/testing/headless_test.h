#pragma once
// A GoogleTest fixture around the headless harness, and a wait helper for scene tests.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/testing/harness.h"

namespace engine::testing {

// Steps frames until `done()` holds or `maxSeconds` of game time pass. Returns whether it held.
bool stepUntil(Harness& harness, const std::function<bool()>& done, double maxSeconds);

// Each test gets a fresh harness (reset Director, virtual clock, seeded random, temp directory).
class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override { harness_ = std::make_unique<Harness>(options()); }
  void TearDown() override { harness_.reset(); }
  // Override to change the seed, the clock or the design size.
  virtual HarnessOptions options() const { return {}; }
  Harness& harness() { return *harness_; }

 private:
  std::unique_ptr<Harness> harness_;
};

// An engine test on a running scene that holds one node, without file services.
class NodeInSceneTest : public ::testing::Test {
 protected:
  NodeInSceneTest() : h(HarnessOptions::withoutFiles()) {
    scene = Scene::create();
    h.runScene(scene);
    node = Node::create();
    scene->addChild(node);
  }
  Harness h;
  Scene* scene;
  Node* node;
};

}  // namespace engine::testing
