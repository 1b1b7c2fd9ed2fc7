#pragma once
// The rooms' leave button: "Setting_menu.png" (tag 1001) alone in a standard menu at (90, 900), z 100,
// above everything a room shows, its level-complete popup included. Its handler, method_one, leads to
// patient selection. Room_Layer adds it; a room never builds it itself.

#include "engine/core/layer.h"
#include "engine/core/menu_item.h"
#include "game/shell/Game_Menu.h"
#include "game/shell/Room_Kit.h"

struct Leave_Button {
    static constexpr int Tag = 1001;
    static constexpr int Z_Order = 100;
    static constexpr Design_Point Menu_Position{90, 900};
};

// What every room's method_one does: disable the button, stop all sound effects, play the click, switch
// off the layer's touches and back key, and replace the running scene with patient selection.
void Leave_Room(engine::Layer& layer, engine::MenuItem* leave_btn);

// Adds the button to `layer`, calling `on_press` when the finger lands on it.
Menu_Item<Game_Menu> Make_Leave_Button(Frame_Layer& layer, engine::MenuItem::Callback on_press);
