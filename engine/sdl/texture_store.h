#pragma once
// Textures of one SDL renderer, loaded through the file lookup of the engine it is handed and kept by
// image name, each with the coverage of its texels measured as it is loaded. A missing image is reported to that engine (once per name) and an undecodable one logged; both then draw as a
// checkered placeholder. Every use stamps the frame, so textures unused since a frame can be dropped.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include <SDL.h>

#include "engine/core/picture_coverage.h"

namespace engine {
class Engine;
}

namespace engine::media {
class PicturePrefetcher;
}

namespace engine::sdl {

struct Texture {
    SDL_Texture* texture = nullptr;  // owned by the store
    int width = 0, height = 0;       // pixels
    bool placeholder = false;
    PictureCoverage coverage;        // which texels show and which are opaque, measured at loading
};

class TextureStore {
public:
    // Draws with `renderer` (not owned); images come from `engine`'s files. Both must outlive the store.
    TextureStore(SDL_Renderer* renderer, Engine& engine);
    ~TextureStore();
    TextureStore(const TextureStore&) = delete;
    TextureStore& operator=(const TextureStore&) = delete;

    // The texture of an image, loaded on first use; stamped with `frame`. Never null.
    const Texture& get(const std::string& image, std::uint64_t frame);
    // The image's pixels in RGBA32 for drawing on the CPU, loaded on first use; the placeholder's pixels
    // when the image cannot be read. Never null.
    const SDL_Surface* pixels(const std::string& image);
    // A soft round white dot, the picture of particles without a texture.
    const Texture& softDot();

    // Whether pictures come from their 2x twins (an output of more than 1.5 pixels a design unit); a picture
    // loaded the other way loads again when next used.
    void setTwins(bool twins) { twins_ = twins; }
    bool twins() const { return twins_; }
    // Pictures decoded ahead are taken from `prefetched` (not owned; null for none), which must outlive the
    // store.
    void setPrefetched(media::PicturePrefetcher* prefetched) { prefetched_ = prefetched; }

    // Whether `image` is loaded for the twins asked for now (get() would load nothing).
    bool holds(const std::string& image) const;
    // Loads `image` ahead of its first draw, as that draw would (stamped `frame`); it counts as not drawn
    // until get() asks for it.
    void loadAhead(const std::string& image, std::uint64_t frame);

    // Frees the textures last used before `frame`; with `keepUndrawn`, not those loaded ahead and not drawn.
    void dropUnusedBefore(std::uint64_t frame, bool keepUndrawn = false);
    // Frees the textures loaded ahead and not drawn since.
    void dropUndrawn();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        Texture texture;
        SDL_Surface* pixels = nullptr;  // loaded only for CPU drawing
        std::uint64_t lastUsed = 0;
        bool twins = false;  // loaded while twins were asked for (from the twin, or the picture lacking one)
        bool undrawn = false;  // loaded ahead, not asked for by get() since
    };
    void release(Entry& entry);
    const Texture& placeholder();
    SDL_Texture* upload(SDL_Surface* surface, bool linear);
    SDL_Surface* loadSurface(const std::string& image, bool report, PictureCoverage* coverage);

    SDL_Renderer* renderer_;
    Engine& engine_;
    std::unordered_map<std::string, Entry> entries_;
    Texture placeholder_, softDot_;
    SDL_Surface* placeholderPixels_ = nullptr;
    bool twins_ = false;
    media::PicturePrefetcher* prefetched_ = nullptr;
};

}  // namespace engine::sdl
