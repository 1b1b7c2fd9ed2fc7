#pragma once
// The game's menus. Every menu fires an item at the moment the finger lands on it:
//  - touch began: only an enabled menu, visible with all its ancestors, takes part; the enabled, visible
//    item under the finger becomes current and fires at once, and the menu claims the touch (without such
//    an item it does not claim it);
//  - touch moved: the item under the finger becomes current and shows selected; nothing fires;
//  - touch ended or cancelled: the current item shows unselected and is forgotten; nothing fires.
// Each finger is followed on its own: a second finger landing on an item while the first is down fires that
// item and is claimed like the first (a standard menu swallows it), so it never reaches the scene.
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
    void onExit() override;

protected:
    Game_Menu(int priority, bool swallows);
    // Forgets the item for every finger on it when it is taken out of the menu.
    void childRemoved(engine::Node* child) override;

private:
    struct Followed_Touch {
        int id;
        engine::MenuItem* item;  // the finger's current item; null between items
    };
    Followed_Touch* Find_Followed(const engine::Touch& touch);
    // Shows `item` unselected unless another followed finger is still on it.
    void Release_Item(engine::MenuItem* item);
    void End_Touch(const engine::Touch& touch);

    std::vector<Followed_Touch> Followed;
};

class MenuPanel : public Game_Menu {
public:
    MenuPanel();
    static std::unique_ptr<MenuPanel> create();  // an empty panel
    static std::unique_ptr<MenuPanel> createWithItems(std::vector<std::unique_ptr<engine::MenuItem>> items);
};
