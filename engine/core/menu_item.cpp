#include "engine/core/menu_item.h"

#include "engine/core/renderer.h"
#include "engine/core/texture_cache.h"

namespace engine {

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may replace itself (setCallback) or remove this item; run a copy.
    Callback callback = callback_;
    callback(*this);
}

MenuItemImage::MenuItemImage(std::string normal, std::string selected, Callback callback, std::string disabled)
    : MenuItem(std::move(callback)), normal_(std::move(normal)), selected_(std::move(selected)),
      disabled_(std::move(disabled)) {
    setContentSize(imageContentSize(normal_));
    // The other images are sized only so that a missing one is reported now, not when first shown.
    imageContentSize(selected_);
    imageContentSize(disabled_);
}

void MenuItemImage::setNormalImage(std::string image) {
    normal_ = std::move(image);
    setContentSize(imageContentSize(normal_));
}

const std::string& MenuItemImage::currentImage() const {
    if (isSelected() && !selected_.empty()) return selected_;
    if (!isEnabled() && !disabled_.empty()) return disabled_;
    return normal_;
}

void MenuItemImage::draw(Renderer& renderer, const Affine& toWorld) const {
    const std::string& image = currentImage();
    if (image.empty()) return;
    const Color3B c = color();
    renderer.drawImage(ImageDraw{image, toWorld, contentSize(), Color4B{c.r, c.g, c.b, opacity()},
                                 BlendFunc::normal(), false, false});
}

}  // namespace engine
