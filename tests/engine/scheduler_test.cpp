#include "engine/platform/scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/testing/harness.h"
#include "engine/testing/headless_test.h"

namespace engine {
namespace {

using engine::testing::Harness;
using engine::testing::HarnessOptions;

class SchedulerTest : public testing::NodeInSceneTest {};

// Frame of each call, for a timer scheduled before frame 1 (dt = 1/60 s).
struct TimingCase {
  const char* what;
  float interval;
  unsigned repeat;
  float delay;
  int framesToRun;
  std::vector<int> callsAfterFrame;  // cumulative call count after each frame, 1-based
};

TEST_F(SchedulerTest, TimersFireExactlyUnderTheFixedStep) {
  const TimingCase cases[] = {
      // 1/140 s with 50 repeats: 51 calls, several per frame, all done in 51/140 s (22 frames).
      {"every 1/140 s x50", 1.0f / 140, 50, 0.0f, 23, {}},
      // Carry-over: a 1/40 s timer fires on frames 2, 3, 5, 6, 8 ... (1.5 frames apart).
      {"every 1/40 s", 1.0f / 40, kRepeatForever, 0.0f, 6, {0, 1, 2, 2, 3, 4}},
      // A delay, then intervals counted from the first call.
      {"delay 0.05 then 0.1 x2",
       0.1f,
       2,
       0.05f,
       16,
       {0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3}},
      // A one-shot with no delay runs on the next frame, once.
      {"once now", 0.0f, 0, 0.0f, 3, {1, 1, 1}},
      // A one-shot after exactly 0.5 s runs on frame 30, not 31.
      {"once at 0.5 s", 0.0f, 0, 0.5f, 31, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int calls = 0;
    std::vector<int> seen;
    node->schedule([&](float) { ++calls; }, "t", c.interval, c.repeat, c.delay);
    for (int f = 0; f < c.framesToRun; ++f) {
      h.stepFrames(1);
      seen.push_back(calls);
    }
    node->unschedule("t");
    if (!c.callsAfterFrame.empty()) {
      EXPECT_EQ(seen, c.callsAfterFrame);
    }
    if (std::string(c.what) == "every 1/140 s x50") {
      EXPECT_EQ(seen[20], 49);  // 21 frames = 0.35 s = 49 intervals
      EXPECT_EQ(seen[21], 51);
      EXPECT_EQ(seen[22], 51);
    }
    if (std::string(c.what) == "once at 0.5 s") {
      EXPECT_EQ(seen[28], 0);
      EXPECT_EQ(seen[29], 1);
      EXPECT_EQ(seen[30], 1);
    }
  }
}

TEST_F(SchedulerTest, SchedulingAKeyAgainReplacesIt) {
  std::vector<std::string> calls;
  node->scheduleOnce([&](float) { calls.push_back("first"); }, 0.1f, "spawnMob");
  h.stepFrames(3);
  node->scheduleOnce([&](float) { calls.push_back("second"); }, 0.1f, "spawnMob");
  EXPECT_TRUE(node->isScheduled("spawnMob"));
  h.stepSeconds(0.2);
  EXPECT_EQ(calls, std::vector<std::string>{"second"});
  EXPECT_FALSE(node->isScheduled("spawnMob"));
  // Another key on the same node, and the same key on another node, are separate timers.
  Node* other = Node::create();
  scene->addChild(other);
  node->scheduleOnce([&](float) { calls.push_back("a"); }, 0.0f, "k");
  other->scheduleOnce([&](float) { calls.push_back("b"); }, 0.0f, "k");
  node->scheduleOnce([&](float) { calls.push_back("c"); }, 0.0f, "k2");
  h.stepFrames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"second", "a", "c", "b"}));
}

