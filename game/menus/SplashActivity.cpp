/*
 * Shows two pictures and then waits for input. Each touch callback stores the latest position in
 * Touch_Point, and the release callback tests that point against the play picture to decide
 * whether to start the music and switch scenes. The back key goes to the host instead.
 */
#include "game/menus/SplashActivity.h"

#include "engine/core/accessors.h"
#include "engine/core/audio.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "game/Scenes.h"
#include "game/shell/Room_Kit.h"
#include "game/shell/demoClass.h"

namespace {
constexpr std::string_view kTag = "SplashActivity";
}

bool SplashActivity::init() {
    setKeypadEnabled(true);
    setTouchEnabled(true);
    // Must precede the sprites below, which are placed and sized by the window scale.
    Read_Window_Scale();

    demoClass::AISPromotion_HideMoreButton();

    Splash_Sprite = Add_Scaled_Sprite("splash_quennet_portarit.png", {384, 512});
    Play_Sprite = Add_Scaled_Sprite("play_portrait.png", {398, 236});
    return true;
}

void SplashActivity::keyBackClicked() { Back_Key_To_Host(); }

void SplashActivity::touchesBegan(const engine::TouchSet& touches) { Keep_Touch_Point(touches); }
void SplashActivity::touchesMoved(const engine::TouchSet& touches) { Keep_Touch_Point(touches); }

void SplashActivity::touchesEnded(const engine::TouchSet& touches) {
    // Stored before the test, so the point of release decides: a press begun elsewhere and dragged
    // onto play counts.
    Keep_Touch_Point(touches);
    // Once: a second finger lifted on play in the same frame starts no music and builds no second home.
    if (Play_Sprite->boundingBox().contains(Touch_Point)) {
        Leave_Once([] {
            engine::audio().playMusic("Frostel.mp3", true);
            engine::audio().setMusicVolume(10.0f);  // full volume, whatever the sound switch says
            engine::director().replaceScene(Scenes::HelloWorld());
            engine::logInfo(kTag, "method called");
        });
    }
    engine::logInfo(kTag, "X: %3.0f -- Y: %3.0f", static_cast<double>(Touch_Point.x),
                    static_cast<double>(Touch_Point.y));
}
