#pragma once
// Where the stomach room places its pictures, in design points. Data only: the room, the asset recipes
// that draw its pictures and the tests all read this table.

#include "game/shell/Design_Point.h"

namespace Stomuch_Layout {
// The beating heart, in the stomach's bend.
inline constexpr Design_Point Heart{525, 658};

// The eight hidden cavities: seven layouts, one drawn at random for each visit. A cavity hops this high
// (scaled by Scale_Y) once every 2 s.
inline constexpr int Cavity_Count = 8;
inline constexpr int Layout_Count = 7;
inline constexpr Design_Point Cavities[Layout_Count][Cavity_Count] = {
    {{242, 845}, {79, 610}, {711, 599}, {228, 365}, {156, 111}, {634, 252}, {342, 209}, {602, 85}},
    {{716, 660}, {359, 603}, {279, 844}, {20, 643}, {404, 257}, {212, 375}, {151, 108}, {730, 873}},
    {{164, 92}, {271, 486}, {451, 700}, {683, 467}, {396, 850}, {711, 718}, {612, 73}, {513, 254}},
    {{525, 555}, {274, 491}, {100, 625}, {703, 850}, {395, 102}, {730, 395}, {44, 422}, {381, 825}},
    {{699, 46}, {280, 494}, {578, 831}, {385, 700}, {716, 475}, {384, 100}, {51, 491}, {128, 262}},
    {{389, 718}, {431, 408}, {432, 123}, {683, 246}, {111, 247}, {190, 494}, {254, 857}, {700, 850}},
    {{390, 254}, {114, 258}, {700, 455}, {711, 664}, {404, 643}, {383, 850}, {140, 568}, {691, 68}},
};
inline constexpr float Cavity_Hop = 10;

// The dark overlay starts centred on the screen and then follows the finger, at this uniform scale (not
// the window's), above the cavities and the finder.
inline constexpr Design_Point Hider_Start{384, 512};
inline constexpr float Hider_Scale = 1.5f;
inline constexpr int Z_Hider = 5;

// The burst over a found cavity, and the celebration when all are found.
inline constexpr int Z_Find_Particles = 50;
inline constexpr Design_Point Complete_Particles{384, 544};
inline constexpr int Z_Complete_Particles = 100;
}  // namespace Stomuch_Layout
