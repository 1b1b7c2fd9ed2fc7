/*
 * Sets up a room's input and background, and makes the host calls that go with showing a room.
 */
#include "game/shell/Room_Frame.h"

#include "game/shell/GoogleAnalytics.h"
#include "game/shell/demoClass.h"

engine::Sprite* Begin_Room_Frame(engine::Layer& layer, Frame_Scale& frame, const std::string& background) {
    layer.setKeypadEnabled(true);
    layer.setTouchEnabled(true);
    // Must precede the background's placement, which uses the factors stored here.
    frame = Read_Frame_Scale();
    engine::Sprite* bg = layer.addChild(engine::Sprite::create(background));
    bg->setPosition(frame.Point(384, 512));
    bg->setScale(frame.Scale_X, frame.Scale_Y);
    return bg;
}

void Report_Room_Screen(std::string_view screen) {
    demoClass::AISPromotion_HideMoreButton();
    demoClass::AISPromotion_ShowHomeScreenPopup(false);
    GoogleAnalytics::sendScreen(screen);
}
