#pragma once
// Rendered text of one SDL renderer, cached per (text, font, pixel size, colour). Entries unused for a
// while are freed at the end of a frame, so a label whose text changes every second does not pile up
// textures.

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include <SDL.h>

#include "engine/core/math.h"
#include "engine/sdl/font_cache.h"

namespace engine::sdl {

class TextTextures {
public:
    static constexpr std::uint64_t kKeepFrames = 120;  // two seconds at 60 frames a second

    explicit TextTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextTextures();
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    // The text drawn in `color` (alpha ignored), or null for empty text or an unusable font.
    SDL_Texture* get(const std::string& text, const std::string& font, int pixelSize, Color3B color,
                     std::uint64_t frame);
    // Frees the entries last used before `frame`.
    void dropUnusedBefore(std::uint64_t frame);
    std::size_t size() const { return entries_.size(); }

private:
    using Key = std::tuple<std::string, std::string, int, std::uint8_t, std::uint8_t, std::uint8_t>;
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsed = 0;
    };
    SDL_Renderer* renderer_;
    FontCache fonts_;
    std::map<Key, Entry> entries_;
};

}  // namespace engine::sdl
