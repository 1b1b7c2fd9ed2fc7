#pragma once
// Patient selection: the four patients slide in as picture buttons; tapping one wiggles it, bursts a
// particle effect over it, stores the patient's number in Patient_Selection_Global and, 0.8 s later,
// opens room selection. A home button and the back key lead home.

#include <array>
#include <memory>

#include "engine/core/menu_item.h"
#include "engine/core/particle_system.h"
#include "engine/core/sprite.h"
#include "game/menus/Snowfall.h"
#include "game/shell/Game_Menu.h"
#include "game/shell/Patient_Pictures_Layout.h"
#include "game/shell/Room_Kit.h"

class Character_Selection : public Menu_Screen<Character_Selection, "Character_Selection"> {
public:
    bool init();
    void keyBackClicked() override;

    using XTLayer::xtTouchesEnded;
    void xtTouchesEnded(const engine::TouchSet& touches) override;

    // Patient handlers. The names are crossed for two pictures: the Santa picture calls Boy1Action, which
    // stores 4 (Santa), and the Boy1 picture calls SantaAction, which stores 1 (Boy1).
    void Boy1Action(engine::MenuItem& item);
    void Boy2Action(engine::MenuItem& item);
    void GirlAction(engine::MenuItem& item);
    void SantaAction(engine::MenuItem& item);
    void HomeAction();
    void Open_Level();

    engine::Sprite* Bg_Sprite = nullptr;
    Snowfall Snow;
    engine::Sprite* Foreground_Sprite = nullptr;
    engine::MenuItemImage* Santa_Btn = nullptr;
    engine::MenuItemImage* Boy2_Btn = nullptr;
    engine::MenuItemImage* Girl_Btn = nullptr;
    engine::MenuItemImage* Boy1_Btn = nullptr;
    Game_Menu* Santa_Btn_Menu = nullptr;
    Game_Menu* Boy2_Btn_Menu = nullptr;
    Game_Menu* Girl_Btn_Menu = nullptr;
    Game_Menu* Boy1_Btn_Menu = nullptr;
    engine::MenuItemImage* Home_Btn = nullptr;
    Game_Menu* Home_Btn_Menu = nullptr;
    engine::ParticleSystem* Select_Particle = nullptr;

    // One row of the patient-button table; the places are the same row of
    // Patient_Pictures_Layout::Selection_Buttons.
    struct Patient_Button {
        const char* normal;
        const char* selected;
        void (Character_Selection::*handler)(engine::MenuItem&);
        int patient;
        double delay;
        Patient_Pictures_Layout::Selection_Button place;
        engine::MenuItemImage* Character_Selection::*button;
        Game_Menu* Character_Selection::*menu;
    };
    static const std::array<Patient_Button, 4> Patient_Buttons;

private:
    void Patient_Pressed(engine::MenuItem& item, const Patient_Button& row);
};
