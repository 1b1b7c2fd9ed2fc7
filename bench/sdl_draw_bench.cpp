// Drawing cost of the SDL backend against a minimal raw SDL loop that draws the same quads: a 768 x 1024
// frame of 500 textured, tinted, rotated 128-pixel sprites and a 2,000-particle system, on the software
// renderer and on OpenGL (Mesa, through SDL's offscreen video driver). Each frame ends by reading one
// pixel back, so the renderer has really finished it. After the runs a summary prints both times and the
// ratio for each renderer, from the single runs only (with --benchmark_repetitions, their medians).
//
// Also the headless speed: the real player plays a scripted minute of a scene, headless, no screenshots,
// in this process, with its start-up apart; and the start of the player's process on its own.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <benchmark/benchmark.h>

#include "apps/pavrelo/player.h"
#include "engine/core/engine.h"
#include "engine/core/particle_system.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "engine/media/decoding_image_source.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/sdl/sdl_runtime.h"
#include "single_runs.h"
#include "sprite_field.h"

namespace {

using namespace bench;

// A renderer to draw on: a software renderer over a surface, or OpenGL on a hidden offscreen window.
struct Target {
    SDL_Surface* surface = nullptr;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool video = false;

    static std::unique_ptr<Target> make(bool opengl) {
        auto t = std::make_unique<Target>();
        if (opengl) {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
            t->video = true;
            t->window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
            if (t->window) t->renderer = SDL_CreateRenderer(t->window, -1, SDL_RENDERER_ACCELERATED);
        } else {
            t->surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
            t->renderer = SDL_CreateSoftwareRenderer(t->surface);
        }
        return t->renderer ? std::move(t) : nullptr;
    }
    ~Target() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (surface) SDL_FreeSurface(surface);
        if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // Waits for the frame to be finished by reading a pixel of it.
    void finish() const {
        Uint32 pixel = 0;
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    }
};

// The raw loop's copy of the soft particle dot (the same picture as the backend's).
SDL_Texture* makeDot(SDL_Renderer* r) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kDotSide, kDotSide, 32, SDL_PIXELFORMAT_RGBA32);
    const float c = (kDotSide - 1) / 2.0f;
    for (int y = 0; y < kDotSide; ++y)
        for (int x = 0; x < kDotSide; ++x) {
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            const float a = std::fmax(0.0f, 1.0f - std::hypot(x - c, y - c) / (c + 0.5f));
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<Uint8>(255 * a * a);
        }
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    return t;
}

void drawOurs(benchmark::State& state, bool opengl) {
    World& w = world();
    auto target = Target::make(opengl);
    if (!target) {
        state.SkipWithError("no renderer for this target");
        return;
    }
    engine::sdl::SdlRenderer renderer(target->renderer, *w.engine);
    for (auto _ : state) {
        renderer.beginFrame(kWidth, kHeight);
        renderer.clear({0, 0, 0, 255});
        w.scene->visit(renderer, engine::Affine::identity());
        renderer.endFrame();
        target->finish();
    }
}

void drawRaw(benchmark::State& state, bool opengl) {
    World& w = world();
    auto target = Target::make(opengl);
    if (!target) {
        state.SkipWithError("no renderer for this target");
        return;
    }
    SDL_Renderer* r = target->renderer;
    SDL_Surface* badge = makeBadge();
    SDL_Texture* texture = SDL_CreateTextureFromSurface(r, badge);
    SDL_FreeSurface(badge);
    SDL_Texture* dot = makeDot(r);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(dot, SDL_BLENDMODE_ADD);
    // Filtered like the backend's textures, so both loops ask for the same pixels.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_SetTextureScaleMode(dot, SDL_ScaleModeLinear);
    const int quad[6] = {0, 1, 2, 0, 2, 3};
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const Sprite& s : w.sprites) {
            const float a = s.rotation * std::numbers::pi_v<float> / 180.0f, h = kSpriteSide / 2.0f;
            const float cx = s.x, cy = kHeight - s.y, c = std::cos(a) * h, sn = std::sin(a) * h;
            const SDL_Color col{s.color.r, s.color.g, s.color.b, s.color.a};
            const SDL_Vertex v[4] = {{{cx - c + sn, cy + sn + c}, col, {0, 1}},
                                     {{cx + c + sn, cy - sn + c}, col, {1, 1}},
                                     {{cx + c - sn, cy - sn - c}, col, {1, 0}},
                                     {{cx - c - sn, cy + sn - c}, col, {0, 0}}};
            SDL_RenderGeometry(r, texture, v, 4, quad, 6);
        }
        vertices.clear();
        indices.clear();
        const engine::Vec2 origin = w.particles->position();
        for (const engine::Particle& p : w.particles->particles()) {
            const float a = p.rotation * std::numbers::pi_v<float> / 180.0f, h = p.size / 2.0f;
            const float cx = origin.x + p.pos.x, cy = kHeight - (origin.y + p.pos.y);
            const float c = std::cos(a) * h, sn = std::sin(a) * h;
            const SDL_Color col{static_cast<Uint8>(p.color.r * 255), static_cast<Uint8>(p.color.g * 255),
                                static_cast<Uint8>(p.color.b * 255), static_cast<Uint8>(p.color.a * 255)};
            const int base = static_cast<int>(vertices.size());
            vertices.push_back({{cx - c + sn, cy + sn + c}, col, {0, 1}});
            vertices.push_back({{cx + c + sn, cy - sn + c}, col, {1, 1}});
            vertices.push_back({{cx + c - sn, cy - sn - c}, col, {1, 0}});
            vertices.push_back({{cx - c - sn, cy + sn - c}, col, {0, 0}});
            for (int k : quad) indices.push_back(base + k);
        }
        SDL_RenderGeometry(r, dot, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        target->finish();
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyTexture(dot);
}

