#pragma once
// The hospital room. For now its frame only: the background, the leave button, the back key, the host
// calls and the analytics name, and the level-complete popup with its close 5 s later. The patient, the
// tool shelf and the treatments come with the rooms that follow.

#include "game/shell/Room_Layer.h"

class Hospital_View : public Room<Hospital_View, "Hospital_View"> {
public:
    bool init();

    // Shows the popup, switches the room's touches off for good and leaves for patient selection 5 s later.
    void LVL_Complete_Create();
    void LVL_Complete_Close();
};
