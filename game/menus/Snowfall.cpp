#include "game/menus/Snowfall.h"

namespace {
engine::ParticleSystem* Add_Snow(engine::Layer& layer, const Frame_Scale& frame, const char* plist, float x, float y) {
    engine::ParticleSystem* snow = layer.addChild(engine::ParticleSystem::create(plist));
    snow->setPosition(frame.Point(x, y));
    snow->setScale(frame.Scale_X, frame.Scale_Y);
    return snow;
}
}  // namespace

Snowfall Add_Snowfall(engine::Layer& layer, const Frame_Scale& frame) {
    Snowfall snowfall;
    snowfall.Snow_Particle = Add_Snow(layer, frame, "Home_SnowParticlas.plist", 0, 1024);
    snowfall.Snowflake_Particle = Add_Snow(layer, frame, "Snowflack_Particals.plist", 217, 1088);
    return snowfall;
}
