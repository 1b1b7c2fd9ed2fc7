#include "game/shell/Leave_Button.h"

#include <vector>

#include "engine/core/engine.h"
#include "game/menus/Character_Selection.h"

Leave_Button Make_Leave_Button(engine::Layer& layer, const Frame_Scale& frame, engine::MenuItem::Callback on_press) {
    Leave_Button button;
    auto item = engine::MenuItemImage::create("Setting_menu.png", "Setting_menu.png", std::move(on_press));
    item->setTag(Leave_Button::Tag);
    item->setScale(frame.Win_Size.width / 768.0f, frame.Win_Size.height / 1024.0f * 0.8f);
    button.Leave_Btn = item.get();
    std::vector<std::unique_ptr<engine::MenuItem>> items;
    items.push_back(std::move(item));
    button.Leave_Btn_Menu = layer.addChild(Game_Menu::createWithItems(std::move(items)), Leave_Button::Z_Order);
    button.Leave_Btn_Menu->setPosition(frame.Point(Leave_Button::Menu_Position.x, Leave_Button::Menu_Position.y));
    return button;
}

void Leave_Room(engine::Layer& layer, engine::MenuItem* leave_btn) {
    if (leave_btn) leave_btn->setEnabled(false);
    engine::audio().stopAllEffects();
    engine::audio().playEffect("other button.mp3");
    layer.setTouchEnabled(false);
    layer.setKeypadEnabled(false);
    engine::director().replaceScene(Character_Selection::scene());
}
