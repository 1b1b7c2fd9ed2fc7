#pragma once
// Where content sizes come from: image sizes from an image source and text sizes from a text measurer.
// Backends fill these in; the core has a PNG-header reader and fixed-size fakes for tests.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/core/math.h"

namespace engine {

class Files;

class ImageSource {
public:
    virtual ~ImageSource() = default;
    // Pixel size of an image file, or nullopt when it cannot be found or read.
    virtual std::optional<Size> imageSize(const std::string& file) = 0;
};

// The largest picture side accepted, in pixels: what GPUs of phones and desktops can hold as one texture.
// A larger size is refused before anything is allocated for it.
inline constexpr std::uint32_t kMaxImageSide = 16384;

// The size in a PNG's first 24 bytes (signature, IHDR length, "IHDR", width, height), or nullopt when they
// are not a PNG header or the size is 0 or above kMaxImageSide.
std::optional<Size> pngHeaderSize(const unsigned char* bytes, std::size_t length);

// Reads the size from the PNG header of a file found through `files`; decodes nothing.
class PngHeaderImageSource final : public ImageSource {
public:
    explicit PngHeaderImageSource(const Files& files) : files_(files) {}
    std::optional<Size> imageSize(const std::string& file) override;

private:
    const Files& files_;
};

// Every image exists with one size unless given its own; for tests.
class FakeImageSource final : public ImageSource {
public:
    explicit FakeImageSource(Size fallback = {100, 100}) : fallback_(fallback) {}
    void set(const std::string& file, Size size) { sizes_[file] = size; }
    void setMissing(const std::string& file) { missing_[file] = true; }
    std::optional<Size> imageSize(const std::string& file) override {
        if (missing_.count(file)) return std::nullopt;
        auto it = sizes_.find(file);
        return it != sizes_.end() ? it->second : fallback_;
    }

private:
    Size fallback_;
    std::map<std::string, Size> sizes_;
    std::map<std::string, bool> missing_;
};

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Size of one line of `text` in the font (a font name, resolved by the backend) at `fontSize`.
    virtual Size measureText(const std::string& text, const std::string& font, float fontSize) = 0;
};

// Each character is 0.6 * fontSize wide, a line is fontSize high; for tests and headless runs without fonts.
class FakeTextMeasurer final : public TextMeasurer {
public:
    Size measureText(const std::string& text, const std::string&, float fontSize) override {
        return {0.6f * fontSize * static_cast<float>(text.size()), fontSize};
    }
};

}  // namespace engine
