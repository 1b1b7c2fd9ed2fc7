#pragma once
// The first scene after launch: a full-screen splash picture with a play picture; releasing a touch on
// the play picture starts the title music and opens the home scene. No timer: it waits for the player.

#include <memory>

#include "engine/core/layer.h"
#include "engine/core/sprite.h"
#include "game/shell/Scene_Exit.h"
#include "game/shell/Scene_Frame.h"

class SplashActivity : public engine::Layer, public Frame_Scale, public Scene_Exit {
public:
    static std::unique_ptr<SplashActivity> create();
    static std::unique_ptr<engine::Scene> scene();
    const char* className() const override { return "SplashActivity"; }

    bool init();
    void keyBackClicked() override;

    void touchesBegan(const engine::TouchSet& touches) override;
    void touchesMoved(const engine::TouchSet& touches) override;
    void touchesEnded(const engine::TouchSet& touches) override;

    engine::Sprite* Splash_Sprite = nullptr;
    engine::Sprite* Play_Sprite = nullptr;
    engine::Vec2 Touch_Point;

private:
    void Track_Touch(const engine::TouchSet& touches);
};
