#include "game/menus/Snowfall.h"

#include "game/shell/Room_Kit.h"

void Snowfall::Start_Snowfall(engine::Layer& layer, const Frame_Scale& frame) { *this = Add_Snowfall(layer, frame); }

Snowfall Add_Snowfall(engine::Layer& layer, const Frame_Scale& frame) {
    Snowfall snowfall;
    snowfall.Snow_Particle = Add_Scaled(layer, frame, engine::ParticleSystem::create("Home_SnowParticlas.plist"), {0, 1024});
    snowfall.Snowflake_Particle =
        Add_Scaled(layer, frame, engine::ParticleSystem::create("Snowflack_Particals.plist"), {217, 1088});
    return snowfall;
}
