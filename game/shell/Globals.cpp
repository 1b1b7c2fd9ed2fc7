/*
 * Holds the values shared between scenes and the one function restoring them.
 */
#include "game/shell/Globals.h"

std::int32_t Patient_Selection_Global = 1;
std::int32_t sound_On_Off = 1;
float ScalePixels = 100.0f;

void Reset_Globals() {
    Patient_Selection_Global = 1;
    sound_On_Off = 1;
    ScalePixels = 100.0f;
}
