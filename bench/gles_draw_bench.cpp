// The GLES 2 renderer of the app library against the SDL backend's renderer on SDL's OpenGL renderer, on
// the same 768 x 1024 frame of 500 tinted, rotated sprites and 2,000 particles, both on Mesa (llvmpipe
// without a GPU): GLES in an offscreen EGL context, SDL through its offscreen video driver. The two take
// turns frame by frame, so that both meet the same load of a shared machine; each frame ends by reading
// one pixel back, so it is really finished. Each frame is timed on the clock and by the CPU time of the
// whole process (llvmpipe rasterises on threads of its own), which a busy machine disturbs less; the
// median frame of each is reported. Draw calls are
// counted per frame: the GLES renderer counts its own; the SDL renderer hands SDL one geometry call per
// sprite and per particle system, each of which SDL's OpenGL renderer draws on its own.

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <time.h>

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
using Clock = std::chrono::steady_clock;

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

double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Figures {
    double sdlMs = 0, glesMs = 0, sdlCpuMs = 0, glesCpuMs = 0;
    long sdlCalls = 0, glesCalls = 0;
    bool valid = false;
};

// Times both renderers; the medians of the last run go to `figures` for the summary.
void drawBoth(benchmark::State& state, Figures& figures) {
    World& w = world();
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no SDL video");
        return;
    }
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    SDL_GLContext sdlContext = SDL_GL_GetCurrentContext();
    std::string error;
    auto gl = r && sdlContext ? test_support::OffscreenGl::create(kWidth, kHeight, &error) : nullptr;
    if (!gl) {
        state.SkipWithError(r && sdlContext ? ("no offscreen GLES 2 context: " + error).c_str()
                                            : "no SDL OpenGL renderer");
    } else {
        // SDL keeps its own note of the current context: it is told the truth before each of its frames.
        auto useSdl = [&] {
            SDL_GL_MakeCurrent(window, nullptr);
            SDL_GL_MakeCurrent(window, sdlContext);
        };
        useSdl();
        auto sdlRenderer = std::make_unique<engine::sdl::SdlRenderer>(r, *w.engine);
        CountingRenderer counting(*sdlRenderer);
        auto sdlFrame = [&] {
            counting.calls = 0;
            sdlRenderer->beginFrame(kWidth, kHeight);
            sdlRenderer->clear({0, 0, 0, 255});
            w.scene->visit(counting, engine::Affine::identity());
            sdlRenderer->endFrame();
            Uint32 pixel = 0;
            SDL_Rect one{0, 0, 1, 1};
            SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
        };
        gl->makeCurrent();
        auto gles = std::make_unique<engine::gles::GlesRenderer>(*w.engine);
        auto glesFrame = [&] {
            gles->beginFrame(kWidth, kHeight);
            gles->clear({0, 0, 0, 255});
            w.scene->visit(*gles, engine::Affine::identity());
            gles->endFrame();
            std::uint8_t pixel[4];
            glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        };
        // Textures uploaded and shaders made before the clock runs.
        useSdl();
        sdlFrame();
        gl->makeCurrent();
        glesFrame();

        std::vector<double> sdlTimes, glesTimes, sdlCpu, glesCpu;
        auto timed = [](const auto& frame, std::vector<double>& wall, std::vector<double>& cpu) {
            const double cpuStart = processCpuMs();
            const auto start = Clock::now();
            frame();
            wall.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            cpu.push_back(processCpuMs() - cpuStart);
        };
        for (auto _ : state) {
            useSdl();
            timed(sdlFrame, sdlTimes, sdlCpu);
            gl->makeCurrent();
            timed(glesFrame, glesTimes, glesCpu);
        }
        figures = {median(sdlTimes), median(glesTimes), median(sdlCpu), median(glesCpu),
                     counting.calls,   gles->lastFrameDrawCalls(), true};
        state.counters["sdl_ms"] = figures.sdlMs;
        state.counters["gles_ms"] = figures.glesMs;
        state.counters["sdl_cpu_ms"] = figures.sdlCpuMs;
        state.counters["gles_cpu_ms"] = figures.glesCpuMs;
        state.counters["sdl_calls"] = static_cast<double>(figures.sdlCalls);
        state.counters["gles_calls"] = static_cast<double>(figures.glesCalls);
        state.SetLabel(gl->rendererName());

        gles.reset();  // while its context is current
        useSdl();
        sdlRenderer.reset();
    }
    gl.reset();
    if (r) SDL_DestroyRenderer(r);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace

int main(int argc, char** argv) {
    Figures figures;
    benchmark::RegisterBenchmark("Draw/SDL_OpenGL_and_GLES2",
                                 [&figures](benchmark::State& state) { drawBoth(state, figures); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (figures.valid) {
        std::printf("\nOne 768x1024 frame of %d sprites and %d particles on Mesa, frames taking turns (median):\n",
                    kSprites, kParticles);
        std::printf("  SDL OpenGL %8.2f ms, CPU %8.2f ms  %5ld draw calls\n", figures.sdlMs, figures.sdlCpuMs,
                    figures.sdlCalls);
        std::printf("  GLES 2     %8.2f ms, CPU %8.2f ms  %5ld draw calls\n", figures.glesMs, figures.glesCpuMs,
                    figures.glesCalls);
        std::printf("  GLES 2 / SDL OpenGL: time %.3f, CPU %.3f\n", figures.glesMs / figures.sdlMs,
                    figures.glesCpuMs / figures.sdlCpuMs);
    }
    benchmark::Shutdown();
    return 0;
}
