#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/physics_body.h"
#include "engine/physics/physics_contact.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/director.h"
#include "engine/render/sdl_renderer.h"
#include "engine/scene/node.h"
#include "engine/testing/harness.h"
#include "engine/testing/pixels.h"

namespace engine {
namespace {

// Length of one harness frame. Expected distances multiply it by the world's speed, so it has to
// match the step the harness takes: 10 units a second at speed 7 is 10 * 7 / 60, about 1.17 units
// a frame.
constexpr float kDt = 1.0f / 60.0f;

// The unit kinds of the battle field and their bit masks (category, contact test, collision).
struct Unit {
  const char* name;
  int category;
  int contactTest;
  int collision;
  bool gravity;
};
// Two units block each other only if each collision mask holds the other's category. Hero 24 holds
// mob 8 and mob 7 holds hero 1, so they block. Mob 7 holds meteor 4 too, but meteor 16 lacks mob
// 8, so the meteor goes through. Contact tests are matched separately: meteor 8 and mob 7 hold
// each other's category, so that touch is still reported.
const Unit kHero{"hero", 1, 24, 24, true};
const Unit kMercenary{"mercenary", 2, 8, 8, true};
const Unit kFlyingMercenary{"flying mercenary", 2, 8, 8, false};
const Unit kMeteor{"meteor", 4, 8, 16, true};
const Unit kMob{"mob", 8, 7, 7, true};

// A node whose destruction the test can see.
class Probe : public Node {
 public:
  static Probe* create(bool* destroyed) {
    auto* p = new Probe(destroyed);
    p->autorelease();
    return p;
  }

 private:
  explicit Probe(bool* destroyed) : destroyed_(destroyed) {}
  // Private, so outside code cannot delete a Probe directly: it dies when its last reference goes.
  // create() returns it autoreleased, so it lives on only if a parent or a RefPtr takes hold of
  // it.
  ~Probe() override {
    if (destroyed_) *destroyed_ = true;
  }
  // Not owned. It is written during destruction, so the flag must outlive the node; null means
  // nobody is watching.
  bool* destroyed_;
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() : harness_(testing::HarnessOptions::withoutFiles()) {
    scene_ = PhysicsScene::create();
    harness_.runScene(scene_);
    world_ = scene_->getPhysicsWorld();
    world_->setGravity(Vec2(0, -30));
    world_->setSpeed(7);
    world_->setSubsteps(6);
  }

  // A node with a `size` box (circle for meteors) carrying `unit`'s masks, centred at `at`.
  Node* addUnit(const Unit& unit, const Vec2& at, float size = 40.0f, Node* node = nullptr) {
    // A test may hand in its own node, such as a Probe, to be dressed as a unit.
    if (!node) node = Node::create();
    node->setContentSize(Size(size, size));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(at);
    // The first material value is the density, so a default box weighs 0.1 * 40 * 40 = 160. Tests
    // that need an impulse to equal a velocity set the mass to 1 afterwards.
    PhysicsBody* body =
        unit.category == 4
            ? PhysicsBody::createCircle(size * 0.5f, PhysicsMaterial(1.0f, 0.0f, 0.5f))
            : PhysicsBody::createBox(Size(size, size), PhysicsMaterial(0.1f, 0.5f, 0.5f));
    // Everything is set before the node joins the scene, which is when the body enters the world,
    // so no step ever sees the body with default masks.
    body->setCategoryBitmask(unit.category);
    body->setContactTestBitmask(unit.contactTest);
    body->setCollisionBitmask(unit.collision);
    body->setGravityEnable(unit.gravity);
    body->setRotationEnable(false);
    body->setName(unit.name);
    node->setPhysicsBody(body);
    scene_->addChild(node);
    return node;
  }

  // The arena: a static edge box with the ground's material, default masks.
  Node* addArena(const Vec2& centre, const Size& size) {
    // The node has no content size, so its position is the middle of the box and the walls lie
    // half of `size` away: centre y 300 with height 400 puts the floor at 300 - 200 = 100.
    Node* ground = Node::create();
    ground->setPosition(centre);
    ground->setPhysicsBody(
        PhysicsBody::createEdgeBox(size, PhysicsMaterial(0.3f, 1.0f, 0.8f), 1.0f));
    scene_->addChild(ground);
    return ground;
  }

