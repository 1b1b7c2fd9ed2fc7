#pragma once
// Rendered text of one GL context, cached per (text, font, pixel size, colour) and rasterised with
// SDL_ttf, as on the desktop. Entries unused for a while are deleted at the end of a frame, so a label
// whose text changes every second does not pile up textures.

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "engine/core/math.h"
#include "engine/gles/gl.h"
#include "engine/sdl/font_cache.h"

namespace engine::gles {

class TextTextures {
public:
    static constexpr std::uint64_t kKeepFrames = 120;  // two seconds at 60 frames a second

    TextTextures() = default;
    ~TextTextures();  // deletes the textures: call while their context is current, or forget() first
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    // The text drawn in `color`, or 0 for empty text or an unusable font.
    GLuint get(const std::string& text, const std::string& font, int pixelSize, Color3B color, std::uint64_t frame);
    void dropUnusedBefore(std::uint64_t frame);
    // The context is gone: every name is let go of without a GL call.
    void forget() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }

private:
    using Key = std::tuple<std::string, std::string, int, std::uint8_t, std::uint8_t, std::uint8_t>;
    struct Entry {
        GLuint texture = 0;
        std::uint64_t lastUsed = 0;
    };
    sdl::FontCache fonts_;
    std::map<Key, Entry> entries_;
};

}  // namespace engine::gles
