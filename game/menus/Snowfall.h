#pragma once
// The snow of the menu screens: "Home_SnowParticlas.plist" from the top-left corner (0, 1024) and
// "Snowflack_Particals.plist" from just above the top edge (217, 1088), both scaled (Scale_X, Scale_Y) and
// added at z 0 after whatever the screen added before.

#include "engine/core/layer.h"
#include "engine/core/particle_system.h"
#include "game/shell/Scene_Frame.h"

struct Snowfall {
    engine::ParticleSystem* Snow_Particle = nullptr;
    engine::ParticleSystem* Snowflake_Particle = nullptr;
    // Adds both to `layer` (Add_Snowfall) and keeps them here.
    void Start_Snowfall(engine::Layer& layer, const Frame_Scale& frame);
};

Snowfall Add_Snowfall(engine::Layer& layer, const Frame_Scale& frame);
