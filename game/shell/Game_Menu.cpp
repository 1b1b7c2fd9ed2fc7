#include "game/shell/Game_Menu.h"

namespace {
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
    // One finger at a time, as a plain menu; a second finger is left to others.
    if (tracking_ || !isEnabled() || !isVisibleOnScreen()) return false;
    engine::MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    current_ = item;
    tracking_ = true;
    item->selected();
    item->activate();
    return true;
}

void Game_Menu::touchMoved(engine::Touch& touch) {
    // An item taken out of the menu while the finger is down is no longer current (Menu::childRemoved).
    if (!tracking_) return;
    engine::MenuItem* item = itemForTouch(touch);
    if (item == current_) return;
    if (current_) current_->unselected();
    if (item) item->selected();
    current_ = item;
}

void Game_Menu::touchEnded(engine::Touch&) { endTracking(); }
void Game_Menu::touchCancelled(engine::Touch&) { endTracking(); }

void Game_Menu::endTracking() {
    if (current_) current_->unselected();
    current_ = nullptr;
    tracking_ = false;
}

MenuPanel::MenuPanel() : Game_Menu(0, false) {}

std::unique_ptr<MenuPanel> MenuPanel::create() { return std::make_unique<MenuPanel>(); }
std::unique_ptr<MenuPanel> MenuPanel::createWithItems(std::vector<std::unique_ptr<engine::MenuItem>> items) {
    return Menu_With_Items<MenuPanel>(std::move(items));
}