  // Counts begin calls; `answer` is the listener's result.
  void listen(bool answer = true) {
    auto* listener = EventListenerPhysicsContact::create();
    listener->onContactBegin = [this, answer](PhysicsContact& c) {
      ++contacts_;
      lastNodes_ = {c.getNodeA(), c.getNodeB()};
      lastBodies_ = {c.getBodyA(), c.getBodyB()};
      return answer;
    };
    world_->addContactListener(listener);
  }

  // Declared first, so it is built before the constructor body creates the scene and is destroyed
  // after the members below.
  testing::Harness harness_;
  PhysicsScene* scene_ = nullptr;
  PhysicsWorld* world_ = nullptr;
  int contacts_ = 0;
  // The last pair reported. These are plain pointers that keep nothing alive, so read them before
  // the nodes are removed.
  std::pair<Node*, Node*> lastNodes_{nullptr, nullptr};
  std::pair<PhysicsBody*, PhysicsBody*> lastBodies_{nullptr, nullptr};
};

TEST_F(PhysicsTest, BoxFallsAndComesToRestOnTheEdgeBox) {
  addArena(Vec2(320, 300), Size(600, 400));  // floor at y = 100, walls 1 thick
  Node* box = addUnit(kHero, Vec2(320, 450));
  harness_.stepFrames(2);
  EXPECT_LT(box->getPositionY(), 450.0f) << "positions are copied to the node after the step";
  // 140 simulated seconds, ample for the box to drop from 450 and stop bouncing.
  harness_.stepSeconds(20);
  // Resting: centre half a box plus half the wall above the floor, not moving.
  EXPECT_NEAR(box->getPositionY(), 100.0f + 0.5f + 20.0f, 1.0f);
  EXPECT_NEAR(box->getPositionX(), 320.0f, 0.5f);
  EXPECT_LT(box->getPhysicsBody()->getVelocity().length(), 1.0f);
}

// The mover starts with its edge at 120 and the target's at 180, so at 30 units a second they
// touch after 2 simulated seconds. A mover that is not blocked ends near 100 + 420 = 520, far
// beyond the target; a blocked one stays on the left.
TEST_F(PhysicsTest, UnitPairsCollideAndReportByTheirMasks) {
  struct Case {
    Unit mover;
    Unit target;
    bool collide;
    bool report;
  };
  const Case cases[] = {
      {kHero, kMob, true, true},
      {kMob, kHero, true, true},
      {kMercenary, kMob, true, true},
      {kFlyingMercenary, kMob, true, true},
      {kMeteor, kMob, false, true},  // passes through monsters, hitting each
      {kMob, kMob, false, false},
      {kHero, kMercenary, false, false},
      {kHero, kMeteor, false, false},
      {kMercenary, kMeteor, false, false},
      {kMercenary, kFlyingMercenary, false, false},
      {kHero, kHero, false, false},
      {kMeteor, kMeteor, false, false},
  };
  world_->setGravity(Vec2(0, 0));
  listen();
  float y = 200.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mover.name) + " into " + c.target.name);
    // One listener serves all the cases, so the count starts again for each.
    contacts_ = 0;
    Node* mover = addUnit(c.mover, Vec2(100, y));
    Node* target = addUnit(c.target, Vec2(200, y));
    mover->getPhysicsBody()->setVelocity(Vec2(30, 0));
    harness_.stepSeconds(2);  // 14 s of simulated time: 420 units of travel
    EXPECT_EQ(mover->getPositionX() < target->getPositionX(), c.collide)
        << "mover at " << mover->getPositionX() << ", target at " << target->getPositionX();
    EXPECT_EQ(contacts_, c.report ? 1 : 0);
    if (c.report) {
      // Which body comes as A and which as B is not part of the contract, so either order passes.
      std::pair<Node*, Node*> swapped{lastNodes_.second, lastNodes_.first};
      EXPECT_TRUE(lastNodes_ == std::make_pair(mover, target) ||
                  swapped == std::make_pair(mover, target));
      EXPECT_EQ(lastBodies_.first->getNode(), lastNodes_.first);
      EXPECT_EQ(lastBodies_.second->getNode(), lastNodes_.second);
    }
    mover->removeFromParent();
    target->removeFromParent();
    y += 100.0f;
  }
}

