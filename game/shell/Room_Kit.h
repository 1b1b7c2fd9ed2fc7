#pragma once
// The pieces every scene builds from: nodes scaled to the window at a design point, one-item menus, and
// the parked place where a sprite waits off screen until it is needed.
//
//   Heart_Sprite = Add_Scaled_Sprite(*this, *this, "Stomuch_Heart1.png", layout::Heart);  // a layout row
//   Finder_Sprite = Add_Parked_Sprite(*this, *this, "Stomuch_Cavities_Finder.png");
//   const auto back = Add_Menu_Item<Game_Menu>(*this, *this, "Menu_Back.png", "Menu_Back.png",
//                         [this](engine::MenuItem&) { Back_LevelAction(); }, layout::Back_Menu, 100);
//   Back_Btn = back.item;  Back_Btn_Menu = back.menu;  Back_Btn->setScale(Scale_X, 0.8f * Scale_Y);

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/layer.h"
#include "engine/core/math.h"
#include "engine/core/menu_item.h"
#include "engine/core/sprite.h"
#include "game/shell/Design_Point.h"
#include "game/shell/Game_Menu.h"
#include "game/shell/Scene_Frame.h"

// Where a sprite waits off screen: a raw layer point, not a design point, so no window is large enough to
// show it.
inline constexpr engine::Vec2 kParked{10000, 10000};

// Adds `node` to `layer` at z, at design point `at`, scaled (Scale_X, Scale_Y). Returns the node.
template <class N>
N* Add_Scaled(engine::Layer& layer, const Frame_Scale& frame, std::unique_ptr<N> node, Design_Point at, int z = 0) {
    N* added = layer.addChild(std::move(node), z);
    added->setPosition(frame.Point(at));
    added->setScale(frame.Scale_X, frame.Scale_Y);
    return added;
}

// A sprite of `image` added as Add_Scaled does.
engine::Sprite* Add_Scaled_Sprite(engine::Layer& layer, const Frame_Scale& frame, std::string image, Design_Point at,
                                  int z = 0);

// A sprite of `image` scaled (Scale_X, Scale_Y) and added at z, parked.
engine::Sprite* Add_Parked_Sprite(engine::Layer& layer, const Frame_Scale& frame, std::string image, int z = 0);

// A picture item and the menu that holds it alone.
template <class M>
struct Menu_Item {
    engine::MenuItemImage* item = nullptr;
    M* menu = nullptr;
};

// Adds a menu of class M (Game_Menu or MenuPanel) holding one picture item that calls `handler` when
// pressed; the menu is placed at design point `at` and added at z. The item keeps scale 1: callers
// scale it as each button needs.
template <class M>
Menu_Item<M> Add_Menu_Item(engine::Layer& layer, const Frame_Scale& frame, std::string normal, std::string selected,
                           engine::MenuItem::Callback handler, Design_Point at, int z = 0) {
    Menu_Item<M> added;
    auto item = engine::MenuItemImage::create(std::move(normal), std::move(selected), std::move(handler));
    added.item = item.get();
    std::vector<std::unique_ptr<engine::MenuItem>> items;
    items.push_back(std::move(item));
    added.menu = layer.addChild(M::createWithItems(std::move(items)), z);
    added.menu->setPosition(frame.Point(at));
    return added;
}
