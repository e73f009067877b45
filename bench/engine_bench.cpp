// One headless frame step (no drawing) of a tree of 2,000 nodes, each running
// RepeatForever(Sequence(MoveBy, ScaleTo)) and one keyed timer. Goal: at most 0.5 ms.
#include <benchmark/benchmark.h>

#include "engine/action/actions.h"
#include "engine/platform/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/testing/harness.h"

namespace {

using engine::Director;
using engine::Node;

void BM_EngineFrameStep2000Nodes(benchmark::State& state) {
  engine::testing::HarnessOptions options;
  options.setUpFiles = false;
  engine::testing::Harness harness(options);
  engine::Scene* scene = engine::Scene::create();
  harness.runScene(scene);
  engine::Layer* layer = engine::Layer::create();
  scene->addChild(layer);

  constexpr int kNodes = 2000;
  long ticks = 0;
  for (int i = 0; i < kNodes; ++i) {
    Node* n = Node::create();
    n->setPosition(static_cast<float>(i % 50) * 12.0f, static_cast<float>(i / 50) * 25.0f);
    // Groups of ten under one parent, like units with their parts.
    (i % 10 == 0 ? layer : layer->getChildren().back())->addChild(n, i % 7, i);
    n->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveBy::create(0.5f, engine::Vec2(10, 0)),
                                 engine::ScaleTo::create(0.5f, 1.0f + (i % 3) * 0.1f))));
    n->schedule([&ticks](float) { ++ticks; }, "tick", 0.1f);
  }
  Director* director = Director::getInstance();
  director->step();  // warm-up: the release pool empties

  for (auto _ : state) {
    director->step();
  }
  benchmark::DoNotOptimize(ticks);
  state.counters["nodes"] = kNodes;
}
BENCHMARK(BM_EngineFrameStep2000Nodes)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