TEST_F(PhysicsTest, TheArenaHoldsEveryUnitAndReportsNothing) {
  addArena(Vec2(320, 400), Size(400, 400));  // x from 120 to 520, y from 200 to 600
  listen();
  for (const Unit& unit : {kHero, kMercenary, kFlyingMercenary, kMeteor, kMob}) {
    SCOPED_TRACE(unit.name);
    // At 300 units a second a node moves 300 * 7 / 60 = 35 units a frame, more than its own size
    // of 20 and far more than the wall's thickness of 1. The 6 substeps cut that to under 6 units
    // each. The 1.5 seconds leave ample time to cover the 200 units to any wall.
    for (const Vec2& push : {Vec2(300, 0), Vec2(-300, 0), Vec2(0, 300), Vec2(0, -300)}) {
      Node* node = addUnit(unit, Vec2(320, 400), 20.0f);
      node->getPhysicsBody()->setVelocity(push);
      node->getPhysicsBody()->setVelocityLimit(300);
      harness_.stepSeconds(1.5);
      EXPECT_GT(node->getPositionX(), 120.0f);
      EXPECT_LT(node->getPositionX(), 520.0f);
      EXPECT_GT(node->getPositionY(), 200.0f);
      EXPECT_LT(node->getPositionY(), 600.0f);
      node->removeFromParent();
    }
  }
  EXPECT_EQ(contacts_, 0);
}

// The masks of hero and mob would block, so only the listener's answer can let the hero through.
TEST_F(PhysicsTest, AListenerSayingNoLetsThePairPassThrough) {
  world_->setGravity(Vec2(0, 0));
  listen(false);
  Node* hero = addUnit(kHero, Vec2(100, 300));
  Node* mob = addUnit(kMob, Vec2(200, 300));
  hero->getPhysicsBody()->setVelocity(Vec2(30, 0));
  harness_.stepSeconds(2);
  EXPECT_GT(hero->getPositionX(), mob->getPositionX());
  EXPECT_EQ(contacts_, 1) << "told once per touch, not every step";
}

TEST_F(PhysicsTest, VelocityLimitHoldsWhateverTheImpulse) {
  struct Case {
    const char* what;
    float limit;
    bool gravity;
    Vec2 impulse;
  };
  const Case cases[] = {
      {"walker", 100, true, Vec2(5000, 5000)},
      {"flyer", 30, false, Vec2(-8000, 100)},
      {"meteor", 200, true, Vec2(-50, -500)},
  };
  // Ten times the fixture's gravity, so falling as well as the impulses presses against the limit.
  world_->setGravity(Vec2(0, -300));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Node* node = addUnit(kHero, Vec2(320, 2000));
    PhysicsBody* body = node->getPhysicsBody();
    body->setMass(1);  // so the impulses below are velocities far beyond the limits
    body->setGravityEnable(c.gravity);
    body->setVelocityLimit(c.limit);
    body->applyImpulse(c.impulse);
    for (int frame = 0; frame < 60; ++frame) {
      // Both the velocity and the distance covered are checked: a clamp applied only after the
      // move would pass the first and fail the second. With limit 100 a frame may cover at most
      // 100 * 7 / 60, about 11.7 units; the factor 1.001 leaves room for rounding.
      Vec2 before = node->getPosition();
      harness_.stepFrames(1);
      float travelled = (node->getPosition() - before).length();
      ASSERT_LE(body->getVelocity().length(), c.limit * 1.001f) << "frame " << frame;
      ASSERT_LE(travelled, c.limit * 7 * kDt * 1.001f) << "frame " << frame;
      body->applyImpulse(c.impulse);  // keep pushing between frames
    }
    node->removeFromParent();
  }
  // Without a limit the same push is far faster: the limit is what held it.
  Node* free = addUnit(kHero, Vec2(320, 2000));
  free->getPhysicsBody()->setMass(1);
  free->getPhysicsBody()->applyImpulse(Vec2(5000, 5000));
  harness_.stepFrames(1);
  EXPECT_GT(free->getPhysicsBody()->getVelocity().length(), 1000.0f);
}

