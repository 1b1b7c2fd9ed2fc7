/*
 * Tracks one touch at a time from begin to end or cancel. A touch is claimed when it begins on an
 * item; current_ then follows the finger and may become null between items while tracking_ stays
 * true. Releasing over an item activates it, releasing elsewhere activates nothing.
 */
#include "engine/core/menu.h"

#include "engine/core/content_services.h"
#include "engine/core/director.h"

namespace engine {

Menu::Menu(int touchPriority, bool swallowsTouches) : priority_(touchPriority), swallows_(swallowsTouches) {
    // Spans the window with its origin at the parent's origin, so items are placed in the parent's terms
    // until the menu is moved.
    setIgnoreAnchorForPosition(true);
    setContentSize(boundDesignSize());
}

Menu::~Menu() {
    if (director()) director()->touches().removeHandler(static_cast<TargetedTouchHandler*>(this));
}

MenuItem* Menu::itemForTouch(const Touch& touch) const {
    const Vec2 p = convertToNodeSpace(touch.location());
    const auto& items = children();
    // Walks the children backwards, so of two overlapping items the later child wins. Children
    // that are not menu items are passed over.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item && item->isVisible() && item->isEnabled() && item->boundingBox().contains(p)) return item;
    }
    return nullptr;
}

bool Menu::isVisibleOnScreen() const {
    for (const Node* n = this; n != nullptr; n = n->parent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

void Menu::onEnter() {
    Node::onEnter();
    if (director()) director()->touches().addTargetedHandler(this, priority_, swallows_);
}

void Menu::onExit() {
    if (director()) director()->touches().removeHandler(static_cast<TargetedTouchHandler*>(this));
    // Leaving mid-touch drops the selected look, so the item does not come back highlighted.
    if (current_) current_->unselected();
    current_ = nullptr;
    tracking_ = false;
    Node::onExit();
}

void Menu::childRemoved(Node* child) {
    // Otherwise current_ would dangle. Tracking goes on, so the finger can still pick another
    // item.
    if (child == current_) current_ = nullptr;
}

bool Menu::touchBegan(Touch& touch) {
    // A second finger is refused while the first is tracked.
    if (tracking_ || !enabled_ || !isVisibleOnScreen()) return false;
    current_ = itemForTouch(touch);
    if (!current_) return false;
    current_->selected();
    tracking_ = true;
    return true;
}

void Menu::touchMoved(Touch& touch) {
    if (!tracking_) return;
    MenuItem* item = itemForTouch(touch);
    if (item == current_) return;
    if (current_) current_->unselected();
    current_ = item;
    if (current_) current_->selected();
}

void Menu::touchEnded(Touch& touch) {
    if (!tracking_) return;
    touchMoved(touch);  // the end point may differ from the last move
    // State is cleared before activate(), whose callback may remove the item or start something
    // that reaches this menu again.
    MenuItem* item = current_;
    current_ = nullptr;
    tracking_ = false;
    if (item) {
        item->unselected();
        item->activate();
    }
}

void Menu::touchCancelled(Touch& /*touch*/) {
    if (current_) current_->unselected();
    current_ = nullptr;
    tracking_ = false;
}

}  // namespace engine
