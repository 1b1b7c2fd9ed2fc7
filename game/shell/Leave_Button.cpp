/*
 * Builds the leave button and carries out the exit it triggers.
 */
#include "game/shell/Leave_Button.h"

#include "engine/core/accessors.h"
#include "engine/core/audio.h"
#include "engine/core/director.h"
#include "game/Scenes.h"

Menu_Item<Game_Menu> Make_Leave_Button(Frame_Layer& layer, engine::MenuItem::Callback on_press) {
    const auto added = layer.Add_Menu_Item<Game_Menu>("Setting_menu.png", "Setting_menu.png", std::move(on_press),
                                                      Leave_Button::Menu_Position, Leave_Button::Z_Order);
    added.item->setTag(Leave_Button::Tag);
    // Width and height scale separately: a 1536 x 2048 window gives 2.0 across and 1.6 up.
    added.item->setScale(layer.Win_Size.width / 768.0f, layer.Win_Size.height / 1024.0f * 0.8f);
    return added;
}

void Leave_Room(engine::Layer& layer, engine::MenuItem* leave_btn) {
    if (leave_btn) leave_btn->setEnabled(false);
    // Stopping effects must come before the click, or the click would be cut off too.
    engine::audio().stopAllEffects();
    engine::audio().playEffect("other button.mp3");
    layer.setTouchEnabled(false);
    layer.setKeypadEnabled(false);
    engine::director().replaceScene(Scenes::Character_Selection());
}
