#include "engine/core/sprite.h"

#include "engine/core/engine.h"
#include "engine/core/renderer.h"

namespace engine {

namespace {

// An empty name is a sprite without an image: no size, nothing to report.
Size imageSize(const std::string& image) {
    if (image.empty()) return {};
    if (!Engine::exists()) return TextureCache::kPlaceholderSize;
    return Engine::current().textures().sizeOf(image);
}

}  // namespace

Sprite::Sprite(std::string image) : image_(std::move(image)) { setContentSize(imageSize(image_)); }

void Sprite::setImage(const std::string& image) {
    if (image == image_) return;
    image_ = image;
    setContentSize(imageSize(image_));
}

void Sprite::draw(Renderer& renderer, const Affine& toWorld) const {
    if (image_.empty()) return;
    const Color3B c = color();
    renderer.drawImage(ImageDraw{image_, toWorld, contentSize(), Color4B{c.r, c.g, c.b, opacity()}, blend_, flipX_,
                                 flipY_});
}

}  // namespace engine
