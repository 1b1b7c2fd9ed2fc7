#include "engine/gles/texture_store.h"

#include <SDL_image.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/gles/texture_upload.h"
#include "engine/media/builtin_pictures.h"
#include "engine/media/image_file.h"
#include "engine/media/picture_prefetcher.h"
#include "engine/media/picture_twin.h"
#include "engine/media/rgba_surface.h"

namespace engine::gles {

namespace {

void deleteTexture(GlTexture& t) {
    if (t.id != 0) glDeleteTextures(1, &t.id);
    t = {};
}

// Pictures a log line names when a batch of uploads failed; the rest are counted.
constexpr std::size_t kNamedInBatchLine = 6;
// Reads of the GL error flag to clear it: one per error recorded, with a bound for a context that keeps
// reporting its loss.
constexpr int kMostErrorReads = 16;

void clearGlErrors() {
    for (int k = 0; k < kMostErrorReads && glGetError() != GL_NO_ERROR; ++k) {
    }
}

// `coverage`: the texels' coverage, measured as the picture was loaded; without it the texture counts as
// whole. `readError`: the upload's GL error is read at once (else by the batch check).
GlTexture fromSurface(SDL_Surface* s, bool linear, const char* what, const PictureCoverage* coverage = nullptr,
                      bool readError = true) {
    GlTexture t;
    if (s == nullptr) return t;
    t.id = uploadTexture(s, linear, what, readError);
    t.width = s->w;
    t.height = s->h;
    t.coverage = coverage != nullptr ? *coverage : PictureCoverage::whole(s->w, s->h);
    SDL_FreeSurface(s);
    return t;
}

}  // namespace

TextureStore::~TextureStore() {
    dropUnusedBefore(UINT64_MAX);
    deleteTexture(placeholder_);
    deleteTexture(softDot_);
    deleteTexture(white_);
}

const GlTexture& TextureStore::placeholder() {
    if (placeholder_.id == 0) {
        placeholder_ = fromSurface(media::makePlaceholderPixels(), false, "the placeholder");
        placeholder_.placeholder = true;
    }
    return placeholder_;
}

const GlTexture& TextureStore::softDot() {
    if (softDot_.id == 0) softDot_ = fromSurface(media::makeSoftDotPixels(), true, "the particle dot");
    return softDot_;
}

const GlTexture& TextureStore::white() {
    if (white_.id == 0) {
        SDL_Surface* s = media::createRgbaSurface(1, 1);
        if (s != nullptr) SDL_FillRect(s, nullptr, 0xffffffffu);
        white_ = fromSurface(s, false, "the white pixel");
    }
    return white_;
}

const GlTexture& TextureStore::get(const std::string& image, std::uint64_t frame) {
    auto it = entries_.find(image);
    if (it != entries_.end() && it->second.twins != twins_) {
        if (!it->second.texture.placeholder) deleteTexture(it->second.texture);
        entries_.erase(it);
        it = entries_.end();
    }
    if (it == entries_.end()) {
        Entry entry;
        entry.twins = twins_;
        if (const auto path = engine_.files().find(image)) {
            // The twin shows the picture's content size, which the texture cache knows.
            PictureCoverage coverage;
            SDL_Surface* surface =
                twins_ ? media::loadTwin(engine_.files(), image, engine_.textures().sizeOf(image), prefetched_, &coverage)
                       : nullptr;
            if (surface == nullptr) surface = media::loadPicture(*path, prefetched_, &coverage);
            if (surface != nullptr) {
                // A picture of a failed batch reads its own error, after the flag was cleared of others'.
                const bool alone = uploadAlone_.erase(image) > 0;
                if (alone) clearGlErrors();
                entry.texture = fromSurface(surface, true, path->c_str(), &coverage, alone);
                if (entry.texture.id != 0) {
                    ++uploads_;
                    if (!alone) unchecked_.push_back(image);
                }
            } else {
                logWarning("Texture", "cannot decode %s (%s): drawing a placeholder; replace the file with a PNG",
                           path->c_str(), IMG_GetError());
                engine_.reportBadAsset(image);
            }
        } else {
            engine_.reportMissingAsset(image);
        }
        if (entry.texture.id == 0) entry.texture = placeholder();
        it = entries_.emplace(image, entry).first;
    }
    it->second.lastUsed = frame;
    it->second.undrawn = false;
    return it->second.texture;
}

bool TextureStore::holds(const std::string& image) const {
    const auto it = entries_.find(image);
    return it != entries_.end() && it->second.twins == twins_;
}

void TextureStore::loadAhead(const std::string& image, std::uint64_t frame) {
    if (holds(image)) return;
    get(image, frame);
    entries_[image].undrawn = true;
}

void TextureStore::dropUndrawn() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.undrawn) {
            if (!it->second.texture.placeholder) deleteTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

bool TextureStore::checkUploads() {
    // The flag is read a frame late: by then the GPU has done the uploads it waited on, so reading it costs
    // no wait. It covers this frame's uploads too, which go with the earlier ones when it is set.
    if (awaiting_.empty()) {
        awaiting_.swap(unchecked_);
        return true;
    }
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR) {
        awaiting_.clear();
        awaiting_.swap(unchecked_);
        return true;
    }
    clearGlErrors();
    awaiting_.insert(awaiting_.end(), unchecked_.begin(), unchecked_.end());
    unchecked_.clear();
    std::string named;
    for (std::size_t k = 0; k < awaiting_.size() && k < kNamedInBatchLine; ++k)
        named += (k == 0 ? "" : ", ") + awaiting_[k];
    if (awaiting_.size() > kNamedInBatchLine) named += " and " + std::to_string(awaiting_.size() - kNamedInBatchLine) + " more";
    logWarning("GLES", "GL error 0x%04x after uploading %zu pictures (%s): uploading each again on its own", error,
               awaiting_.size(), named.c_str());
    for (const std::string& image : awaiting_) {
        if (auto it = entries_.find(image); it != entries_.end()) {
            if (!it->second.texture.placeholder) deleteTexture(it->second.texture);
            entries_.erase(it);
        }
        uploadAlone_.insert(image);
    }
    awaiting_.clear();
    return false;
}

void TextureStore::dropUnusedBefore(std::uint64_t frame, bool keepUndrawn) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.lastUsed < frame && !(keepUndrawn && it->second.undrawn)) {
            if (!it->second.texture.placeholder) deleteTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureStore::forget() {
    entries_.clear();
    // The lost context's errors tell nothing of the next one's uploads.
    unchecked_.clear();
    awaiting_.clear();
    placeholder_ = softDot_ = white_ = {};
}

}  // namespace engine::gles