TEST_F(PhysicsTest, BodySettingsChangeTheMotion) {
  world_->setGravity(Vec2(0, -30));
  // Mass: an impulse J gives the velocity J / m, the mass set or the density times the area.
  struct MassCase {
    // Zero leaves the mass to the density.
    float override;
    float expectedMass;
  };
  for (const MassCase& c : {MassCase{0, 0.1f * 40 * 40}, MassCase{1, 1}, MassCase{4, 4}}) {
    SCOPED_TRACE(c.override);
    Node* node = addUnit(kHero, Vec2(320, 5000));
    PhysicsBody* body = node->getPhysicsBody();
    body->setGravityEnable(false);
    if (c.override > 0) body->setMass(c.override);
    EXPECT_FLOAT_EQ(body->getMass(), c.expectedMass);
    // The impulse shows in the velocity at once, with no step between. With the density's mass of
    // 160 it gives 8 / 160 = 0.05.
    body->applyImpulse(Vec2(8, 0));
    EXPECT_NEAR(body->getVelocity().x, 8 / c.expectedMass, 1e-4);
    node->removeFromParent();
  }

  // Gravity off: a flyer keeps its height while a walker falls.
  Node* flyer = addUnit(kFlyingMercenary, Vec2(100, 5000));
  Node* walker = addUnit(kMercenary, Vec2(200, 5000));
  harness_.stepSeconds(1);
  EXPECT_FLOAT_EQ(flyer->getPositionY(), 5000.0f);
  // Seven simulated seconds of falling: 0.5 * 30 * 49 = 735 units. The wide tolerance allows for
  // stepped motion differing from the formula.
  EXPECT_NEAR(walker->getPositionY(), 5000.0f - 0.5f * 30 * 7 * 7, 30.0f);

  // Rotation: an off-centre push spins a body only when rotation is on.
  for (bool rotation : {false, true}) {
    SCOPED_TRACE(rotation);
    Node* node = addUnit(kHero, Vec2(400, 5000));
    node->getPhysicsBody()->setGravityEnable(false);
    node->getPhysicsBody()->setRotationEnable(rotation);
    // The push is upward, 20 units to the side of the centre, so it has a turning effect. addUnit
    // turns rotation off, hence the explicit setting in both cases.
    node->getPhysicsBody()->applyImpulse(Vec2(0, 50), Vec2(20, 0));
    harness_.stepFrames(10);
    if (rotation)
      EXPECT_GT(std::fabs(node->getRotation()), 1.0f);
    else
      EXPECT_EQ(node->getRotation(), 0.0f);
    node->removeFromParent();
  }
}

TEST_F(PhysicsTest, EachFrameAdvancesSpeedTimesDtWhateverTheSubsteps) {
  world_->setGravity(Vec2(0, 0));
  struct Case {
    float speed;
    int subSteps;
  };
  for (const Case& c : {Case{7, 6}, Case{7, 1}, Case{1, 3}, Case{0, 6}}) {
    SCOPED_TRACE(std::to_string(c.speed) + " x " + std::to_string(c.subSteps));
    world_->setSpeed(c.speed);
    world_->setSubsteps(c.subSteps);
    Node* node = addUnit(kHero, Vec2(100, 300));
    node->getPhysicsBody()->setVelocity(Vec2(10, 0));
    harness_.stepFrames(30);
    // Half a second of frames at 10 units a second: speed 7 ends at 135 with 6 substeps or with 1,
    // speed 1 at 105, and speed 0 stays at 100.
    EXPECT_NEAR(node->getPositionX(), 100 + 10 * c.speed * 30 * kDt, 1e-3);
    node->removeFromParent();
  }
}

