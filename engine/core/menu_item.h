#pragma once
// Menu items: a callback, an enabled flag and a selected look. MenuItemImage shows a normal, a selected
// and optionally a disabled image; its content size is the normal image's.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/node.h"

namespace engine {

class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem& item)>;
    explicit MenuItem(Callback callback = {}) : callback_(std::move(callback)) {}
    const char* kind() const override { return "MenuItem"; }

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isSelected() const { return selected_; }
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    // Calls the callback if enabled.
    virtual void activate();
    void setCallback(Callback callback) { callback_ = std::move(callback); }

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

class MenuItemImage : public MenuItem {
public:
    MenuItemImage(std::string normal, std::string selected, Callback callback, std::string disabled = {});
    static std::unique_ptr<MenuItemImage> create(std::string normal, std::string selected, Callback callback) {
        return std::make_unique<MenuItemImage>(std::move(normal), std::move(selected), std::move(callback));
    }

    const std::string& normalImage() const { return normal_; }
    const std::string& selectedImage() const { return selected_; }
    void setNormalImage(std::string image);
    // The image drawn now: selected when selected, disabled (if any) when disabled, else normal.
    const std::string& currentImage() const;

protected:
    void draw(Renderer& renderer, const Affine& toWorld) const override;

private:
    std::string normal_, selected_, disabled_;
};

}  // namespace engine
