/*
 * Runs engine actions on nodes in a headless scene and checks what they leave behind after an
 * exact amount of stepped time. The fixture supplies the harness `h`, the `scene` and a `node` in
 * it. A test usually starts actions with runAction, steps the harness by frames or seconds, then
 * reads the node's position, scale, opacity or running action count. Callbacks write into locals
 * of the test, which outlive the steps that fire them. Expected values assume frames of 1/60 s, so
 * changing a duration means working out the frame counts again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/actions.h"
#include "engine/platform/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/testing/harness.h"
#include "engine/testing/headless_test.h"

namespace engine {
namespace {

using engine::testing::Harness;
using engine::testing::HarnessOptions;

class ActionTest : public testing::NodeInSceneTest {};

TEST_F(ActionTest, SequenceFiresItsCallbackOnTheRightFrame) {
  int firedOnFrame = 0, calls = 0;
  node->runAction(Sequence::create(
      MoveTo::create(0.3f, Vec2(30, 0)), DelayTime::create(0.5f), CallFunc::create([&] {
        ++calls;
        firedOnFrame = static_cast<int>(Director::getInstance()->getTotalFrames());
      })));
  // Read before any frame is stepped, so the difference below counts just the frames the sequence
  // took: 0.3 s + 0.5 s = 0.8 s, or 48 frames.
  const uint64_t start = Director::getInstance()->getTotalFrames();
  h.stepFrames(9);  // half way along the move
  EXPECT_TRUE(node->getPosition().equals(Vec2(15, 0), 1e-3f));
  h.stepFrames(9);
  EXPECT_TRUE(node->getPosition().equals(Vec2(30, 0), 1e-3f));
  // This goes on to frame 58, ten past the expected call, so a second call would be counted.
  h.stepFrames(40);
  EXPECT_EQ(calls, 1);                                    // once, never again
  EXPECT_EQ(firedOnFrame - static_cast<int>(start), 48);  // 0.8 s of 1/60 s frames
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, LeftoverTimeGoesToTheNextAction) {
  // 0.025 s moves with 1/60 s frames: every frame ends part-way into a later move.
  node->runAction(Sequence::create(MoveBy::create(0.025f, Vec2(10, 0)),
                                   MoveBy::create(0.025f, Vec2(0, 10)),
                                   MoveBy::create(0.025f, Vec2(10, 0))));
  struct Expect {
    // Counted from the previous entry, so the checks fall after frames 2, 3, 4 and 5.
    int frames;
    Vec2 position;
  };
  // After 2 frames (1/30 s): first move done, 1/120 s into the second (a third of it).
  const Expect steps[] = {
      {2, {10, 10.0f / 3}}, {1, {10, 10}}, {1, {10 + 20.0f / 3, 10}}, {1, {20, 10}}};
  // Frame 3 ends at 0.05 s, just as the second move does. Frame 4 is 1/60 s into the third move,
  // two thirds of 0.025 s, hence 20/3 of its 10 units. If leftover time were dropped at each
  // hand-over, the positions would lag behind these.
  for (const auto& s : steps) {
    h.stepFrames(s.frames);
    EXPECT_TRUE(node->getPosition().equals(s.position, 1e-3f))
        << node->getPositionX() << "," << node->getPositionY();
  }
}

TEST_F(ActionTest, IntervalActionsReachTheirTargets) {
  struct Case {
    const char* what;
    // A factory, so that the action is created right before it runs on its own node.
    std::function<Action*()> make;
    std::function<bool(Node*)> check;
  };
  // The less obvious results: turning from 0 to 350 degrees goes 10 degrees backwards and ends at
  // -10, and a tint of -300 on a red of 255 stops at 0 instead of wrapping round. Repeat takes 4 x
  // 0.05 = 0.2 s, as long as the longest of the other cases.
  const Case cases[] = {
      {"MoveTo", [] { return MoveTo::create(0.2f, Vec2(5, 6)); },
       [](Node* n) { return n->getPosition().equals(Vec2(5, 6)); }},
      {"JumpBy lands", [] { return JumpBy::create(0.2f, Vec2(40, 0), 100, 2); },
       [](Node* n) { return n->getPosition().equals(Vec2(40, 0)); }},
      {"ScaleTo xy", [] { return ScaleTo::create(0.2f, 2.0f, 0.5f); },
       [](Node* n) { return n->getScaleX() == 2.0f && n->getScaleY() == 0.5f; }},
      {"ScaleBy", [] { return ScaleBy::create(0.2f, 3.0f); },
       [](Node* n) { return std::abs(n->getScaleX() - 3.0f) < 1e-4f; }},
      {"RotateTo shortest way", [] { return RotateTo::create(0.2f, 350.0f); },
       [](Node* n) { return std::abs(n->getRotation() - -10.0f) < 1e-3f; }},
      {"RotateBy", [] { return RotateBy::create(0.2f, 720.0f); },
       [](Node* n) { return std::abs(n->getRotation() - 720.0f) < 1e-3f; }},
      {"FadeOut", [] { return FadeOut::create(0.2f); },
       [](Node* n) { return n->getOpacity() == 0; }},
      {"TintTo", [] { return TintTo::create(0.2f, 10, 20, 30); },
       [](Node* n) { return n->getColor() == Color3B(10, 20, 30); }},
      {"TintBy clamps", [] { return TintBy::create(0.2f, -300, 0, 0); },
       [](Node* n) { return n->getColor() == Color3B(0, 255, 255); }},
      {"Blink restores visibility", [] { return Blink::create(0.2f, 3); },
       [](Node* n) { return n->isVisible(); }},
      {"Spawn runs both",
       [] { return Spawn::create(MoveBy::create(0.1f, Vec2(0, 9)), FadeTo::create(0.2f, 100)); },
       [](Node* n) { return n->getPosition().equals(Vec2(0, 9)) && n->getOpacity() == 100; }},
      {"Repeat", [] { return Repeat::create(MoveBy::create(0.05f, Vec2(1, 0)), 4); },
       [](Node* n) { return n->getPosition().equals(Vec2(4, 0)); }},
      {"Eased move ends exactly",
       [] { return EaseElasticOut::create(MoveBy::create(0.2f, Vec2(7, 0))); },
       [](Node* n) { return n->getPosition().equals(Vec2(7, 0)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh node per case keeps one case's position, scale or colour out of the next.
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(c.make());
    // Longer than the 0.2 s cases, so each action has ended and must also have left the node's
    // running list.
    h.stepSeconds(0.25);
    EXPECT_TRUE(c.check(n));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
  }
}

// Both moves write the same position. Each has to add its own share to what is there; one that
// wrote start plus progress would wipe out the other's part.
TEST_F(ActionTest, MovesOnOneNodeAddUp) {
  node->runAction(MoveBy::create(0.5f, Vec2(10, 0)));
  node->runAction(MoveBy::create(0.5f, Vec2(0, 20)));
  h.stepSeconds(0.5);
  EXPECT_TRUE(node->getPosition().equals(Vec2(10, 20), 1e-3f));
}

// Ten seconds of 0.1 s rounds make 100 callbacks and 100 units. A small loss of time or distance
// at each restart would pile up and show in one of the two figures.
TEST_F(ActionTest, RepeatForeverKeepsCyclingWithoutDrift) {
  int rounds = 0;
  node->runAction(RepeatForever::create(
      Sequence::create(MoveBy::create(0.1f, Vec2(1, 0)), CallFunc::create([&] { ++rounds; }))));
  h.stepSeconds(10);
  EXPECT_EQ(rounds, 100);
  EXPECT_NEAR(node->getPositionX(), 100.0f, 1e-2f);
}

TEST_F(ActionTest, EasingCurvesKeepTheirEnds) {
  using Curve = float (*)(float);
  const std::pair<const char*, Curve> curves[] = {
      {"sineIn", easing::sineIn},         {"sineOut", easing::sineOut},
      {"sineInOut", easing::sineInOut},   {"expIn", easing::exponentialIn},
      {"expOut", easing::exponentialOut}, {"backIn", easing::backIn},
      {"backOut", easing::backOut},       {"bounceOut", easing::bounceOut},
  };
  for (const auto& [name, f] : curves) {
    // The start is allowed a wider error than the end, because the end decides where an eased
    // action leaves its node.
    EXPECT_NEAR(f(0.0f), 0.0f, 2e-3f) << name;
    EXPECT_NEAR(f(1.0f), 1.0f, 1e-5f) << name;
  }
  // Between their ends curves may leave the range 0 to 1, so code using them can't assume a
  // clamped value.
  EXPECT_LT(easing::backIn(0.2f), 0.0f);   // pulls back first
  EXPECT_GT(easing::backOut(0.8f), 1.0f);  // overshoots
  EXPECT_GT(easing::elasticOut(0.1f, 0.3f), 1.0f);
  // At half time sineIn still trails the straight line and sineOut is already ahead of it.
  EXPECT_LT(easing::sineIn(0.5f), 0.5f);
  EXPECT_GT(easing::sineOut(0.5f), 0.5f);
}

TEST_F(ActionTest, TagsStopTheRightActions) {
  Action* a = node->runAction(MoveBy::create(1.0f, Vec2(10, 0)));
  a->setTag(1);
  Action* b = node->runAction(ScaleTo::create(1.0f, 2.0f));
  b->setTag(2);
  EXPECT_EQ(node->getActionByTag(2), b);
  h.stepSeconds(0.5);
  // Stopping keeps the progress made: half of the 10 units stay, while the scaling under tag 2
  // runs on to its end.
  node->stopActionByTag(1);
  node->stopActionByTag(1);   // gone already
  node->stopActionByTag(42);  // never existed
  h.stepSeconds(0.5);
  EXPECT_NEAR(node->getPositionX(), 5.0f, 1e-3f);
  EXPECT_NEAR(node->getScale(), 2.0f, 1e-3f);
  EXPECT_EQ(node->getActionByTag(2), nullptr);

  // The reference held here keeps the action alive after the node lets go of it, so the pointer
  // passed to stopAction below is still valid.
  RefPtr<Action> finished(node->runAction(DelayTime::create(0.1f)));
  h.stepSeconds(0.2);
  node->stopAction(finished.get());  // finished: harmless
  node->stopAllActions();
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

  // A running action is not run on a second node; a clone is.
  Node* other = Node::create();
  scene->addChild(other);
  Action* move = node->runAction(MoveBy::create(1.0f, Vec2(1, 1)));
  other->runAction(move);
  EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
  other->runAction(move->clone());
  EXPECT_EQ(other->getNumberOfRunningActions(), 1u);
}

// Three ways of ending actions while they are being stepped share the counter `after`. Its
// callbacks come after the removal or stop in their sequence or spawn, so any action that carries
// on past that point makes it non-zero.
TEST_F(ActionTest, NodesRemovingThemselvesFromTheirActionsAreSafe) {
  // RemoveSelf in the middle: the rest of the sequence never runs.
  int after = 0;
  node->runAction(Sequence::create(MoveBy::create(0.1f, Vec2(1, 0)), RemoveSelf::create(),
                                   CallFunc::create([&] { ++after; })));
  // A sibling whose callback removes its parent while its other actions still run.
  Node* parent = Node::create();
  Node* child = Node::create();
  scene->addChild(parent);
  parent->addChild(child);
  // The child leaves the scene with its parent and is then used again, so it and the running
  // action must stay alive until this callback returns.
  child->runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create([&] {
                                      parent->removeFromParent();
                                      child->stopAllActions();
                                    }),
                                    CallFunc::create([&] { ++after; })));
  // Gives the child a second unfinished action at the moment its parent is removed.
  child->runAction(RepeatForever::create(RotateBy::create(0.01f, 1.0f)));
  // Stopping all actions from inside a Spawn's child.
  Node* third = Node::create();
  scene->addChild(third);
  third->runAction(Spawn::create(CallFunc::create([&] { third->stopAllActions(); }),
                                 CallFunc::create([&] { ++after; })));
  h.stepSeconds(0.5);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(scene->getChildrenCount(), 1u);  // only `third`, which stopped but stayed
  EXPECT_EQ(third->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, PausedNodeResumesWhereItWas) {
  node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
  h.stepFrames(30);
  // 30 frames have covered half of the 60 units. The five seconds of pause must add nothing, and
  // the last 30 frames cover the rest.
  node->pause();
  h.stepSeconds(5);
  EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f);
  // Actions run while paused wait as well.
  node->runAction(FadeOut::create(0.1f));
  // Ten times the fade's length passes, yet the opacity stays at 255 until the node resumes.
  h.stepSeconds(1);
  EXPECT_EQ(node->getOpacity(), 255);
  node->resume();
  h.stepFrames(30);
  EXPECT_NEAR(node->getPositionX(), 60.0f, 1e-3f);
  EXPECT_EQ(node->getOpacity(), 0);
}

// A stand-in for a sprite: records the frames it is given.
class FrameProbe : public Node {
 public:
  static FrameProbe* create() {
    auto* p = new FrameProbe();
    p->autorelease();
    return p;
  }
  // `frame_` holds a reference to the current frame, while `shown` keeps bare pointers for
  // comparing, so the test must keep the frames alive itself.
  void setDisplayFrame(Ref* frame) override {
    frame_ = frame;
    shown.push_back(frame);
  }
  Ref* getDisplayFrame() const override { return frame_.get(); }
  void setPercentage(float p) override { percentage = p; }
  float getPercentage() const override { return percentage; }
  void setFlippedX(bool f) override { flippedX = f; }

  std::vector<Ref*> shown;
  // Starting away from 0 shows that progress begins at the current value: half way from 20 to 80
  // is 50, not 40.
  float percentage = 20.0f;
  bool flippedX = false;

 private:
  RefPtr<Ref> frame_;
};

// Frames pass through the hooks as plain Ref pointers, so an empty object will do and no image is
// needed.
struct Frame : Ref {};

TEST_F(ActionTest, AnimateProgressAndFlipDriveTheNodeHooks) {
  FrameProbe* p = FrameProbe::create();
  scene->addChild(p);
  RefPtr<Ref> original(new Frame());
  // The new object starts with one reference and the RefPtr adds its own; releasing the first
  // leaves the RefPtr as sole owner. The frames below are handled the same way.
  original->release();
  p->setDisplayFrame(original.get());
  // Without this the original would already be the last frame shown, and the restore check would
  // pass even if the animation did nothing.
  p->shown.clear();

  std::vector<RefPtr<Ref>> frames;
  for (int i = 0; i < 3; ++i) {
    frames.emplace_back(new Frame());
    frames.back()->release();
  }
  // Three frames of 0.1 s played twice fill the 0.6 s stepped below. Putting the original frame
  // back must not call the frame callback, or a seventh index would appear.
  Animation* anim = Animation::create(frames, 0.1f, 2);
  anim->setRestoreOriginalFrame(true);
  std::vector<int> indices;
  Animate* animate = Animate::create(anim);
  animate->setFrameCallback([&](Node*, int i) { indices.push_back(i); });
  p->runAction(animate);
  h.stepSeconds(0.6);
  EXPECT_EQ(indices, (std::vector<int>{0, 1, 2, 0, 1, 2}));
  ASSERT_FALSE(p->shown.empty());
  EXPECT_EQ(p->shown.back(), original.get());  // restored at the end

  p->runAction(Sequence::create(ProgressTo::create(0.2f, 80.0f), FlipX::create(true)));
  h.stepSeconds(0.1);
  EXPECT_NEAR(p->percentage, 50.0f, 1e-3f);
  // The first 0.1 s of this ends the progress; the rest leaves time for the flip that follows it
  // in the sequence.
  h.stepSeconds(0.2);
  EXPECT_NEAR(p->percentage, 80.0f, 1e-3f);
  EXPECT_TRUE(p->flippedX);
}

// Each action is followed by its reverse: (5, -3) and back, then scale times 2 and times 1/2. The
// four take 0.4 s, within the 0.5 s stepped.
TEST_F(ActionTest, ReversesUndoTheirActions) {
  MoveBy* move = MoveBy::create(0.1f, Vec2(5, -3));
  node->runAction(Sequence::create(move, move->reverse(), ScaleBy::create(0.1f, 2.0f),
                                   ScaleBy::create(0.1f, 2.0f)->reverse()));
  h.stepSeconds(0.5);
  EXPECT_TRUE(node->getPosition().equals(Vec2(0, 0), 1e-3f));
  EXPECT_NEAR(node->getScale(), 1.0f, 1e-4f);
  // A move to a fixed point doesn't say where it came from, so it has no reverse and callers get
  // null.
  EXPECT_EQ(MoveTo::create(1, Vec2())->reverse(), nullptr);
}

}  // namespace
}  // namespace engine
