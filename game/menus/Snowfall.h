#pragma once
// The snow of the menu screens: "Home_SnowParticlas.plist" from the top-left corner (0, 1024) and
// "Snowflack_Particals.plist" from just above the top edge (217, 1088), both scaled (Scale_X, Scale_Y) and
// added at z 0 after whatever the screen added before.

#include "engine/core/particle_system.h"
#include "game/shell/Room_Kit.h"

struct Snowfall {
    engine::ParticleSystem* Snow_Particle = nullptr;
    engine::ParticleSystem* Snowflake_Particle = nullptr;
};

Snowfall Add_Snowfall(Frame_Layer& layer);
