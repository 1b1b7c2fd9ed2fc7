#include "game/shell/Game_Runtime.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/script/trace.h"
#include "game/shell/Game_Main.h"
#include "game/shell/Host_Bridge.h"

Game_Runtime::Game_Runtime(engine::Engine& engine, Game_Settings settings)
    : engine_(engine), loop_(engine), trace_(settings.trace) {
    if (settings.seed) engine_.random().setSeed(*settings.seed);
    engine::Files& files = engine_.files();
    for (auto& dir : settings.asset_dirs) files.addSearchPath(std::move(dir));
    if (!settings.data_dir.empty()) files.setWritableDir(std::move(settings.data_dir));

    if (settings.clock) engine_.setClock(std::move(settings.clock));
    if (settings.image_source) engine_.setImageSource(std::move(settings.image_source));
    if (settings.text_measurer) engine_.setTextMeasurer(std::move(settings.text_measurer));
    if (settings.screenshotter) engine_.setScreenshotter(settings.screenshotter);
    if (settings.audio) engine_.setAudio(std::move(settings.audio));
    // The trace wraps the sound installed last, so it comes after it.
    if (trace_) trace_->attach(engine_);
    Set_Game_Host(settings.host);

    if (!settings.start_scene.empty()) Set_Start_Scene(settings.start_scene, settings.start_patient);
    Set_Graphics_Reset(std::move(settings.reset_graphics));
    if (settings.surface_width > 0 && settings.surface_height > 0)
        Surface(settings.surface_width, settings.surface_height);
}

Game_Runtime::~Game_Runtime() { End(); }

void Game_Runtime::Surface(int width, int height) { Game_Renderer_Init(width, height); }

void Game_Runtime::End() {
    if (ended_) return;
    ended_ = true;
    // Whatever a host sends from now on is refused rather than kept for frames that never come; what it
    // sent before (a stored value, say) is done now, while the game still stands.
    for (auto& work : loop_.close()) work();
    loop_.setBackgroundListener({});
    Set_Game_Host(nullptr);
    Set_Graphics_Reset({});
    Game_Shutdown();
    if (trace_) trace_->detach();
    engine_.setScreenshotter(nullptr);
    // Scenes, fonts and sounds go while the backends and libraries that made them still run.
    engine_.director().clear();
    engine_.defaults().flushIfRequested();
    engine_.setTextMeasurer(std::make_unique<engine::FakeTextMeasurer>());
    engine_.setAudio(std::make_unique<engine::RecordingAudio>());
}
