/*
 * Follows each finger from landing to lift through a list that pairs a touch id with the item now
 * under it. Landing on an item adds an entry and fires the item, moving changes the entry without
 * firing, and lifting or cancelling removes it. An item's selected look is shared between fingers,
 * so it is cleared only when no entry refers to the item any more.
 */
#include "game/shell/Game_Menu.h"

namespace {
// Shared by both menu classes so that each gets its own type back. Null entries are skipped, and
// the menu takes ownership of the rest in order.
template <class M>
std::unique_ptr<M> Menu_With_Items(std::vector<std::unique_ptr<engine::MenuItem>> items) {
    auto menu = std::make_unique<M>();
    for (auto& item : items)
        if (item) menu->addChild(std::move(item));
    return menu;
}
}  // namespace

Game_Menu::Game_Menu() : Game_Menu(engine::kMenuTouchPriority, true) {}
Game_Menu::Game_Menu(int priority, bool swallows) : engine::Menu(priority, swallows) {}

std::unique_ptr<Game_Menu> Game_Menu::create() { return std::make_unique<Game_Menu>(); }
std::unique_ptr<Game_Menu> Game_Menu::createWithItems(std::vector<std::unique_ptr<engine::MenuItem>> items) {
    return Menu_With_Items<Game_Menu>(std::move(items));
}

bool Game_Menu::touchBegan(engine::Touch& touch) {
    if (!isEnabled() || !isVisibleOnScreen() || Find_Followed(touch)) return false;
    engine::MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    // Followed before it fires, so that a handler removing the item leaves no dangling entry.
    Followed.push_back({touch.id(), item});
    item->selected();
    item->activate();
    return true;
}

void Game_Menu::touchMoved(engine::Touch& touch) {
    Followed_Touch* followed = Find_Followed(touch);
    if (!followed) return;
    engine::MenuItem* item = itemForTouch(touch);
    // Also covers a finger that stays between items, where both are null.
    if (item == followed->item) return;
    engine::MenuItem* old = followed->item;
    // The entry changes before the old item is released, or this finger would still count as being
    // on it. With two fingers on A and one sliding to B, A stays selected for the other.
    followed->item = item;
    Release_Item(old);
    if (item) item->selected();
}

void Game_Menu::touchEnded(engine::Touch& touch) { End_Touch(touch); }
void Game_Menu::touchCancelled(engine::Touch& touch) { End_Touch(touch); }

void Game_Menu::onExit() {
    for (const Followed_Touch& followed : Followed)
        if (followed.item) followed.item->unselected();
    Followed.clear();
    engine::Menu::onExit();
}

void Game_Menu::childRemoved(engine::Node* child) {
    // The entry is kept with a null item rather than erased, so the finger is still followed and
    // can slide onto another item.
    for (Followed_Touch& followed : Followed)
        if (followed.item == child) followed.item = nullptr;
    engine::Menu::childRemoved(child);
}

Game_Menu::Followed_Touch* Game_Menu::Find_Followed(const engine::Touch& touch) {
    // The pointer returned points into the vector, so it holds only until an entry is added or
    // erased.
    for (Followed_Touch& followed : Followed)
        if (followed.id == touch.id()) return &followed;
    return nullptr;
}

void Game_Menu::Release_Item(engine::MenuItem* item) {
    if (!item) return;
    for (const Followed_Touch& followed : Followed)
        if (followed.item == item) return;
    item->unselected();
}

void Game_Menu::End_Touch(const engine::Touch& touch) {
    Followed_Touch* followed = Find_Followed(touch);
    if (!followed) return;
    engine::MenuItem* item = followed->item;
    // The item was copied out first because erasing invalidates the pointer; the pointer
    // difference gives the entry's index. Erasing comes before the release so that this finger no
    // longer holds the item.
    Followed.erase(Followed.begin() + (followed - Followed.data()));
    Release_Item(item);
}

MenuPanel::MenuPanel() : Game_Menu(0, false) {}

std::unique_ptr<MenuPanel> MenuPanel::create() { return std::make_unique<MenuPanel>(); }
std::unique_ptr<MenuPanel> MenuPanel::createWithItems(std::vector<std::unique_ptr<engine::MenuItem>> items) {
    return Menu_With_Items<MenuPanel>(std::move(items));
}
