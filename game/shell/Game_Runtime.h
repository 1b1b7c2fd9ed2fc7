#pragma once
// One running game, built and torn down in the one right order for every platform: the desktop player
// (window or headless), the app library (libpavrelo_jni.so) and the browser page. A platform makes its
// engine and the backends handed that engine (a window, a GLES renderer, the host's sound), fills a
// Game_Settings and keeps a Game_Runtime while the game runs. Its own main loop (the window's, the host's
// renderer thread, the page's animation frames) runs the frames with Loop().step; nothing here needs a
// thread of its own.
//
// Dependencies point one way: apps/ and host/ make the backends and call this; it knows the game's entry
// points (Game_Main.h, Host_Bridge.h) and the engine's interfaces, never a backend.
//
// Built in this order: seed, asset directories, writable directory, clock, image source, text measurer,
// screenshotter, audio, trace, host, start scene, graphics reset, and the launch at the surface size. Torn
// down (End, or the destructor): the loop closed, host and graphics reset let go, the game shut down, the
// trace detached, the screenshotter let go, the scenes cleared, a store write still asked for done, and the
// fonts and sound closed, while the backends that made them still exist.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/frame_loop.h"

namespace engine {
class Audio;
class Clock;
class Engine;
class ImageSource;
class Screenshotter;
class TextMeasurer;
class Trace;
}  // namespace engine

class Host_Bridge;

// What a platform hands the runtime. Every field left empty (null, 0, empty) keeps the engine's own: a
// virtual clock, no picture sizes, fixed text sizes, a recording audio that plays nothing, no pictures of the
// scene, no host, and so on, as each field says.
struct Game_Settings {
    // The render target: pictures of the scene (script screenshots, the share sheet), and what the target
    // does to re-create its graphics state when the host re-creates its surface. Not owned.
    engine::Screenshotter* screenshotter = nullptr;
    std::function<void()> reset_graphics;
    // Services made with the engine they report to; installed in the engine, which owns them from then on.
    std::unique_ptr<engine::Clock> clock;
    std::unique_ptr<engine::ImageSource> image_source;
    std::unique_ptr<engine::TextMeasurer> text_measurer;
    std::unique_ptr<engine::Audio> audio;
    // Records what the game does (the player's --trace); attached once the sound is in place. Not owned.
    engine::Trace* trace = nullptr;
    // What the game's host calls reach; null skips them. Not owned.
    Host_Bridge* host = nullptr;
    // The surface in pixels at which the game launches as it is built; 0 x 0 waits for the host's first
    // renderer initialisation (Surface).
    int surface_width = 0;
    int surface_height = 0;
    // The random source's seed; empty keeps its own.
    std::optional<std::uint64_t> seed;
    // The writable directory (settings store, screenshots); empty keeps the default one.
    std::filesystem::path data_dir;
    // Asset directories, searched in this order.
    std::vector<std::filesystem::path> asset_dirs;
    // For development: the scene (and patient) the launch starts in instead of the splash; empty: the splash.
    std::string start_scene;
    int start_patient = 1;
};

class Game_Runtime {
public:
    // Builds the game on `engine` (which must outlive it), on the thread that will run its frames.
    Game_Runtime(engine::Engine& engine, Game_Settings settings);
    ~Game_Runtime();
    Game_Runtime(const Game_Runtime&) = delete;
    Game_Runtime& operator=(const Game_Runtime&) = delete;

    engine::Engine& Engine() { return engine_; }
    // The frame loop: input and host work from any thread, frames on the main thread.
    engine::FrameLoop& Loop() { return loop_; }

    // The host's renderer initialisation with its surface in pixels, on the main thread: the first launches
    // the game, a later one re-creates the graphics state and keeps the scene.
    void Surface(int width, int height);

    // The game ends: torn down as the header says. Later calls do nothing; the destructor calls it.
    void End();
    bool Ended() const { return ended_; }

private:
    engine::Engine& engine_;
    engine::FrameLoop loop_;
    engine::Trace* trace_ = nullptr;
    bool ended_ = false;
};
