#pragma once
// The rooms' leave button: "Setting_menu.png" (tag 1001) alone in a standard menu at (90, 900), z 100,
// above everything a room shows, its level-complete popup included. Its handler, method_one, leads to
// patient selection. Room_Layer adds it; a room never builds it itself.

#include "engine/core/layer.h"
#include "engine/core/menu_item.h"
#include "game/shell/Game_Menu.h"
#include "game/shell/Scene_Frame.h"

struct Leave_Button {
    static constexpr int Tag = 1001;
    static constexpr int Z_Order = 100;
    static constexpr Design_Point Menu_Position{90, 900};

    engine::MenuItemImage* Leave_Btn = nullptr;
    Game_Menu* Leave_Btn_Menu = nullptr;
};

// What every room's method_one does: disable the button, stop all sound effects, play the click, switch
// off the layer's touches and back key, and replace the running scene with patient selection.
void Leave_Room(engine::Layer& layer, engine::MenuItem* leave_btn);

// Adds the button to `layer`, calling `on_press` when the finger lands on it.
Leave_Button Make_Leave_Button(engine::Layer& layer, const Frame_Scale& frame, engine::MenuItem::Callback on_press);
