/*
 * Hands both particle systems to the given layer, snow first, and returns the pointers the layer
 * gives back.
 */
#include "game/menus/Snowfall.h"

Snowfall Add_Snowfall(Frame_Layer& layer) {
    Snowfall snowfall;
    snowfall.Snow_Particle = layer.Add_Scaled(engine::ParticleSystem::create("Home_SnowParticlas.plist"), {0, 1024});
    snowfall.Snowflake_Particle =
        layer.Add_Scaled(engine::ParticleSystem::create("Snowflack_Particals.plist"), {217, 1088});
    return snowfall;
}
