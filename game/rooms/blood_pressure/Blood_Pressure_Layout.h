#pragma once
// Where the blood-pressure check places its pictures, in design points. Data only: the room, the asset
// recipes that draw its pictures and the tests all read this table.

#include "game/shell/Design_Point.h"

namespace Blood_Pressure_Layout {
// The patient sits in the middle of the screen, the picture spanning it.
inline constexpr Design_Point Character{384, 512};
// The cuff around each patient's arm (1 Boy1, 2 Boy2, 3 Girl, 4 Santa): the belt's centre, from which
// the cuff's tube hangs by its top centre.
inline constexpr Design_Point Belt[4] = {{385, 538}, {389, 375}, {369, 407}, {331, 356}};
// The meter, with the reading on its upper screen and the verdict on its lower one, and the pump below
// it; the second tube hangs by its top centre from the pump's bottom.
inline constexpr Design_Point Meter{600, 355};
inline constexpr Design_Point Reading{600, 425};
inline constexpr int Reading_Font_Size = 60;
inline constexpr Design_Point Verdict{600, 325};
inline constexpr int Verdict_Font_Size = 50;
inline constexpr Design_Point Pump{600, 235};
inline constexpr Design_Point Pump_Tube{625, 215};
// The back button's menu, above the popup.
inline constexpr Design_Point Back_Menu{70, 850};
inline constexpr int Back_Menu_Z = 100;

// The hint card and the countdown in its disc bob between a low and a high y, 1 s each way.
struct Bobbing {
    float x, low_y, high_y;
};
inline constexpr Bobbing Hint{530, 100, 110};
inline constexpr Bobbing Count{520, 60, 70};
inline constexpr int Count_Font_Size = 30;
}  // namespace Blood_Pressure_Layout
