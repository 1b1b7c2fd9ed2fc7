#pragma once
// Room selection: one of the three treatment rooms is drawn at random and the chosen patient's picture
// for it drops in from above; releasing a touch on the picture opens that room. A back button and the back
// key return to patient selection.

#include <array>
#include <memory>

#include "engine/core/menu_item.h"
#include "engine/core/particle_system.h"
#include "engine/core/sprite.h"
#include "game/menus/Snowfall.h"
#include "game/shell/Game_Menu.h"
#include "game/shell/Room_Kit.h"

class Story_View : public Menu_Screen<Story_View, "Story_View"> {
public:
    bool init();
    void keyBackClicked() override;

    using XTLayer::xtTouchesEnded;
    void xtTouchesEnded(const engine::TouchSet& touches) override;

    void StoumuchViewAction();
    void HospitalViewAction();
    void DentistViewAction();
    void Back_LevelAction();

    engine::Sprite* Bg_Sprite = nullptr;
    Snowfall Snow;
    engine::Sprite* Room_Sprite = nullptr;
    std::int32_t Room_Number = 0;  // 1 stomach, 2 hospital, 3 dentist
    engine::MenuItemImage* Back_Btn = nullptr;
    Game_Menu* Back_Btn_Menu = nullptr;

    // One row of the room table, indexed by random() mod 3.
    struct Room {
        std::int32_t number;
        const char* picture;  // %d = Patient_Selection_Global
        void (Story_View::*handler)();
        const char* scene;  // the room's scene name (its prefetch list)
    };
    static const std::array<Room, 3> Rooms;

private:
    // Stops all sound effects, plays the room click and replaces the running scene with the room that
    // `make_room` builds.
    void Open_Room(std::unique_ptr<engine::Scene> (*make_room)());
};
