#pragma once
// Image sizes for the texture cache: read from the PNG header when the file is a PNG (cheap), else by
// decoding it with SDL_image (JPEG and the rest).

#include "engine/core/content.h"

namespace engine::sdl {

class SdlImageSource final : public ImageSource {
public:
    explicit SdlImageSource(const Files& files) : files_(files), png_(files) {}
    std::optional<Size> imageSize(const std::string& file) override;

private:
    const Files& files_;
    PngHeaderImageSource png_;
};

}  // namespace engine::sdl
