// One frame of the engine core: the director's tick of schedules and actions, then a full visit in draw
// order with the null renderer, over a scene of 1,000 sprites with 1,000 running actions and a
// 2,000-particle system. Reports time per frame and heap allocations per steady frame.
//
// The null renderer reads no particle, and a particle system works out only what is read: the second
// figure has a renderer that walks the drawn particles as a real one does, so the whole simulation runs.
// After the table both are printed against the goal (at most 40 us and no allocation a frame).

#include <benchmark/benchmark.h>

#include <cstdio>

#include "engine/core/actions.h"
#include "engine/core/engine.h"
#include "engine/core/particle_system.h"
#include "engine/core/renderer.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "single_runs.h"
#include "tests/support/allocation_counter.h"

namespace {

constexpr int kSprites = 1000;
constexpr int kParticles = 2000;
constexpr double kFrame = 1.0 / 60.0;

// A particle system that stays full: a lifespan of 1 s and a rate that refills it in that time.
engine::ParticleConfig fullEmitter() {
    engine::ParticleConfig c;
    c.maxParticles = kParticles;
    c.life = 1.0f;
    c.lifeVar = 0.2f;
    c.emissionRate = static_cast<float>(kParticles) / 0.8f;
    c.angleVar = 180.0f;
    c.speed = 80.0f;
    c.speedVar = 40.0f;
    c.gravity = {0.0f, -50.0f};
    c.radialAccel = 10.0f;
    c.tangentialAccel = 20.0f;
    c.startSize = 16.0f;
    c.endSize = 4.0f;
    c.startSpinVar = 90.0f;
    return c;
}

constexpr double kGoalMicroseconds = 40.0;

// Draws nothing, but reads every drawn particle as a renderer does to place its quads.
class ParticleReadingRenderer final : public engine::Renderer {
public:
    void drawImage(const engine::ImageDraw&) override {}
    void drawLabel(const engine::Label&, const engine::Affine&) override {}
    void drawParticles(const engine::ParticleSystem& system, const engine::Affine&) override {
        for (const engine::Particle& p : system.drawnParticles()) sum += p.pos.x + p.pos.y + p.size + p.color.a;
    }
    float sum = 0.0f;
};

void frame(engine::Director& director, engine::Renderer& renderer) {
    director.beginFrame();
    director.applyPendingSceneChange();
    director.tick(kFrame);
    director.draw(renderer);
    director.endFrame();
}

template <class FrameRenderer>
void coreFrame(benchmark::State& state) {
    engine::Engine engine;
    engine.random().setSeed(1);
    engine.setImageSource(std::make_unique<engine::FakeImageSource>(engine::Size{64, 64}));

    auto scene = engine::Scene::create();
    const auto wobble = engine::RepeatForever::make(engine::Sequence::make(
        engine::MoveBy::make(0.5, {30.0f, 10.0f}), engine::RotateBy::make(0.25, 45.0f),
        engine::MoveBy::make(0.5, {-30.0f, -10.0f}), engine::RotateBy::make(0.25, -45.0f)));
    for (int i = 0; i < kSprites; ++i) {
        auto sprite = engine::Sprite::create(i % 2 ? "Tooth.png" : "Brush.png");
        sprite->setPosition(static_cast<float>(i % 40) * 19.0f, static_cast<float>(i / 40) * 40.0f);
        scene->addChild(std::move(sprite), i % 3)->runAction(*wobble);
    }
    engine::ParticleSystem* particles =
        scene->addChild(std::make_unique<engine::ParticleSystem>(fullEmitter()), 5);
    particles->setPosition(384.0f, 512.0f);
    engine.director().runWithScene(std::move(scene));

    FrameRenderer renderer;
    // Into the steady state: the emitter full, every action past its first cycle, scratch space grown.
    for (int i = 0; i < 180; ++i) frame(engine.director(), renderer);

    const long allocationsBefore = testing_support::allocationCount();
    for (auto _ : state) {
        frame(engine.director(), renderer);
        benchmark::ClobberMemory();
    }
    const long allocations = testing_support::allocationCount() - allocationsBefore;

    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["particles"] = static_cast<double>(particles->particles().size());
    state.counters["actions"] = 0;
    for (const auto& child : engine.director().runningScene()->children()) {
        state.counters["actions"] += static_cast<double>(child->runningActionCount());
    }
}

void BM_CoreFrame(benchmark::State& state) { coreFrame<engine::NullRenderer>(state); }
void BM_CoreFrameReadingParticles(benchmark::State& state) { coreFrame<ParticleReadingRenderer>(state); }

}  // namespace

BENCHMARK(BM_CoreFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CoreFrameReadingParticles)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::SingleRunsReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nthe engine frame (medians of single runs; goal: at most %.0f us and no allocation):\n",
                kGoalMicroseconds);
    for (const char* name : {"BM_CoreFrame", "BM_CoreFrameReadingParticles"}) {
        const double us = reporter.medianTime(name), allocs = reporter.medianCounter(name, "allocs_per_frame");
        if (us < 0) continue;
        std::printf("  %-30s %7.1f us  %4.0f allocations a frame   %s\n", name, us, allocs,
                    us <= kGoalMicroseconds && allocs == 0 ? "met" : "MISSED");
    }
    benchmark::Shutdown();
    return 0;
}