// The real player, headless and in this process, plays one minute of taps and drags over a scene. The
// benchmark's time is the minute's frames alone; the start-up before them (engine, asset pack, game, first
// scene) and the game's shut-down are counters of their own, in milliseconds.
constexpr const char* kMinuteScenes[] = {"HelloWorld", "Hospital_View", "Dentist_View", "Stomuch_View"};

void headlessMinute(benchmark::State& state, const char* scene) {
    const auto dir = std::filesystem::temp_directory_path() / ("pavrelo-minute-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        std::ofstream script(dir / "minute.txt");
        // Away from the leave buttons at the edges, so that every scene plays the whole minute.
        for (int i = 0; i < 30; ++i)
            script << "drag 200 500 500 " << 600 + 2 * i << " 0.5\nwait 0.5\ntap 384 " << 450 + 5 * i << "\nwait 1\n";
        script << "quit\n";
    }
    pavrelo::Options options;
    options.headless = true;
    options.seed = 1;
    options.scene = scene;
    options.script = (dir / "minute.txt").string();
    options.dataDir = (dir / "data").string();
    double startup = 0.0, shutdown = 0.0, played = 0.0;
    int status = 0;
    for (auto _ : state) {
        pavrelo::RunTimes times;
        status = pavrelo::runPlayer(options, &times);
        state.SetIterationTime(times.frames);
        startup += times.startup;
        shutdown += times.shutdown;
        played = static_cast<double>(times.framesRun) / 60.0;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["startup_ms"] = startup / runs * 1000.0;
    state.counters["shutdown_ms"] = shutdown / runs * 1000.0;
    state.counters["game_s"] = played;  // the minute, unless the scene ended the game before
    if (status != 0) state.SkipWithError("the player failed");
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

// What starting the player's process costs before any game runs: `pavrelo --version`, spawned and waited
// for (loading the program and its libraries).
void processStart(benchmark::State& state) {
    char* argv[] = {const_cast<char*>(PAVRELO_EXE), const_cast<char*>("--version"), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    int status = 0;
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ) != 0) {
            status = -1;
            break;
        }
        waitpid(pid, &status, 0);
    }
    posix_spawn_file_actions_destroy(&actions);
    if (status != 0) state.SkipWithError("the player could not be started");
}

}  // namespace

int main(int argc, char** argv) {
    for (bool gl : {false, true}) {
        const char* name = gl ? "OpenGL" : "Software";
        benchmark::RegisterBenchmark((std::string("Draw/") + name + "/ours").c_str(), drawOurs, gl)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark((std::string("Draw/") + name + "/raw").c_str(), drawRaw, gl)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    for (const char* scene : kMinuteScenes)
        benchmark::RegisterBenchmark((std::string("HeadlessMinute/") + scene).c_str(), headlessMinute, scene)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(3);
    benchmark::RegisterBenchmark("ProcessStart", processStart)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::Initialize(&argc, argv);
    bench::SingleRunsReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nours / raw SDL, one 768x1024 frame of %d sprites and %d particles (medians of single runs):\n",
                kSprites, kParticles);
    for (const char* name : {"Software", "OpenGL"}) {
        const std::string ours = std::string("Draw/") + name + "/ours", raw = std::string("Draw/") + name + "/raw";
        const double o = reporter.medianTime(ours), r = reporter.medianTime(raw);
        if (o < 0 || r <= 0) {
            std::printf("  %-8s no single runs reported (filtered out, or --benchmark_report_aggregates_only)\n", name);
            continue;
        }
        std::printf("  %-8s ours %8.2f ms  raw %8.2f ms  ratio %.3f  (%zu and %zu runs)\n", name, o, r, o / r,
                    reporter.runs(ours), reporter.runs(raw));
    }
    std::printf("\nheadless minute, times real time (the dentist's goal: at least 5000):\n");
    for (const char* scene : kMinuteScenes) {
        const std::string name = std::string("HeadlessMinute/") + scene;
        const double ms = reporter.medianTime(name), game = reporter.medianCounter(name, "game_s");
        if (ms <= 0 || game <= 0) continue;
        std::printf("  %-14s %8.0f x\n", scene, game * 1000.0 / ms);
    }
    benchmark::Shutdown();
    return 0;
}
