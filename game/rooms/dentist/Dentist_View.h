#pragma once
// The dentist room. For now its frame only: the background, the leave button, the back key, the host
// calls and the analytics name. The mouth, the teeth and the dental tools come with the rooms that follow.

#include "game/shell/Room_Layer.h"

class Dentist_View : public Room<Dentist_View, "Dentist_View"> {
public:
    bool init();
};
