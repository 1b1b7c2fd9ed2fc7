#pragma once
// The stomach room: a dark overlay with a see-through spot covers a picture of the stomach; the player
// drags the spot like a torch to find eight hidden cavities. Lifting the finger while the finder rests on a
// cavity removes it; when all eight are found the overlay goes and the level-complete popup opens.
// The room takes whole touch sets itself, so no gesture recognition runs here.

#include <array>
#include <memory>

#include "engine/core/animation.h"
#include "engine/core/particle_system.h"
#include "engine/core/sprite.h"
#include "game/rooms/stomach/Stomuch_Layout.h"
#include "game/shell/Room_Layer.h"

class Stomuch_View : public Room<Stomuch_View, "Stomuch_View"> {
public:
    // Each visit uses cavity layout random() mod 7 of Stomuch_Layout::Cavities.
    static constexpr int Cavity_Count = Stomuch_Layout::Cavity_Count;

    bool init();
    void touchesBegan(const engine::TouchSet& touches) override;
    void touchesMoved(const engine::TouchSet& touches) override;
    void touchesEnded(const engine::TouchSet& touches) override;

    void LVL_Complete_Create();

    std::array<engine::Sprite*, Cavity_Count> Cavity_Sprite{};
    std::array<bool, Cavity_Count> Cavity_Found{};
    bool Level_Completed = false;  // the completion has run; it runs once
    engine::ParticleSystem* Find_Particles = nullptr;
    engine::ParticleSystem* Complete_Particles = nullptr;
    engine::Sprite* Hider_Sprite = nullptr;
    engine::Sprite* Finder_Sprite = nullptr;
    engine::Sprite* Heart_Sprite = nullptr;
    Looping_Frames Heart;
    int Cavity_Pattern = 0;  // the layout drawn for this visit

private:
    void Find_Cavities();
    void Check_Completion();
};
