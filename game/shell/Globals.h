#pragma once
// The process-wide values through which scenes pass information. They start with these values at every
// launch and are never saved.

#include <cstdint>

// The patient being treated: 1 Boy1, 2 Boy2, 3 Girl, 4 Santa.
extern std::int32_t Patient_Selection_Global;
// The sound switch: 1 on, 0 off.
extern std::int32_t sound_On_Off;
// The vertical size, in percent minus one, that the host last asked the view to shrink to.
extern float ScalePixels;

// Puts the three back to their launch values (a new process, or a test).
void Reset_Globals();
