#include "game/menus/Story_View.h"

#include <cstdio>
#include <vector>

#include "engine/core/actions.h"
#include "engine/core/ease.h"
#include "engine/core/engine.h"
#include "game/menus/Character_Selection.h"
#include "game/rooms/dentist/Dentist_View.h"
#include "game/rooms/hospital/Hospital_View.h"
#include "game/rooms/stomach/Stomuch_View.h"
#include "game/shell/Globals.h"
#include "game/shell/GoogleAnalytics.h"
#include "game/shell/demoClass.h"

const std::array<Story_View::Room, 3> Story_View::Rooms = {{
    {1, "Char%d_Story_Stomuch.png", &Story_View::StoumuchViewAction},
    {2, "Char%d_Story_Hospital.png", &Story_View::HospitalViewAction},
    {3, "Char%d_Story_Dentist.png", &Story_View::DentistViewAction},
}};

std::unique_ptr<Story_View> Story_View::create() { return Create_Layer<Story_View>(); }

std::unique_ptr<engine::Scene> Story_View::scene() { return Scene_With_Layer<Story_View>(); }

bool Story_View::init() {
    setKeypadEnabled(true);
    setTouchEnabled(true);
    static_cast<Frame_Scale&>(*this) = Read_Frame_Scale();

    Bg_Sprite = addChild(engine::Sprite::create("Story_Bg.png"));
    Bg_Sprite->setPosition(Point(384, 512));
    Bg_Sprite->setScale(Scale_X, Scale_Y);
    static_cast<Snowfall&>(*this) = Add_Snowfall(*this, *this);

    const Room& room = Rooms[engine::random().below(static_cast<std::uint32_t>(Rooms.size()))];
    Room_Number = room.number;
    char picture[64];
    std::snprintf(picture, sizeof picture, room.picture, static_cast<int>(Patient_Selection_Global));
    Room_Sprite = addChild(engine::Sprite::create(picture));
    Room_Sprite->setPosition(Point(384, 1200));
    Room_Sprite->setScale(0.0f);
    Room_Sprite->runAction(*engine::Spawn::make(engine::ScaleTo::make(2.0, Scale_X, Scale_Y),
                                                engine::EaseBounceOut::make(engine::MoveTo::make(3.0, Point(384, 550)))));

    auto back = engine::MenuItemImage::create("Menu_Character.png", "Menu_Character.png",
                                              [this](engine::MenuItem&) { Back_LevelAction(); });
    back->setScale(Scale_X, Scale_Y);
    Back_Btn = back.get();
    std::vector<std::unique_ptr<engine::MenuItem>> items;
    items.push_back(std::move(back));
    Back_Btn_Menu = addChild(Game_Menu::createWithItems(std::move(items)));
    Back_Btn_Menu->setPosition(Point(1000, -100));
    Back_Btn_Menu->runAction(*engine::EaseBounceOut::make(engine::MoveTo::make(1.0, Point(650, 100))));

    demoClass::AISPromotion_HideMoreButton();
    demoClass::AISPromotion_ShowHomeScreenPopup(false);
    GoogleAnalytics::sendScreen("Pavrelo_Story_View");
    return true;
}

void Story_View::Open_Room(std::unique_ptr<engine::Scene> (*make_room)()) {
    Leave_Once([make_room] {
        engine::audio().stopAllEffects();
        engine::audio().playEffect("Patient_Selection.mp3");
        engine::director().replaceScene(make_room());
    });
}

void Story_View::StoumuchViewAction() { Open_Room(&Stomuch_View::scene); }
void Story_View::HospitalViewAction() { Open_Room(&Hospital_View::scene); }
void Story_View::DentistViewAction() { Open_Room(&Dentist_View::scene); }

void Story_View::Back_LevelAction() {
    Leave_Once([this] {
        Run_Press_Pulse(*Back_Btn, Mean_Scale(), Scale_X, Scale_Y);
        engine::audio().stopAllEffects();
        engine::audio().playEffect("BtnpressSound.mp3");
        engine::director().replaceScene(Character_Selection::scene());
    });
}

void Story_View::keyBackClicked() { Replace_Once(Character_Selection::scene); }

void Story_View::xtTouchesBegan(const engine::TouchSet& touches) { Touch_Point = touches.front()->location(); }
void Story_View::xtTouchesMoved(const engine::TouchSet& touches) { Touch_Point = touches.front()->location(); }

void Story_View::xtTouchesEnded(const engine::TouchSet& touches) {
    Touch_Point = touches.front()->location();
    if (!Room_Sprite->boundingBox().contains(Touch_Point)) return;
    for (const Room& room : Rooms)
        if (room.number == Room_Number) (this->*room.handler)();
}