TEST_F(PhysicsTest, NodesCarryTheirBodiesInAndOutOfTheScene) {
  world_->setGravity(Vec2(0, 0));
  // Anchor at the feet: the body sits on the content centre and the node keeps its anchor.
  Node* hero = Node::create();
  hero->setContentSize(Size(100, 100));
  hero->setAnchorPoint(Vec2(0.5f, 0.0f));
  hero->setPosition(300, 300);
  PhysicsBody* body = PhysicsBody::createBox(Size(60, 60), {}, Vec2(0, -15));
  RefPtr<PhysicsBody> keepBody(body);  // still read after the node drops it
  hero->setPhysicsBody(body);
  EXPECT_EQ(body->getWorld(), nullptr) << "outside the scene";
  scene_->addChild(hero);
  EXPECT_EQ(body->getWorld(), world_);
  // The feet are at y 300 and the content is 100 high, so its centre is at 350. The box's own
  // offset of -15 shifts the shape, not the body's reported position.
  EXPECT_EQ(body->getPosition(), Vec2(300, 350));
  harness_.stepFrames(5);
  EXPECT_EQ(hero->getPosition(), Vec2(300, 300)) << "no drift at rest";

  // Game code moving the node moves the body.
  hero->setPosition(100, 200);
  body->setVelocity(Vec2(6, 0));
  harness_.stepFrames(10);
  EXPECT_NEAR(hero->getPositionX(), 100 + 6 * 7 * 10 * kDt, 1e-3);
  EXPECT_NEAR(hero->getPositionY(), 200, 1e-3);

  // Leaving the scene takes the body out; it comes back with the node.
  RefPtr<Node> keep(hero);
  hero->removeFromParent();
  EXPECT_EQ(body->getWorld(), nullptr);
  EXPECT_TRUE(world_->getBodies().empty());
  scene_->addChild(hero);
  EXPECT_EQ(body->getWorld(), world_);

  // Disabling keeps the body on the node but out of the world; a new body replaces the old.
  body->setEnabled(false);
  EXPECT_EQ(body->getWorld(), nullptr);
  EXPECT_EQ(hero->getPhysicsBody(), body);
  body->setEnabled(true);
  EXPECT_EQ(body->getWorld(), world_);
  PhysicsBody* second = PhysicsBody::createCircle(10);
  hero->setPhysicsBody(second);
  EXPECT_EQ(body->getWorld(), nullptr);
  EXPECT_EQ(body->getNode(), nullptr);
  ASSERT_EQ(world_->getBodies().size(), 1u);
  EXPECT_EQ(world_->getBodies()[0].get(), second);
}

TEST_F(PhysicsTest, ListenersMayRemoveReplaceAndPushInsideTheStep) {
  // One mob touched by two heroes in the same step: the first contact removes the mob, the
  // other must not reach a dead node. Everything runs under ASan in the sanitizer build.
  world_->setGravity(Vec2(0, 0));
  bool mobDestroyed = false;
  Node* mob = addUnit(kMob, Vec2(300, 300), 40.0f, Probe::create(&mobDestroyed));
  // Both heroes start 20 units from the mob's edges and close in at the same speed, so both
  // contacts fall in the same step.
  Node* left = addUnit(kHero, Vec2(240, 300));
  Node* right = addUnit(kHero, Vec2(360, 300));
  left->getPhysicsBody()->setVelocity(Vec2(20, 0));
  right->getPhysicsBody()->setVelocity(Vec2(-20, 0));
  int calls = 0;
  auto* listener = EventListenerPhysicsContact::create();
  listener->onContactBegin = [&](PhysicsContact& c) {
    ++calls;
    Node* monster = c.getBodyA()->getCategoryBitmask() == 8 ? c.getNodeA() : c.getNodeB();
    Node* attacker = monster == c.getNodeA() ? c.getNodeB() : c.getNodeA();
    EXPECT_EQ(monster, mob);
    monster->removeFromParent();
    // The push goes to the body that is replaced just below, so one call covers a removal, an
    // impulse and a swap while the step is still under way.
    attacker->getPhysicsBody()->applyImpulse(Vec2(0, 100));
    // A fresh body for the attacker, as a reload would do.
    PhysicsBody* fresh = PhysicsBody::createBox(Size(40, 40));
    fresh->setCategoryBitmask(1);
    fresh->setContactTestBitmask(24);
    fresh->setCollisionBitmask(24);
    fresh->setGravityEnable(false);
    attacker->setPhysicsBody(fresh);
    return true;
  };
  world_->addContactListener(listener);
  harness_.stepSeconds(1);
  EXPECT_EQ(calls, 1) << "the removed mob takes part in nothing more";
  EXPECT_TRUE(mobDestroyed) << "released after the frame";
  EXPECT_EQ(world_->getBody("mob"), nullptr);
  EXPECT_EQ(world_->getBodies().size(), 2u);
  // Steps on with the replaced bodies, after the mob has been destroyed.
  harness_.stepSeconds(1);
}

