/*
 * Keeps the content size in step with the image name and passes both to the renderer.
 */
#include "engine/core/sprite.h"

#include "engine/core/renderer.h"
#include "engine/core/texture_cache.h"

namespace engine {

Sprite::Sprite(std::string image) : image_(std::move(image)) { setContentSize(imageContentSize(image_)); }

void Sprite::setImage(const std::string& image) {
    if (image == image_) return;
    image_ = image;
    setContentSize(imageContentSize(image_));
}

void Sprite::draw(Renderer& renderer, const Affine& toWorld) const {
    if (image_.empty()) return;
    const Color3B c = color();
    // ImageDraw refers to image_ and toWorld without copying them, so a renderer that defers
    // drawing must copy both.
    renderer.drawImage(ImageDraw{image_, toWorld, contentSize(), Color4B{c.r, c.g, c.b, opacity()}, blend_, flipX_,
                                 flipY_});
}

}  // namespace engine
