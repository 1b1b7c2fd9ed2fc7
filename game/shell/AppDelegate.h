#pragma once
// The application delegate: the launch sequence, and what going to the background and coming back do.
// It holds no game data.

#include <functional>
#include <memory>

#include "engine/core/application.h"
#include "engine/core/scene.h"

class AppDelegate : public engine::Application {
public:
    // `first_scene` makes the scene that the launch runs; null runs the splash.
    using Scene_Factory = std::function<std::unique_ptr<engine::Scene>()>;
    explicit AppDelegate(Scene_Factory first_scene = {}) : First_Scene(std::move(first_scene)) {}

    bool didFinishLaunching() override;
    void didEnterBackground() override;
    void willEnterForeground() override;

private:
    Scene_Factory First_Scene;
};
