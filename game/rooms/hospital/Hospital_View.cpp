#include "game/rooms/hospital/Hospital_View.h"

#include "engine/core/engine.h"
#include "game/menus/Character_Selection.h"
#include "game/shell/Room_Frame.h"

namespace {
constexpr const char* kCloseTimer = "LVL_Complete_Close";
constexpr double kCloseAfter = 5.0;
}  // namespace

std::unique_ptr<Hospital_View> Hospital_View::create() { return Create_Layer<Hospital_View>(); }

std::unique_ptr<engine::Scene> Hospital_View::scene() { return Scene_With_Layer<Hospital_View>(); }

bool Hospital_View::init() {
    Bg_Sprite = Begin_Room_Frame(*this, *this, "Hospital_Play_Bg.png");
    static_cast<Leave_Button&>(*this) = End_Room_Frame(*this, *this, "Pavrelo_Hospital_View");
    return true;
}

void Hospital_View::method_one() {
    Leave_Once([this] { Leave_Room(*this, Leave_Btn); });
}

void Hospital_View::keyBackClicked() { Replace_Once(Character_Selection::scene); }

void Hospital_View::LVL_Complete_Create() {
    Build_Level_Complete_Popup(*this, *this, Level_Complete_Variant::Hospital_View);
    setTouchEnabled(false);
    schedule(kCloseTimer, [this](float) { LVL_Complete_Close(); }, kCloseAfter);
}

void Hospital_View::LVL_Complete_Close() { Replace_Once(Character_Selection::scene); }
