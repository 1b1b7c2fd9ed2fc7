#pragma once
// The first scene after launch: a full-screen splash picture with a play picture; releasing a touch on
// the play picture starts the title music and opens the home scene. No timer: it waits for the player.

#include <memory>

#include "engine/core/sprite.h"
#include "game/shell/Room_Kit.h"

// The layer takes whole touch sets itself: no gesture recognition here.
class SplashActivity : public Menu_Screen<SplashActivity, "SplashActivity"> {
public:
    bool init();
    void keyBackClicked() override;

    void touchesBegan(const engine::TouchSet& touches) override;
    void touchesMoved(const engine::TouchSet& touches) override;
    void touchesEnded(const engine::TouchSet& touches) override;

    engine::Sprite* Splash_Sprite = nullptr;
    engine::Sprite* Play_Sprite = nullptr;
};
