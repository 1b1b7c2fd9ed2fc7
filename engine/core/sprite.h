#pragma once
// A node that shows one image. Its content size is the image's size (from the texture cache).

#include <memory>
#include <string>

#include "engine/core/node.h"

namespace engine {

class Sprite : public Node {
public:
    explicit Sprite(std::string image);
    static std::unique_ptr<Sprite> create(std::string image) { return std::make_unique<Sprite>(std::move(image)); }
    const char* kind() const override { return "Sprite"; }

    const std::string& image() const { return image_; }
    // Shows another image and takes its size; the same name again changes nothing.
    void setImage(const std::string& image);
    bool flipX() const { return flipX_; }
    bool flipY() const { return flipY_; }
    // Flips mirror the drawing only; the bounding box stays as it is.
    void setFlipX(bool f) { flipX_ = f; }
    void setFlipY(bool f) { flipY_ = f; }
    BlendFunc blend() const { return blend_; }
    void setBlend(BlendFunc b) { blend_ = b; }

protected:
    void draw(Renderer& renderer, const Affine& toWorld) const override;

private:
    std::string image_;
    bool flipX_ = false, flipY_ = false;
    BlendFunc blend_ = BlendFunc::normal();
};

}  // namespace engine
