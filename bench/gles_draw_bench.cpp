// The GLES 2 renderer of the app library against the SDL backend's renderer on SDL's OpenGL renderer, on
// the same 768 x 1024 frame of 500 tinted, rotated sprites and 2,000 particles, both on Mesa (llvmpipe
// without a GPU): GLES through an offscreen EGL context, SDL through its offscreen video driver. Each
// frame ends by reading one pixel back, so the frame is really finished. Draw calls are counted per
// frame: the GLES renderer counts its own; the SDL renderer hands SDL one geometry call per sprite and per
// particle system, each of which SDL's OpenGL renderer draws on its own.
//
// The SDL runs go first and close their video subsystem before the EGL context is made, as SDL keeps its
// own idea of which context is current, so the two cannot take turns frame by frame; on a busy machine the
// runs are repeated and the summary prints the fastest repetition of each, with the draw calls.

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/label.h"
#include "engine/core/renderer.h"
#include "engine/gles/gl.h"
#include "engine/gles/gles_renderer.h"
#include "engine/sdl/sdl_renderer.h"
#include "offscreen_gl.h"
#include "sprite_field.h"

namespace {

using namespace bench;

// Passes every draw on and counts the geometry calls the SDL renderer makes of them.
class CountingRenderer final : public engine::Renderer {
public:
    explicit CountingRenderer(engine::Renderer& inner) : inner_(inner) {}
    void drawImage(const engine::ImageDraw& draw) override {
        ++calls;
        inner_.drawImage(draw);
    }
    void drawLabel(const engine::Label& label, const engine::Affine& transform) override {
        ++calls;
        inner_.drawLabel(label, transform);
    }
    void drawParticles(const engine::ParticleSystem& system, const engine::Affine& transform) override {
        ++calls;
        inner_.drawParticles(system, transform);
    }
    long calls = 0;

private:
    engine::Renderer& inner_;
};

std::map<std::string, double> g_drawCalls;

void drawSdlOpenGl(benchmark::State& state) {
    World& w = world();
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no SDL video");
        return;
    }
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (r == nullptr) {
        state.SkipWithError("no SDL OpenGL renderer");
    } else {
        {
            engine::sdl::SdlRenderer renderer(r);
            CountingRenderer counting(renderer);
            auto frame = [&] {
                counting.calls = 0;
                renderer.beginFrame(kWidth, kHeight);
                renderer.clear({0, 0, 0, 255});
                w.scene->visit(counting, engine::Affine::identity());
                renderer.endFrame();
                Uint32 pixel = 0;
                SDL_Rect one{0, 0, 1, 1};
                SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
            };
            frame();  // textures uploaded and shaders made before the clock runs
            for (auto _ : state) frame();
            state.counters["draw_calls"] = static_cast<double>(counting.calls);
            g_drawCalls["SDL OpenGL"] = static_cast<double>(counting.calls);
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(r, &info);
        state.SetLabel(info.name ? info.name : "?");
        SDL_DestroyRenderer(r);
    }
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void drawGles(benchmark::State& state) {
    World& w = world();
    std::string error;
    auto gl = test_support::OffscreenGl::create(kWidth, kHeight, &error);
    if (!gl) {
        state.SkipWithError(("no offscreen GLES 2 context: " + error).c_str());
        return;
    }
    {
        engine::gles::GlesRenderer renderer(*w.engine);
        auto frame = [&] {
            renderer.beginFrame(kWidth, kHeight);
            renderer.clear({0, 0, 0, 255});
            w.scene->visit(renderer, engine::Affine::identity());
            renderer.endFrame();
            std::uint8_t pixel[4];
            glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        };
        frame();  // textures uploaded and shaders made before the clock runs
        for (auto _ : state) frame();
        state.counters["draw_calls"] = static_cast<double>(renderer.lastFrameDrawCalls());
        g_drawCalls["GLES 2"] = static_cast<double>(renderer.lastFrameDrawCalls());
    }
    state.SetLabel(gl->rendererName());
}

class SummaryReporter : public benchmark::ConsoleReporter {
public:
    SummaryReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            auto [it, added] = millis.emplace(run.run_name.function_name, run.GetAdjustedRealTime());
            if (!added) it->second = std::min(it->second, run.GetAdjustedRealTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> millis;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("Draw/SDL_OpenGL", drawSdlOpenGl)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Repetitions(5)
        ->ReportAggregatesOnly(false);
    benchmark::RegisterBenchmark("Draw/GLES2", drawGles)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Repetitions(5)
        ->ReportAggregatesOnly(false);
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto sdl = reporter.millis.find("Draw/SDL_OpenGL");
    const auto gles = reporter.millis.find("Draw/GLES2");
    if (sdl != reporter.millis.end() && gles != reporter.millis.end()) {
        std::printf("\nGLES 2 / SDL OpenGL, one 768x1024 frame of %d sprites and %d particles on Mesa (fastest run):\n", kSprites,
                    kParticles);
        std::printf("  SDL OpenGL %8.2f ms  %5.0f draw calls\n", sdl->second, g_drawCalls["SDL OpenGL"]);
        std::printf("  GLES 2     %8.2f ms  %5.0f draw calls\n", gles->second, g_drawCalls["GLES 2"]);
        std::printf("  time ratio %.3f\n", gles->second / sdl->second);
    }
    benchmark::Shutdown();
    return 0;
}
