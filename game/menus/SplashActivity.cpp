#include "game/menus/SplashActivity.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/menus/HelloWorld.h"
#include "game/shell/demoClass.h"

namespace {
constexpr std::string_view kTag = "SplashActivity";
}

std::unique_ptr<SplashActivity> SplashActivity::create() { return Create_Layer<SplashActivity>(); }

std::unique_ptr<engine::Scene> SplashActivity::scene() { return Scene_With_Layer<SplashActivity>(); }

bool SplashActivity::init() {
    setKeypadEnabled(true);
    setTouchEnabled(true);
    static_cast<Frame_Scale&>(*this) = Read_Frame_Scale();

    demoClass::AISPromotion_HideMoreButton();

    Splash_Sprite = addChild(engine::Sprite::create("splash_quennet_portarit.png"));
    Splash_Sprite->setPosition(Point(384, 512));
    Splash_Sprite->setScale(Scale_X, Scale_Y);
    Play_Sprite = addChild(engine::Sprite::create("play_portrait.png"));
    Play_Sprite->setPosition(Point(398, 236));
    Play_Sprite->setScale(Scale_X, Scale_Y);
    return true;
}

void SplashActivity::keyBackClicked() { Back_Key_To_Host(); }

void SplashActivity::Track_Touch(const engine::TouchSet& touches) {
    if (!touches.empty()) Touch_Point = convertToNodeSpace(touches.front()->location());
}

void SplashActivity::touchesBegan(const engine::TouchSet& touches) { Track_Touch(touches); }
void SplashActivity::touchesMoved(const engine::TouchSet& touches) { Track_Touch(touches); }

void SplashActivity::touchesEnded(const engine::TouchSet& touches) {
    Track_Touch(touches);
    // Once: a second finger lifted on play in the same frame starts no music and builds no second home.
    if (Play_Sprite->boundingBox().contains(Touch_Point)) {
        Leave_Once([] {
            engine::audio().playMusic("Frostel.mp3", true);
            engine::audio().setMusicVolume(10.0f);  // full volume, whatever the sound switch says
            engine::director().replaceScene(HelloWorld::scene());
            engine::logInfo(kTag, "method called");
        });
    }
    engine::logInfo(kTag, "X: %3.0f -- Y: %3.0f", static_cast<double>(Touch_Point.x),
                    static_cast<double>(Touch_Point.y));
}
