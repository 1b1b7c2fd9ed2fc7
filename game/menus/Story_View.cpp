/*
 * Draws one row of the room table in init, shows its picture for the current patient and starts
 * preloading that room. A release on the picture looks the row up again by Room_Number and calls
 * its handler, which goes through Open_Room to swap scenes. The ways out pass through a once-only
 * guard, so a second tap or key press during the change does nothing.
 */
#include "game/menus/Story_View.h"

#include <cstdio>

#include "engine/core/accessors.h"
#include "engine/core/actions.h"
#include "engine/core/audio.h"
#include "engine/core/director.h"
#include "engine/core/ease.h"
#include "engine/core/random.h"
#include "game/Scenes.h"
#include "game/shell/Globals.h"
#include "game/shell/GoogleAnalytics.h"
#include "game/shell/Patient_Pictures_Layout.h"
#include "game/shell/Prefetch_List.h"
#include "game/shell/Room_Kit.h"
#include "game/shell/demoClass.h"

namespace {
namespace pictures = Patient_Pictures_Layout;
}

const std::array<Story_View::Room, 3> Story_View::Rooms = {{
    {1, "Char%d_Story_Stomuch.png", &Story_View::StoumuchViewAction, "Stomuch_View"},
    {2, "Char%d_Story_Hospital.png", &Story_View::HospitalViewAction, "Hospital_View"},
    {3, "Char%d_Story_Dentist.png", &Story_View::DentistViewAction, "Dentist_View"},
}};

bool Story_View::init() {
    setKeypadEnabled(true);
    setTouchEnabled(true);
    Read_Window_Scale();

    Bg_Sprite = Add_Scaled_Sprite("Story_Bg.png", {384, 512});
    Snow = Add_Snowfall(*this);

    // The draw is 0 to 2 and serves as an index, while the stored number is 1 to 3: a draw of 1
    // picks the row numbered 2, the hospital.
    const Room& room = Rooms[engine::random().below(static_cast<std::uint32_t>(Rooms.size()))];
    Room_Number = room.number;
    // The room's pictures are decoded while its card animates, so it opens without decoding.
    Prefetch_List::Prefetch_Room(room.scene, static_cast<int>(Patient_Selection_Global));
    char picture[64];
    // The row's picture is the format string, so each needs exactly one %d: patient 2 in the
    // hospital row gives "Char2_Story_Hospital.png".
    std::snprintf(picture, sizeof picture, room.picture, static_cast<int>(Patient_Selection_Global));
    Room_Sprite = addChild(engine::Sprite::create(picture));
    Room_Sprite->setPosition(Point(pictures::Story_Picture_Start));
    Room_Sprite->setScale(0.0f);
    // Both actions run together from scale 0: the card reaches full size after 2 s and finishes
    // its bouncing drop after 3 s.
    Room_Sprite->runAction(*engine::Spawn::make(engine::ScaleTo::make(2.0, Scale_X, Scale_Y),
                                                engine::EaseBounceOut::make(engine::MoveTo::make(3.0, Point(pictures::Story_Picture)))));

    const auto back = Add_Menu_Item<Game_Menu>("Menu_Character.png", "Menu_Character.png",
                                               [this](engine::MenuItem&) { Back_LevelAction(); }, {1000, -100});
    Back_Btn = back.item;
    Back_Btn_Menu = back.menu;
    Back_Btn->setScale(Scale_X, Scale_Y);
    Back_Btn_Menu->runAction(*engine::EaseBounceOut::make(engine::MoveTo::make(1.0, Point(650, 100))));

    demoClass::AISPromotion_HideMoreButton();
    demoClass::AISPromotion_ShowHomeScreenPopup(false);
    GoogleAnalytics::sendScreen("Pavrelo_Story_View");
    return true;
}

// Takes a function rather than a finished scene, so the room is built only when the guarded step
// runs.
void Story_View::Open_Room(std::unique_ptr<engine::Scene> (*make_room)()) {
    Leave_Once([make_room] {
        // Stopping comes first, or it would cut off the click started next.
        engine::audio().stopAllEffects();
        engine::audio().playEffect("Patient_Selection.mp3");
        engine::director().replaceScene(make_room());
    });
}

void Story_View::StoumuchViewAction() { Open_Room(&Scenes::Stomuch_View); }
void Story_View::HospitalViewAction() { Open_Room(&Scenes::Hospital_View); }
void Story_View::DentistViewAction() { Open_Room(&Scenes::Dentist_View); }

void Story_View::Back_LevelAction() {
    Leave_Once([this] {
        Run_Press_Pulse(*Back_Btn, Mean_Scale(), Scale_X, Scale_Y);
        engine::audio().stopAllEffects();
        engine::audio().playEffect("BtnpressSound.mp3");
        engine::director().replaceScene(Scenes::Character_Selection());
    });
}

void Story_View::keyBackClicked() { Replace_Once(Scenes::Character_Selection); }

void Story_View::xtTouchesEnded(const engine::TouchSet&) {
    // The box follows the running animation, so the card can be tapped while it is still growing
    // and falling.
    if (!Room_Sprite->boundingBox().contains(Touch_Point)) return;
    for (const Room& room : Rooms)
        if (room.number == Room_Number) (this->*room.handler)();
}
