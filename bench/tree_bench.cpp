// Building and clearing one node's children: n siblings added at mixed z (the order they draw in read
// once, as the next frame would), then all removed again, in the running scene. Removing calls each
// child's onExit and hands it to the director, which frees it at the end of the frame; that freeing is
// timed too. The argument is n, so the figures show how the cost grows.

#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace {

// An engine with an empty scene on stage.
struct Stage {
    engine::Engine engine;
    engine::Scene* scene = nullptr;
    Stage() {
        auto s = engine::Scene::create();
        scene = s.get();
        engine.director().runWithScene(std::move(s));
        engine.director().beginFrame();
        engine.director().applyPendingSceneChange();
    }
};

void addSiblings(engine::Node& parent, int n) {
    for (int i = 0; i < n; ++i) parent.addChild(engine::Node::create(), i % 3);
    benchmark::DoNotOptimize(parent.children().front().get());
}

void BM_AddChildren(benchmark::State& state) {
    Stage stage;
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        engine::Node* parent = stage.scene->addChild(engine::Node::create());
        addSiblings(*parent, n);
        state.PauseTiming();
        parent->removeFromParent();
        stage.engine.director().endFrame();
        state.ResumeTiming();
    }
}

void BM_RemoveAllChildren(benchmark::State& state) {
    Stage stage;
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        engine::Node* parent = stage.scene->addChild(engine::Node::create());
        addSiblings(*parent, n);
        state.ResumeTiming();
        parent->removeAllChildren();
        stage.engine.director().endFrame();
        state.PauseTiming();
        parent->removeFromParent();
        stage.engine.director().endFrame();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_AddChildren)->RangeMultiplier(2)->Range(1 << 10, 1 << 14)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveAllChildren)->RangeMultiplier(2)->Range(1 << 10, 1 << 14)->Unit(benchmark::kMillisecond);
