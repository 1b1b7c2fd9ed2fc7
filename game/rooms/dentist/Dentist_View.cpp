#include "game/rooms/dentist/Dentist_View.h"

#include "engine/core/engine.h"
#include "game/menus/Character_Selection.h"
#include "game/shell/Room_Frame.h"

std::unique_ptr<Dentist_View> Dentist_View::create() { return Create_Layer<Dentist_View>(); }

std::unique_ptr<engine::Scene> Dentist_View::scene() { return Scene_With_Layer<Dentist_View>(); }

bool Dentist_View::init() {
    Bg_Sprite = Begin_Room_Frame(*this, *this, "Dentist_Play_Bg.png");
    static_cast<Leave_Button&>(*this) = End_Room_Frame(*this, *this, "Pavrelo_Dentist_View");
    return true;
}

void Dentist_View::method_one() {
    Leave_Once([this] { Leave_Room(*this, Leave_Btn); });
}

void Dentist_View::keyBackClicked() { Replace_Once(Character_Selection::scene); }
