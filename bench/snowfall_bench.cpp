// The snowfall of the menu screens on its own: the two emitters the home and selection screens show
// ("Home_SnowParticlas.plist" at (0, 1024), "Snowflack_Particals.plist" at (217, 1088)), loaded from the
// generated asset pack, in their steady state, one headless frame (a tick, no drawing) at a time.

#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/layer.h"
#include "engine/core/particle_system.h"
#include "engine/core/scene.h"
#include "tests/support/allocation_counter.h"

namespace {

void headlessFrame(engine::Director& director) {
    director.beginFrame();
    director.applyPendingSceneChange();
    director.tick(1.0 / 60.0);
    director.endFrame();
}

void BM_MenuSnowfall(benchmark::State& state) {
    engine::Engine engine;
    engine.random().setSeed(1);
    engine.files().addSearchPath(PAVRELO_PACK_DIR);

    auto scene = engine::Scene::create();
    engine::Layer* layer = scene->addChild(engine::Layer::create());
    engine::ParticleSystem* snow = layer->addChild(engine::ParticleSystem::create("Home_SnowParticlas.plist"));
    snow->setPosition(0, 1024);
    engine::ParticleSystem* flakes = layer->addChild(engine::ParticleSystem::create("Snowflack_Particals.plist"));
    flakes->setPosition(217, 1088);
    if (snow->config().maxParticles == 0 || flakes->config().maxParticles == 0) {
        state.SkipWithError("the snow plists are not in the asset pack: build the pavrelo_assets target");
        return;
    }
    engine.director().runWithScene(std::move(scene));

    // A minute of snow: both emitters full, every particle born at its own time.
    for (int i = 0; i < 3600; ++i) headlessFrame(engine.director());

    const long allocationsBefore = testing_support::allocationCount();
    for (auto _ : state) {
        headlessFrame(engine.director());
        benchmark::ClobberMemory();
    }
    const long allocations = testing_support::allocationCount() - allocationsBefore;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["particles"] = static_cast<double>(snow->particles().size() + flakes->particles().size());
}

}  // namespace

BENCHMARK(BM_MenuSnowfall)->Unit(benchmark::kMicrosecond);
