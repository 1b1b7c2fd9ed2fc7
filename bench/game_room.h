#pragma once
// The game running one room on the generated pack, drawn by the SDL renderer over OpenGL (Mesa, through
// SDL's offscreen video driver), for the room benchmarks. Each drawn frame ends by reading one pixel back,
// so the renderer has really finished it.

#include <SDL.h>

#include <cstdio>
#include <memory>
#include <string_view>

#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/media/decoding_image_source.h"
#include "engine/media/ttf_text_measurer.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/sdl/sdl_runtime.h"
#include "game/shell/Game_Main.h"
#include "game/shell/Host_Bridge.h"
#include "host/recording/recording_host.h"

namespace bench_room {

constexpr int kWidth = 768, kHeight = 1024;
constexpr double kFrame = 1.0 / 60.0;

// An OpenGL renderer on a hidden offscreen window.
struct Gl_Target {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool video = false;

    static std::unique_ptr<Gl_Target> make() {
        auto t = std::make_unique<Gl_Target>();
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
        t->video = true;
        t->window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (t->window) t->renderer = SDL_CreateRenderer(t->window, -1, SDL_RENDERER_ACCELERATED);
        return t->renderer ? std::move(t) : nullptr;
    }
    ~Gl_Target() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    void finish() const {
        Uint32 pixel = 0;
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    }
};

// The game in one scene, on the pack, with a recording host.
struct Game_Room {
    engine::sdl::SdlRuntime runtime{0};
    engine::Engine engine;
    engine::FrameLoop loop{engine};
    host::RecordingHost host;
    std::unique_ptr<Gl_Target> target = Gl_Target::make();
    std::unique_ptr<engine::sdl::SdlRenderer> renderer;

    // The room's info lines (host calls, analytics) would bury the figures: warnings and errors only.
    int sink = engine::addLogSink([](engine::LogLevel level, std::string_view tag, std::string_view message) {
        if (level >= engine::LogLevel::Warning)
            std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(tag.size()), tag.data(),
                         static_cast<int>(message.size()), message.data());
    });

    explicit Game_Room(const char* scene) {
        engine.random().setSeed(1);
        engine.files().addSearchPath(PAVRELO_PACK_DIR);
        engine.setImageSource(std::make_unique<engine::media::DecodingImageSource>(engine));
        engine.setTextMeasurer(std::make_unique<engine::media::TtfTextMeasurer>(engine));
        Set_Game_Host(&host);
        Set_Start_Scene(scene, 1);
        Game_Renderer_Init(kWidth, kHeight);
        if (target) renderer = std::make_unique<engine::sdl::SdlRenderer>(target->renderer, engine);
        step();
    }
    ~Game_Room() {
        Game_Shutdown();
        Set_Game_Host(nullptr);
        engine.director().clear();
        renderer.reset();
        engine::removeLogSink(sink);
    }
    bool ok() const { return renderer != nullptr; }

    // Input at a design point (origin bottom left) for the next frame.
    void touch(engine::InputEvent::Type type, float x, float y) {
        loop.queueInput({type, {engine::TouchInput{0, {x, kHeight - y}}}});
    }
    // One frame; drawn when `draw`.
    void step(bool draw = true) {
        if (draw && renderer) {
            renderer->beginFrame(kWidth, kHeight);
            loop.step(kFrame, renderer.get());
            renderer->endFrame();
            target->finish();
        } else {
            loop.step(kFrame, nullptr);
        }
    }
    void seconds(double s, bool draw) {
        for (int k = 0; k < static_cast<int>(s * 60 + 0.5); ++k) step(draw);
    }
};

using Type = engine::InputEvent::Type;

}  // namespace bench_room