TEST_F(PhysicsTest, ABodyMovedToAnotherNodeInsideTheStepStaysInTheWorld) {
  world_->setGravity(Vec2(0, 0));
  Node* hero = addUnit(kHero, Vec2(100, 300));
  // Held because the old node is read at the end, long after it has left the scene.
  RefPtr<Node> mob(addUnit(kMob, Vec2(200, 300)));
  hero->getPhysicsBody()->setVelocity(Vec2(30, 0));
  Node* heir = nullptr;
  auto* listener = EventListenerPhysicsContact::create();
  listener->onContactBegin = [&](PhysicsContact& c) {
    Node* monster = c.getBodyA()->getCategoryBitmask() == 8 ? c.getNodeA() : c.getNodeB();
    // The mob's body goes to a fresh node; the old node leaves.
    RefPtr<PhysicsBody> body(monster->getPhysicsBody());
    // Leaving the scene takes the body out of the world, and giving it to the heir, already in the
    // scene, puts it back in the same step. The removal must not win once the step ends. The local
    // RefPtr keeps the body alive across the handover.
    monster->removeFromParent();
    heir = Node::create();
    heir->setContentSize(Size(40, 40));
    heir->setPosition(400, 300);
    scene_->addChild(heir);
    heir->setPhysicsBody(body.get());
    return false;
  };
  world_->addContactListener(listener);
  // The hero travels 30 * 7 = 210 units to x 310, well short of the heir at 400, so the listener
  // runs only once.
  harness_.stepFrames(60);
  ASSERT_NE(heir, nullptr);
  PhysicsBody* body = heir->getPhysicsBody();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->getWorld(), world_);
  EXPECT_EQ(world_->getBody("mob"), body);
  EXPECT_EQ(mob->getParent(), nullptr);
}

TEST_F(PhysicsTest, ListenerOwnedByAPausedOrDepartedNodeIsNotCalled) {
  world_->setGravity(Vec2(0, 0));
  Node* owner = Node::create();
  scene_->addChild(owner);
  int calls = 0;
  auto* listener = EventListenerPhysicsContact::create();
  listener->onContactBegin = [&](PhysicsContact&) {
    ++calls;
    return true;
  };
  world_->addContactListener(listener, owner);
  struct Case {
    const char* what;
    int expectedCalls;
  };
  // The order matters, as the cases share one owner: it runs, is paused, then leaves for good and
  // is not touched again.
  for (const Case& c : {Case{"running", 1}, Case{"paused", 0}, Case{"removed", 0}}) {
    SCOPED_TRACE(c.what);
    calls = 0;
    if (std::string(c.what) == "paused") owner->pause();
    if (std::string(c.what) == "removed") {
      // Resumed first, so that only the removal can explain the silence.
      owner->resume();
      owner->removeFromParent();
    }
    Node* hero = addUnit(kHero, Vec2(100, 300));
    Node* mob = addUnit(kMob, Vec2(200, 300));
    hero->getPhysicsBody()->setVelocity(Vec2(30, 0));
    harness_.stepSeconds(1);
    EXPECT_EQ(calls, c.expectedCalls);
    hero->removeFromParent();
    mob->removeFromParent();
  }
}

