#pragma once
// A node holding menu items that claims single touches. The engine's plain menu selects the item under
// the finger when a touch begins, follows the finger, and activates the item under it when the touch
// ends. Games with another activation rule override the touch methods. A menu spans the window and
// ignores its anchor, so at its default position (0, 0) items are placed in the parent's coordinates.

#include <memory>

#include "engine/core/menu_item.h"
#include "engine/core/node.h"
#include "engine/core/touch.h"
#include "engine/core/touch_dispatcher.h"

namespace engine {

class Menu : public Node, public TargetedTouchHandler {
public:
    explicit Menu(int touchPriority = kMenuTouchPriority, bool swallowsTouches = true);
    ~Menu() override;
    static std::unique_ptr<Menu> create() { return std::make_unique<Menu>(); }
    const char* kind() const override { return "Menu"; }

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    int touchPriority() const { return priority_; }
    bool swallowsTouches() const { return swallows_; }

    // The enabled, visible item whose bounding box contains the touch (topmost first), or null.
    MenuItem* itemForTouch(const Touch& touch) const;
    // The menu and all its ancestors are visible.
    bool isVisibleOnScreen() const;

    void onEnter() override;
    void onExit() override;

    bool touchBegan(Touch& touch) override;
    void touchMoved(Touch& touch) override;
    void touchEnded(Touch& touch) override;
    void touchCancelled(Touch& touch) override;

protected:
    // Forgets the current item when it is taken out of the menu.
    void childRemoved(Node* child) override;

    MenuItem* current_ = nullptr;  // item under the claimed touch; cleared when it is removed
    bool tracking_ = false;

private:
    int priority_;
    bool swallows_;
    bool enabled_ = true;
};

}  // namespace engine
