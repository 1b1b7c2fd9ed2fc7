/*
 * Assembles the level-complete popup on a layer and starts its animations. The variant picks a
 * style row, which supplies the badge picture and the z-orders, while positions and timings are
 * the same for each variant. The nodes are added to the layer and the popup keeps pointers to
 * them, along with the patient's animation.
 */
#include "game/shell/Level_Complete_Popup.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/actions.h"
#include "engine/core/ease.h"
#include "game/shell/Globals.h"
#include "game/shell/Patient_Pictures_Layout.h"

namespace {

// One star's path in design points, with the seconds it waits before moving.
struct Star_Flight {
    engine::Vec2 start;
    double delay;
    engine::Vec2 landing;
};
// The stars start off the left edge and land left to right, half a second apart.
constexpr std::array<Star_Flight, 3> kStars = {{
    {{-250, 390}, 0.0, {270, 390}},
    {{-385, 390}, 0.5, {385, 390}},
    {{-520, 390}, 1.0, {500, 390}},
}};

// Pose 1, 2 three times over, then 1 again: seven frames of 0.3 s.
constexpr std::array<int, 7> kPatientPoses = {1, 2, 1, 2, 1, 2, 1};
// Seven frames of 0.3 s and a rest of 3.0 s make a round of 5.1 s.
constexpr double kPoseDelay = 0.3;
constexpr double kPatientRest = 3.0;

std::string Patient_Pose_Image(int pose) {
    char name[64];
    // Patient 2 in pose 1 gives "LVL_Char2_Animation1.png"; 64 bytes hold the name for any two int
    // values.
    std::snprintf(name, sizeof name, "LVL_Char%d_Animation%d.png", static_cast<int>(Patient_Selection_Global), pose);
    return name;
}
}  // namespace

const Level_Complete_Style& Level_Complete_Style_Of(Level_Complete_Variant variant) {
    for (const Level_Complete_Style& style : kLevel_Complete_Styles)
        if (style.variant == variant) return style;
    // A variant without a row gets the first style, so the reference is valid for any input.
    return kLevel_Complete_Styles.front();
}

void Level_Complete_Popup::Build_Level_Complete_Popup(Frame_Layer& layer, Level_Complete_Variant variant) {
    const Level_Complete_Style& style = Level_Complete_Style_Of(variant);
    LVL_Bg_Sprite = layer.Add_Scaled_Sprite("LVL_Bg.png", {384, 512}, style.z_back);
    LVL_Stripe_Sprite = layer.Add_Scaled_Sprite("LVL_Stripe.png", {384, 512}, style.z_back);
    // The turn is relative, so each repeat carries on from the last angle: a full circle takes 6
    // s.
    LVL_Stripe_Sprite->runAction(*engine::RepeatForever::make(engine::RotateBy::make(3.0, 180.0f)));
    LVL_Badge_Sprite = layer.Add_Scaled_Sprite(std::string(style.badge), {384, 290}, style.z_back);

    for (std::size_t i = 0; i < kStars.size(); ++i) {
        const Star_Flight& flight = kStars[i];
        engine::Sprite* star = layer.Add_Parked_Sprite("LVL_Star.png", style.z_stars);
        // Parking supplies the scale and z-order; the next line moves the star to its start.
        star->setPosition(layer.Point(flight.start.x, flight.start.y));
        star->stopAllActions();
        // The third star waits 1.0 s and flies for 1.0 s, so it settles 2 s after the popup
        // starts.
        star->runAction(*engine::Sequence::make(
            engine::Delay::make(flight.delay),
            engine::EaseBounceOut::make(engine::MoveTo::make(1.0, layer.Point(flight.landing.x, flight.landing.y)))));
        LVL_Star_Sprite[i] = star;
    }

    LVL_Char_Sprite = layer.Add_Scaled_Sprite(Patient_Pose_Image(1), Patient_Pictures_Layout::Popup_Patient,
                                              style.z_patient);
    std::vector<std::string> poses;
    for (int pose : kPatientPoses) poses.push_back(Patient_Pose_Image(pose));
    LVL_Char = Make_Looping_Frames(std::move(poses), kPoseDelay, kPatientRest);
    LVL_Char_Sprite->runAction(*LVL_Char.Forever);

    LVL_Particle = layer.Add_Scaled(engine::ParticleSystem::create("Level_Complete_Particle.plist"), {384, 0},
                              style.z_particles);
}