TEST_F(PhysicsTest, ABodyThatDoesNotTurnKeepsItsTurnWhileItMoves) {
  // A box set at 30 degrees that cannot turn, and one that can but is never pushed to: both glide
  // right, and their corners stay where a box at 30 degrees centred on the moved node has them.
  world_->setGravity(Vec2(0, 0));
  for (bool rotation : {false, true}) {
    SCOPED_TRACE(rotation);
    Node* turned = Node::create();
    turned->setRotation(30.0f);
    Node* node = addUnit(kHero, Vec2(100, 300), 40.0f, turned);
    node->getPhysicsBody()->setRotationEnable(rotation);
    node->getPhysicsBody()->setVelocity(Vec2(10, 0));
    harness_.stepFrames(30);
    EXPECT_NEAR(node->getPositionX(), 100 + 10 * 7 * 30 * kDt, 1e-3);
    EXPECT_FLOAT_EQ(node->getRotation(), 30.0f);
    const Vec2 centre = node->getPosition();
    const auto outlines = world_->debugOutlines();
    ASSERT_EQ(outlines.size(), 1u);
    ASSERT_EQ(outlines[0].size(), 4u);
    const float c = std::cos(30.0f * static_cast<float>(M_PI) / 180.0f),
                s = std::sin(30.0f * static_cast<float>(M_PI) / 180.0f);
    for (const Vec2& corner : outlines[0]) {
      // Back into the box's own frame (the node turns clockwise for a positive rotation).
      const Vec2 d = corner - centre;
      const float x = d.x * c - d.y * s, y = d.x * s + d.y * c;
      EXPECT_NEAR(std::fabs(x), 20.0f, 1e-3) << corner.x << "," << corner.y;
      EXPECT_NEAR(std::fabs(y), 20.0f, 1e-3) << corner.x << "," << corner.y;
    }
    node->removeFromParent();
  }
}

TEST_F(PhysicsTest, DebugOutlinesFollowTheBodies) {
  world_->setDebugDraw(true);
  world_->setGravity(Vec2(0, 0));
  Node* node = addUnit(kHero, Vec2(100, 200), 40.0f);
  addArena(Vec2(320, 300), Size(200, 100));
  // No frame has been stepped, so the shapes are exactly where they were placed. The box was added
  // first and comes first; each arena wall is a segment of two points, the floor starting at (320
  // - 100, 300 - 50).
  auto outlines = world_->debugOutlines();
  ASSERT_EQ(outlines.size(), 5u);  // the box and four walls
  float minX = 1e9f, maxX = -1e9f;
  for (const Vec2& p : outlines[0]) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
  }
  EXPECT_FLOAT_EQ(minX, 80.0f);
  EXPECT_FLOAT_EQ(maxX, 120.0f);
  EXPECT_EQ(outlines[1].size(), 2u);
  EXPECT_EQ(outlines[1][0], Vec2(220, 250));

  // Drawn over the scene only while debug drawing is on.
  std::string error;
  auto renderer = SdlRenderer::createHeadless(640, 1024, error);
  ASSERT_NE(renderer, nullptr) << error;
  Director::getInstance()->setRenderer(renderer.get());
  for (bool on : {true, false}) {
    SCOPED_TRACE(on);
    world_->setDebugDraw(on);
    Director::getInstance()->drawScene();
    auto image = testing::Image::grab(*renderer);
    // Around the box's left side (x = 80) and the arena's floor (y = 250).
    EXPECT_EQ(image.count(78, 190, 83, 210, 220, 35, 35, 40) > 0, on);
    EXPECT_EQ(image.count(300, 248, 340, 253, 220, 35, 35, 40) > 0, on);
    EXPECT_EQ(image.count(90, 190, 110, 210, 220, 35, 35, 40), 0) << "outlines only";
  }
  // The director holds only a plain pointer, so it is cleared before the local renderer is
  // destroyed.
  Director::getInstance()->setRenderer(nullptr);
  node->removeFromParent();
}

}  // namespace
}  // namespace engine