TEST_F(SchedulerTest, CallbacksMayChangeTheScheduleAndTheTree) {
  int selfCalls = 0, victimCalls = 0, laterCalls = 0;
  node->schedule(
      [&](float) {
        ++selfCalls;
        node->unschedule("self");    // itself, mid-call
        node->unschedule("victim");  // a timer that has not run yet this frame
        node->unschedule("nope");    // unknown key: harmless
        node->scheduleOnce([&](float) { ++laterCalls; }, 0.0f, "later");
      },
      "self", 0.0f);
  node->schedule([&](float) { ++victimCalls; }, "victim", 0.0f);
  h.stepFrames(1);
  EXPECT_EQ(selfCalls, 1);
  EXPECT_EQ(victimCalls, 0);
  EXPECT_EQ(laterCalls, 0);  // added during the pass: next frame
  h.stepFrames(2);
  EXPECT_EQ(selfCalls, 1);
  EXPECT_EQ(laterCalls, 1);

  // A timer that removes its own node's parent; the rest of the frame must not touch freed memory.
  Node* parent = Node::create();
  Node* child = Node::create();
  scene->addChild(parent);
  parent->addChild(child);
  int childCalls = 0;
  child->schedule(
      [&](float) {
        ++childCalls;
        parent->removeFromParent();
        child->removeFromParent();
      },
      "boom", 0.0f);
  parent->schedule([&](float) { ADD_FAILURE() << "cleaned-up timer ran"; }, "after", 0.0f);
  h.stepFrames(3);
  EXPECT_EQ(childCalls, 1);
}

TEST_F(SchedulerTest, UpdatesRunBeforeTimersInPriorityOrder) {
  std::vector<std::string> order;
  struct Updater : Node {
    std::vector<std::string>* out;
    std::string id;
    void update(float) override { out->push_back(id); }
  };
  auto make = [&](const char* id, int priority) {
    auto* u = new Updater();
    u->autorelease();
    u->out = &order;
    u->id = id;
    scene->addChild(u);
    u->scheduleUpdate(priority);
    return u;
  };
  node->schedule([&](float) { order.push_back("timer"); }, "t", 0.0f);
  make("late", 5);
  make("first", -1);
  Updater* second = make("second", 0);
  h.stepFrames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "late", "timer"}));
  second->unscheduleUpdate();
  order.clear();
  h.stepFrames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "late", "timer"}));

  // Appended in order, behind its equal; then one coming back ahead of everyone, and one moved
  // from the front to the back while still listed.
  make("tail", 5);
  second->scheduleUpdate(-2);
  order.clear();
  h.stepFrames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"second", "first", "late", "tail", "timer"}));
  second->scheduleUpdate(9);
  order.clear();
  h.stepFrames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "late", "tail", "second", "timer"}));
}

TEST_F(SchedulerTest, PausedTargetsKeepTheirPlace) {
  int calls = 0;
  node->schedule([&](float) { ++calls; }, "t", 0.1f);
  h.stepFrames(5);  // 5/6 of an interval
  node->pause();
  h.stepSeconds(10);
  EXPECT_EQ(calls, 0);
  node->resume();
  h.stepFrames(1);  // the sixth frame completes the first interval
  EXPECT_EQ(calls, 1);

  // A node outside the running scene waits too, and starts when it enters.
  RefPtr<Node> outside(Node::create());  // kept across frames without a parent
  int outsideCalls = 0;
  outside->schedule([&](float) { ++outsideCalls; }, "t", 0.0f);
  h.stepFrames(2);
  EXPECT_EQ(outsideCalls, 0);
  scene->addChild(outside.get());
  h.stepFrames(2);
  EXPECT_EQ(outsideCalls, 2);
}

TEST(SchedulerDirect, WorksForPlainTargets) {
  Scheduler s;
  int target = 0;
  int calls = 0;
  s.schedule([&](float dt) { calls += dt > 0 ? 1 : 100; }, &target, "k", 0.5f, 1, 0.0f, false);
  for (int i = 0; i < 4; ++i) s.update(0.5f);
  EXPECT_EQ(calls, 2);  // one repeat: two calls
  EXPECT_FALSE(s.isScheduled("k", &target));
  s.unscheduleAllForTarget(&target);  // nothing left: harmless
  s.unschedule("k", nullptr);
}

}  // namespace
}  // namespace engine
