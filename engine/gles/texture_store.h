#pragma once
// Image textures of one GL context, loaded through the engine's file lookup and decoded with SDL_image,
// each uploaded once, with the coverage of its texels measured, and kept by image name. GL errors of the
// uploads are read a frame late, once (checkUploads). A missing image is reported to the engine and an undecodable
// one logged; both then draw as the checkered placeholder. Every use stamps the frame, so textures unused
// since a frame can be dropped. When the context is lost, forget() lets go of every name without deleting
// (the objects went with the context); they upload again on next use.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/picture_coverage.h"
#include "engine/gles/gl.h"

struct SDL_Surface;

namespace engine {
class Engine;
}

namespace engine::media {
class PicturePrefetcher;
}

namespace engine::gles {

struct GlTexture {
    GLuint id = 0;             // 0 when not even the placeholder could be made
    int width = 0, height = 0;  // pixels
    bool placeholder = false;
    PictureCoverage coverage;   // which texels show and which are opaque, measured at upload
};

class TextureStore {
public:
    explicit TextureStore(Engine& engine) : engine_(engine) {}
    ~TextureStore();  // deletes the textures: call while their context is current, or forget() first
    TextureStore(const TextureStore&) = delete;
    TextureStore& operator=(const TextureStore&) = delete;

    // The texture of an image, uploaded on first use; stamped with `frame`.
    const GlTexture& get(const std::string& image, std::uint64_t frame);
    // A soft round white dot, the picture of particles without a texture.
    const GlTexture& softDot();
    // A white pixel, for outlines.
    const GlTexture& white();

    // Whether pictures come from their 2x twins (an output of more than 1.5 pixels a design unit); a picture
    // uploaded the other way uploads again when next used.
    void setTwins(bool twins) { twins_ = twins; }
    bool twins() const { return twins_; }
    // Pictures decoded ahead are taken from `prefetched` (not owned; null for none), which must outlive the
    // store.
    void setPrefetched(media::PicturePrefetcher* prefetched) { prefetched_ = prefetched; }

    // Call once a frame, after its draws. No upload reads the GL error flag (a read waits for the GPU to
    // catch up, in a browser a round trip to another process): this reads it once for the pictures uploaded
    // in the frame before and in this one, and only when the frame before uploaded any. When it is set, one
    // log line names them, their textures are deleted, and each uploads again on its next use with its own
    // read, so the one that fails is named and drawn as the placeholder. False when the flag was set.
    bool checkUploads();

    // Whether `image` is uploaded for the twins asked for now (get() would upload nothing).
    bool holds(const std::string& image) const;
    // Uploads `image` ahead of its first draw, as that draw would (stamped `frame`); it counts as not drawn
    // until get() asks for it.
    void loadAhead(const std::string& image, std::uint64_t frame);
    // The same in parts: a picture of more than `pixels` pixels is uploaded a band of rows a call (at most
    // that many pixels, at least a row), so that no frame holds up for a whole large upload; true once
    // `image` is uploaded whole. One picture at a time is begun; get() finishes it at once when it is drawn.
    bool loadAheadPart(const std::string& image, std::uint64_t frame, std::size_t pixels);

    // Deletes the textures last used before `frame`; with `keepUndrawn`, not those uploaded ahead and not
    // drawn.
    void dropUnusedBefore(std::uint64_t frame, bool keepUndrawn = false);
    // Deletes the textures uploaded ahead and not drawn since.
    void dropUndrawn();
    // The context is gone: every name is let go of without a GL call.
    void forget();

    std::size_t size() const { return entries_.size(); }
    // Images uploaded since this store was made (a texture used again is not uploaded again).
    std::uint64_t uploads() const { return uploads_; }

private:
    struct Entry {
        GlTexture texture;
        std::uint64_t lastUsed = 0;
        bool twins = false;  // uploaded while twins were asked for
        bool undrawn = false;  // uploaded ahead, not asked for by get() since
    };
    const GlTexture& placeholder();
    // The decoded picture of `image` with its coverage, as a first draw loads it (null when it has none).
    SDL_Surface* loadSurface(const std::string& image, const std::filesystem::path& file, PictureCoverage& coverage);
    // The entry of a picture loaded whole, uploaded (`file` names it in log lines).
    Entry upload(const std::string& image, const std::filesystem::path& file, SDL_Surface* surface,
                 const PictureCoverage& coverage);
    // Sends the begun picture's rows up to `rows` more; true when it is whole (then it is in entries_,
    // stamped `frame`).
    bool continueBanded(int rows, std::uint64_t frame);
    void dropBanded();

    // A picture being uploaded a band at a time, ahead of its first draw.
    struct Banded {
        std::string image;
        SDL_Surface* surface = nullptr;  // owned: its RGBA32 pixels
        PictureCoverage coverage;
        GlTexture texture;
        int nextRow = 0;
        bool twins = false;
    };

    Engine& engine_;
    std::unordered_map<std::string, Entry> entries_;
    GlTexture placeholder_, softDot_, white_;
    std::uint64_t uploads_ = 0;
    std::vector<std::string> unchecked_;          // uploaded since the last checkUploads()
    std::vector<std::string> awaiting_;           // uploaded in the frame before, read in this one's
    std::unordered_set<std::string> uploadAlone_;  // of a batch that failed: uploaded with their own error read
    bool twins_ = false;
    media::PicturePrefetcher* prefetched_ = nullptr;
    std::optional<Banded> banded_;
};

}  // namespace engine::gles
