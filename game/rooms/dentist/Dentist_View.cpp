#include "game/rooms/dentist/Dentist_View.h"

bool Dentist_View::init() {
    Begin_Room_Frame("Dentist_Play_Bg.png");
    End_Room_Frame("Pavrelo_Dentist_View");
    return true;
}
