#include "game/rooms/hospital/Hospital_View.h"

namespace {
constexpr const char* kCloseTimer = "LVL_Complete_Close";
constexpr double kCloseAfter = 5.0;
}  // namespace

bool Hospital_View::init() {
    Begin_Room_Frame("Hospital_Play_Bg.png");
    End_Room_Frame("Pavrelo_Hospital_View");
    return true;
}

void Hospital_View::LVL_Complete_Create() {
    Show_Level_Complete_Popup(Level_Complete_Variant::Hospital_View);
    setTouchEnabled(false);
    schedule(kCloseTimer, [this](float) { LVL_Complete_Close(); }, kCloseAfter);
}

void Hospital_View::LVL_Complete_Close() { Leave_For_Patient_Selection(); }
