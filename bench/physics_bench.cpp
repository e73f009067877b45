// One frame of the battle field's physics: 20 mobs, 5 mercenaries (two flying), the hero and
// 12 meteors in the arena, speed 7 in 6 sub-steps. Goal: at most 0.2 ms per frame.
#include <benchmark/benchmark.h>

#include <random>

#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/node.h"
#include "engine/testing/harness.h"

namespace {

using namespace engine;

Node* addUnit(Scene* scene, const Vec2& at, float size, int category, int contactTest,
              int collision, bool circle, bool gravity, float velocityLimit) {
  // Callers pass size 100, so a box is 60 by 60 with its centre 15 below the node's, while a
  // circle has radius 50 and spans the full width.
  Node* node = Node::create();
  node->setContentSize(Size(size, size));
  node->setAnchorPoint(Vec2(0.5f, 0.5f));
  node->setPosition(at);
  PhysicsBody* body =
      circle ? PhysicsBody::createCircle(size * 0.5f, PhysicsMaterial(1.0f, 0.0f, 0.5f))
             : PhysicsBody::createBox(Size(size * 0.6f, size * 0.6f),
                                      PhysicsMaterial(0.1f, 0.5f, 0.5f), Vec2(0, -0.15f * size));
  body->setCategoryBitmask(category);
  body->setContactTestBitmask(contactTest);
  body->setCollisionBitmask(collision);
  body->setRotationEnable(false);
  body->setGravityEnable(gravity);
  // Every unit weighs the same whatever its shape or material, so one impulse changes each one's
  // speed alike.
  body->setMass(1);
  body->setVelocityLimit(velocityLimit);
  node->setPhysicsBody(body);
  scene->addChild(node);
  return node;
}

void BM_BattlePhysicsFrame(benchmark::State& state) {
  testing::HarnessOptions options;
  options.setUpFiles = false;
  testing::Harness harness(options);
  PhysicsScene* scene = PhysicsScene::create();
  harness.runScene(scene);
  PhysicsWorld* world = scene->getPhysicsWorld();
  world->setGravity(Vec2(0, -30));
  world->setSpeed(7);
  world->setSubsteps(6);

  // The box is centred on the node, so its walls run from 5 to 635 across and from 145 to 515 up.
  Node* ground = Node::create();
  ground->setPosition(320, 330);
  ground->setPhysicsBody(
      PhysicsBody::createEdgeBox(Size(630, 370), PhysicsMaterial(0.3f, 1.0f, 0.8f), 1.0f));
  scene->addChild(ground);

  // The fixed seed repeats the same starting layout and hops on every run. The lowest box unit
  // reaches down to 200 - 15 - 30 = 155, still above the floor at 145.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> x(60, 580), y(200, 480);
  std::vector<PhysicsBody*> hoppers;
  // Mobs are category 8. Their mask 7 = 1 + 2 + 4 names the hero, the mercenaries and the meteors,
  // but not other mobs.
  for (int i = 0; i < 20; ++i)
    hoppers.push_back(addUnit(scene, Vec2(x(random), y(random)), 100, 8, 7, 7, false, true, 100)
                          ->getPhysicsBody());
  for (int i = 0; i < 5; ++i) {
    // Flyers get no gravity and a lower speed limit, 30 instead of 100.
    bool flying = i == 2 || i == 4;
    hoppers.push_back(
        addUnit(scene, Vec2(x(random), y(random)), 100, 2, 8, 8, false, !flying, flying ? 30 : 100)
            ->getPhysicsBody());
  }
  hoppers.push_back(
      addUnit(scene, Vec2(320, 300), 100, 1, 24, 24, false, true, 100)->getPhysicsBody());
  // Meteors stay out of hoppers, so this one impulse is the only push the loop's owner gives them.
  for (int i = 0; i < 12; ++i) {
    PhysicsBody* meteor =
        addUnit(scene, Vec2(x(random), y(random) + 100), 100, 4, 8, 16, true, true, 200)
            ->getPhysicsBody();
    meteor->applyImpulse(Vec2(-50, -500));
  }
  auto listener = EventListenerPhysicsContact::create();
  int64_t contacts = 0;
  listener->onContactBegin = [&](PhysicsContact&) {
    ++contacts;
    return true;
  };
  world->addContactListener(listener);

  std::uniform_real_distribution<float> hop(-50, 50);
  int frame = 0;
  for (auto _ : state) {
    // The units hop about as they do in battle, so the world never settles.
    if (++frame % 30 == 0)
      for (PhysicsBody* body : hoppers) body->applyImpulse(Vec2(hop(random), 50));
    // The world is stepped directly with a fixed dt, so neither the Director's other work nor the
    // machine's speed changes what is simulated per frame.
    world->update(1.0f / 60.0f);
  }
  state.counters["bodies"] = static_cast<double>(world->getBodies().size());
  // A total over all iterations, so it grows with the length of the run.
  state.counters["contacts"] = static_cast<double>(contacts);
}

}  // namespace

BENCHMARK(BM_BattlePhysicsFrame)->Unit(benchmark::kMicrosecond);
