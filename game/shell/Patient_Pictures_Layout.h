#pragma once
// Where the menus and the level-complete popup show the patients' pictures, in design points. Data only:
// the scenes, the asset recipes that draw the pictures and the tests all read this table.

#include "game/shell/Design_Point.h"

namespace Patient_Pictures_Layout {
// The four patient buttons of patient selection, in the order they slide in (Santa, Boy2, Girl, Boy1):
// each menu starts off the right edge and bounces onto its place; the selection burst shows over the
// button, a little below its centre.
struct Selection_Button {
    Design_Point start, place, burst;
};
inline constexpr Selection_Button Selection_Buttons[4] = {
    {{1000, 550}, {200, 650}, {200, 565}},
    {{1000, 550}, {550, 650}, {550, 565}},
    {{1000, 200}, {200, 300}, {200, 220}},
    {{1000, 200}, {550, 300}, {550, 220}},
};

// Room selection: the patient's picture for the drawn room drops from above the screen to its place.
inline constexpr Design_Point Story_Picture_Start{384, 1200};
inline constexpr Design_Point Story_Picture{384, 550};

// The level-complete popup: the celebrating patient, above the badge.
inline constexpr Design_Point Popup_Patient{384, 675};
}  // namespace Patient_Pictures_Layout
