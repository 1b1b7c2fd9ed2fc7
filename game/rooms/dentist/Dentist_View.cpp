#include "game/rooms/dentist/Dentist_View.h"

#include "engine/core/engine.h"
#include "game/menus/Character_Selection.h"
#include "game/shell/GoogleAnalytics.h"
#include "game/shell/demoClass.h"

std::unique_ptr<Dentist_View> Dentist_View::create() {
    auto layer = std::make_unique<Dentist_View>();
    return layer->init() ? std::move(layer) : nullptr;
}

std::unique_ptr<engine::Scene> Dentist_View::scene() { return Scene_With_Layer<Dentist_View>(); }

bool Dentist_View::init() {
    setKeypadEnabled(true);
    setTouchEnabled(true);
    static_cast<Frame_Scale&>(*this) = Read_Frame_Scale();

    Bg_Sprite = addChild(engine::Sprite::create("Dentist_Play_Bg.png"));
    Bg_Sprite->setPosition(Point(384, 512));
    Bg_Sprite->setScale(Scale_X, Scale_Y);

    demoClass::AISPromotion_HideMoreButton();
    demoClass::AISPromotion_ShowHomeScreenPopup(false);
    GoogleAnalytics::sendScreen("Pavrelo_Dentist_View");

    static_cast<Leave_Button&>(*this) = Add_Leave_Button(*this, *this);
    return true;
}

void Dentist_View::method_one() {
    Leave_Once([this] { Leave_Room(*this, Leave_Btn); });
}

void Dentist_View::keyBackClicked() { Replace_Once(Character_Selection::scene); }
