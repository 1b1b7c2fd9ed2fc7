#pragma once
// Rendered text of one drawing backend, cached per (text, font, pixel size, colour) and rasterised with
// SDL_ttf. The backend turns a rasterised surface into its own kind of texture and deletes it again:
//   struct Upload { Texture upload(SDL_Surface*); void destroy(Texture); };
// where a value-initialised Texture (a null pointer, GL name 0) stands for "none". Entries unused for a
// while are deleted at the end of a frame, so a label whose text changes every second does not pile up
// textures.

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "engine/core/math.h"
#include "engine/media/font_cache.h"
#include "engine/media/rgba_surface.h"

namespace engine::media {

// `text` drawn in `color` (alpha ignored) onto a new surface the caller frees, or null: for an unusable
// font, or with a log line when SDL_ttf cannot draw it.
SDL_Surface* renderText(FontCache& fonts, const std::string& text, const std::string& font, int pixelSize,
                        Color3B color);

template <class Upload>
class TextCache {
public:
    using Texture = decltype(std::declval<Upload&>().upload(nullptr));
    static constexpr std::uint64_t kKeepFrames = 120;  // two seconds at 60 frames a second

    // Fonts come from `engine`'s files (see FontCache).
    explicit TextCache(Engine& engine, Upload upload = {}) : upload_(std::move(upload)), fonts_(engine) {}
    // Deletes the textures: for a GL backend, call while their context is current, or forget() first.
    ~TextCache() { dropUnusedBefore(UINT64_MAX); }
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The text drawn in `color`, or none for empty text or an unusable font; marked as used in `frame`.
    Texture get(const std::string& text, const std::string& font, int pixelSize, Color3B color,
                std::uint64_t frame) {
        if (text.empty()) return Texture{};
        Key key{text, font, pixelSize, color.r, color.g, color.b};
        auto it = entries_.find(key);
        if (it == entries_.end()) {
            Entry entry;
            if (SDL_Surface* s = renderText(fonts_, text, font, pixelSize, color)) {
                entry.texture = upload_.upload(s);
                freeSurface(s);
            }
            it = entries_.emplace(std::move(key), entry).first;
        }
        it->second.lastUsed = frame;
        return it->second.texture;
    }
    // Deletes the entries last used before `frame`.
    void dropUnusedBefore(std::uint64_t frame) {
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (it->second.lastUsed < frame) {
                if (it->second.texture != Texture{}) upload_.destroy(it->second.texture);
                it = entries_.erase(it);
            } else {
                ++it;
            }
        }
    }
    // The end of `frame`: deletes the entries not used in the last kKeepFrames frames.
    void endFrame(std::uint64_t frame) {
        if (frame > kKeepFrames) dropUnusedBefore(frame - kKeepFrames);
    }
    // The textures are gone with their context: every entry is let go of without deleting it.
    void forget() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }

private:
    using Key = std::tuple<std::string, std::string, int, std::uint8_t, std::uint8_t, std::uint8_t>;
    struct Entry {
        Texture texture{};
        std::uint64_t lastUsed = 0;
    };
    Upload upload_;
    FontCache fonts_;
    std::map<Key, Entry> entries_;
};

}  // namespace engine::media
