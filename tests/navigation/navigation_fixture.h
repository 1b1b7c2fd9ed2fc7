#pragma once
// The game fixture of the shell tests, plus what the navigation and room tests share: starting straight in
// a scene, game time in frames or in whole milliseconds, and the virtual clock.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/scene.h"
#include "../shell/game_fixture.h"

class Navigation_Fixture : public Game_Fixture {
protected:
    // Runs `scene` as the first scene and shows it.
    void show(std::unique_ptr<engine::Scene> scene) {
        engine.director().runWithScene(std::move(scene));
        frames();
    }
    // A scene holding `layer`, which is already initialised.
    template <class L>
    L* show_layer(std::unique_ptr<L> layer) {
        L* raw = layer.get();
        auto scene = engine::Scene::create();
        scene->addChild(std::move(layer));
        show(std::move(scene));
        return raw;
    }

    // Game time in steps of 10 ms, so that clock readings stay on whole milliseconds.
    void wait_ms(int ms) {
        for (int k = 0; k < ms / 10; ++k) loop.step(0.010, nullptr);
    }

    engine::VirtualClock& virtual_clock() { return dynamic_cast<engine::VirtualClock&>(engine.clock()); }

    std::vector<std::string> effects_played() const {
        std::vector<std::string> out;
        for (const auto& e : audio_events(engine::RecordingAudio::Op::PlayEffect)) out.push_back(e.file);
        return out;
    }
};
