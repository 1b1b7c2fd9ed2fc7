#pragma once
// A game under test: its own engine (virtual clock, recording audio, fake image sizes), a frame loop, the
// recording host, a scratch writable directory and a log recorder. Shared by the shell and menu tests.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/audio.h"
#include "engine/core/content.h"
#include "engine/core/engine.h"
#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/shell/Game_Main.h"
#include "game/shell/Globals.h"
#include "game/shell/Host_Bridge.h"
#include "host/recording/recording_host.h"

class Game_Fixture : public ::testing::Test {
protected:
    struct Log_Line {
        std::string tag, message;
    };

    Game_Fixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pavrelo-shell-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        engine.files().setWritableDir(dir);
        auto a = std::make_unique<engine::RecordingAudio>();
        audio = a.get();
        engine.setAudio(std::move(a));
        auto i = std::make_unique<engine::FakeImageSource>(engine::Size{100, 100});
        images = i.get();
        engine.setImageSource(std::move(i));
        Set_Game_Host(&host);
        sink = engine::addLogSink([this](engine::LogLevel, std::string_view tag, std::string_view message) {
            logs.push_back({std::string(tag), std::string(message)});
        });
    }

    ~Game_Fixture() override {
        Game_Shutdown();
        Set_Game_Host(nullptr);
        engine::removeLogSink(sink);
        engine.director().clear();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    void frames(int n = 1) {
        for (int k = 0; k < n; ++k) loop.step(1.0 / 60.0, nullptr);
    }
    // Runs frames covering `seconds` of game time.
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

    // Launches at 768 x 1024 and runs the frame that shows the first scene.
    void launch(int width = 768, int height = 1024) {
        Game_Renderer_Init(width, height);
        frames();
    }

    // Input at a design point (origin bottom left), as the device reports it; applied at the next frame.
    void touch(engine::InputEvent::Type type, float x, float y, int id = 0) {
        const engine::Size view = engine.director().frameSize();
        const engine::Vec2 pixel{x * view.width / 768.0f, (1024.0f - y) * view.height / 1024.0f};
        loop.queueInput({type, {engine::TouchInput{id, pixel}}});
    }
    void down(float x, float y) { touch(engine::InputEvent::Type::TouchesBegan, x, y); }
    void move(float x, float y) { touch(engine::InputEvent::Type::TouchesMoved, x, y); }
    void up(float x, float y) { touch(engine::InputEvent::Type::TouchesEnded, x, y); }
    void tap(float x, float y) {
        down(x, y);
        up(x, y);
        frames();
    }
    void back_key() {
        loop.queueInput({engine::InputEvent::Type::BackKey, {}});
        frames();
    }

    engine::Scene* running() { return engine.director().runningScene(); }
    std::string running_name() { return running() ? running()->className() : ""; }
    // The layer of the running scene, as class L (null when it is another class).
    template <class L>
    L* layer() {
        engine::Scene* scene = running();
        if (!scene || scene->children().empty()) return nullptr;
        return dynamic_cast<L*>(scene->children().front().get());
    }

    bool logged(std::string_view tag, std::string_view message) const {
        for (const Log_Line& line : logs)
            if (line.tag == tag && line.message == message) return true;
        return false;
    }

    std::vector<engine::RecordingAudio::Event> audio_events(engine::RecordingAudio::Op op) const {
        std::vector<engine::RecordingAudio::Event> out;
        for (const auto& e : audio->events())
            if (e.op == op) out.push_back(e);
        return out;
    }

    std::filesystem::path dir;
    engine::Engine engine;
    engine::FrameLoop loop{engine};
    host::RecordingHost host;
    engine::RecordingAudio* audio = nullptr;
    engine::FakeImageSource* images = nullptr;
    std::vector<Log_Line> logs;
    int sink = 0;
};
