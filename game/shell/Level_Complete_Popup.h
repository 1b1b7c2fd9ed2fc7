#pragma once
// The celebration popup shown when a level is finished: background, a spinning stripe behind a badge,
// three stars that bounce in one after another, the patient in a two-pose frame animation, and a particle
// effect. Three scene layers build it, each in its own variant (badge and z-orders); a room holds a
// Level_Complete_Popup, which keeps the popup's members.

#include <array>
#include <memory>
#include <string_view>

#include "engine/core/animation.h"
#include "engine/core/layer.h"
#include "engine/core/particle_system.h"
#include "engine/core/sprite.h"
#include "game/shell/Room_Kit.h"

enum class Level_Complete_Variant { Hospital_View, Stomuch_View, Blood_Pressure };

struct Level_Complete_Style {
    Level_Complete_Variant variant;
    std::string_view badge;
    int z_back;       // background, stripe and badge
    int z_stars;
    int z_patient;
    int z_particles;
};

inline constexpr std::array<Level_Complete_Style, 3> kLevel_Complete_Styles = {{
    {Level_Complete_Variant::Hospital_View, "LVL_GoodJob.png", 60, 60, 65, 60},
    {Level_Complete_Variant::Stomuch_View, "LVL_GoodJob.png", 45, 250, 50, 45},
    {Level_Complete_Variant::Blood_Pressure, "LVL_BloodPressor.png", 45, 45, 50, 48},
}};

const Level_Complete_Style& Level_Complete_Style_Of(Level_Complete_Variant variant);

struct Level_Complete_Popup {
    // Builds and starts the popup on `layer` for the patient in Patient_Selection_Global. Node members
    // are children of the layer; the animate and repeat-forever templates are owned here for the
    // layer's whole life.
    void Build_Level_Complete_Popup(Frame_Layer& layer, Level_Complete_Variant variant);

    engine::Sprite* LVL_Bg_Sprite = nullptr;
    engine::Sprite* LVL_Stripe_Sprite = nullptr;
    engine::Sprite* LVL_Badge_Sprite = nullptr;
    std::array<engine::Sprite*, 3> LVL_Star_Sprite{};
    engine::Sprite* LVL_Char_Sprite = nullptr;
    Looping_Frames LVL_Char;
    engine::ParticleSystem* LVL_Particle = nullptr;
};
