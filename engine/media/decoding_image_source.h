#pragma once
// Image sizes for the texture cache: read from the PNG header (cheap). The pack is PNG: a file that is no
// PNG has no size.

#include <set>
#include <string>

#include "engine/core/content.h"

namespace engine {
class Engine;
}

namespace engine::media {

class DecodingImageSource final : public ImageSource {
public:
    // Pictures are found in `engine`'s files and bad ones reported to it; it must outlive the source.
    explicit DecodingImageSource(Engine& engine);
    std::optional<Size> imageSize(const std::string& file) override;
    // Decode every picture once when its size is first asked for, and report one that cannot be decoded
    // as a bad asset: strict runs find corrupt picture bodies even where nothing is drawn. Its 2x twin is
    // checked too: a missing one is a missing asset, one that does not decode or is not exactly twice the
    // picture's size a bad one.
    void setVerify(bool verify) { verify_ = verify; }

private:
    void verifyTwin(const std::string& file, Size size);

    Engine& engine_;
    const Files& files_;
    PngHeaderImageSource png_;
    bool verify_ = false;
    std::set<std::string> verified_;
};

}  // namespace engine::media
