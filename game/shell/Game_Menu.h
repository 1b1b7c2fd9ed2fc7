#pragma once
// The game's menus. Every menu fires an item at the moment the finger lands on it:
//  - touch began: only an enabled menu, visible with all its ancestors, takes part; the enabled, visible
//    item under the finger becomes current and fires at once, and the menu claims the touch (without such
//    an item it does not claim it);
//  - touch moved: the item under the finger becomes current and shows selected; nothing fires;
//  - touch ended or cancelled: the current item shows unselected and is forgotten; nothing fires.
// Game_Menu claims at the menu priority (-128) and swallows; MenuPanel claims at priority 0 and does not
// swallow, so the scene's own touch handlers see the touch too.

#include <memory>
#include <vector>

#include "engine/core/menu.h"

class Game_Menu : public engine::Menu {
public:
    Game_Menu();
    static std::unique_ptr<Game_Menu> create();
    // A menu holding these items (in this order).
    static std::unique_ptr<Game_Menu> createWithItems(std::vector<std::unique_ptr<engine::MenuItem>> items);

    bool touchBegan(engine::Touch& touch) override;
    void touchMoved(engine::Touch& touch) override;
    void touchEnded(engine::Touch& touch) override;
    void touchCancelled(engine::Touch& touch) override;

protected:
    Game_Menu(int priority, bool swallows);

private:
    void endTracking();
};

class MenuPanel : public Game_Menu {
public:
    MenuPanel();
    static std::unique_ptr<MenuPanel> create();  // an empty panel
    static std::unique_ptr<MenuPanel> createWithItems(std::vector<std::unique_ptr<engine::MenuItem>> items);
};
