#include "engine/gles/texture_store.h"

#include <SDL_image.h>

#include <algorithm>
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

SDL_Surface* TextureStore::loadSurface(const std::string& image, const std::filesystem::path& file,
                                      PictureCoverage& coverage) {
    // The twin shows the picture's content size, which the texture cache knows.
    SDL_Surface* surface =
        twins_ ? media::loadTwin(engine_.files(), image, engine_.textures().sizeOf(image), prefetched_, &coverage)
               : nullptr;
    return surface != nullptr ? surface : media::loadPicture(file, prefetched_, &coverage);
}

TextureStore::Entry TextureStore::upload(const std::string& image, const std::filesystem::path& file,
                                         SDL_Surface* surface, const PictureCoverage& coverage) {
    Entry entry;
    entry.twins = twins_;
    // A picture of a failed batch reads its own error, after the flag was cleared of others'.
    const bool alone = uploadAlone_.erase(image) > 0;
    if (alone) clearGlErrors();
    entry.texture = fromSurface(surface, true, file.c_str(), &coverage, alone);
    if (entry.texture.id != 0) {
        ++uploads_;
        if (!alone) unchecked_.push_back(image);
    }
    return entry;
}

const GlTexture& TextureStore::get(const std::string& image, std::uint64_t frame) {
    auto it = entries_.find(image);
    if (it != entries_.end() && it->second.twins != twins_) {
        if (!it->second.texture.placeholder) deleteTexture(it->second.texture);
        entries_.erase(it);
        it = entries_.end();
    }
    // Drawn while it is uploaded a band at a time: the rest of it is sent now.
    if (it == entries_.end() && banded_ && banded_->image == image) {
        if (banded_->twins == twins_ && continueBanded(banded_->surface->h, frame)) it = entries_.find(image);
        dropBanded();
    }
    if (it == entries_.end()) {
        Entry entry;
        entry.twins = twins_;
        if (const auto path = engine_.files().find(image)) {
            PictureCoverage coverage;
            if (SDL_Surface* surface = loadSurface(image, *path, coverage)) {
                entry = upload(image, *path, surface, coverage);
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

bool TextureStore::loadAheadPart(const std::string& image, std::uint64_t frame, std::size_t pixels) {
    if (holds(image)) return true;
    if (!banded_ || banded_->image != image || banded_->twins != twins_) {
        dropBanded();
        const auto path = engine_.files().find(image);
        if (!path) return true;  // reported when it is drawn
        PictureCoverage coverage;
        SDL_Surface* surface = loadSurface(image, *path, coverage);
        if (surface == nullptr) return true;  // decoded again and reported when it is drawn
        const bool small = static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) <= pixels;
        if (small || surface->format->format != SDL_PIXELFORMAT_RGBA32 || uploadAlone_.count(image) != 0) {
            Entry entry = upload(image, *path, surface, coverage);
            if (entry.texture.id == 0) return true;  // the store tries again, and logs, when it is drawn
            entry.lastUsed = frame;
            entry.undrawn = true;
            entries_.insert_or_assign(image, entry);
            return true;
        }
        Banded begun;
        begun.image = image;
        begun.surface = surface;
        begun.coverage = coverage;
        begun.twins = twins_;
        begun.texture.id = beginTextureUpload(surface->w, surface->h, true, path->c_str());
        begun.texture.width = surface->w;
        begun.texture.height = surface->h;
        begun.texture.coverage = coverage;
        if (begun.texture.id == 0) {
            SDL_FreeSurface(surface);
            return true;
        }
        banded_ = std::move(begun);
    }
    const int rows = static_cast<int>(std::max<std::size_t>(1, pixels / static_cast<std::size_t>(banded_->surface->w)));
    if (!continueBanded(rows, frame)) return false;
    entries_[image].undrawn = true;
    return true;
}

bool TextureStore::continueBanded(int rows, std::uint64_t frame) {
    Banded& b = *banded_;
    const int end = std::min(b.surface->h, b.nextRow + rows);
    SDL_LockSurface(b.surface);
    uploadRows(b.texture.id, b.surface, b.nextRow, end);
    SDL_UnlockSurface(b.surface);
    b.nextRow = end;
    if (b.nextRow < b.surface->h) return false;
    Entry entry;
    entry.texture = b.texture;
    entry.twins = b.twins;
    entry.lastUsed = frame;
    ++uploads_;
    unchecked_.push_back(b.image);
    entries_.insert_or_assign(b.image, entry);
    b.texture = {};  // the entry's now
    SDL_FreeSurface(b.surface);
    b.surface = nullptr;
    banded_.reset();
    return true;
}

void TextureStore::dropBanded() {
    if (!banded_) return;
    deleteTexture(banded_->texture);
    SDL_FreeSurface(banded_->surface);
    banded_.reset();
}

void TextureStore::dropUndrawn() {
    dropBanded();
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
    // The picture being sent in bands may have been hit too: it is sent again whole when drawn.
    if (banded_) {
        uploadAlone_.insert(banded_->image);
        dropBanded();
    }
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
    if (!keepUndrawn) dropBanded();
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
    if (banded_) {
        SDL_FreeSurface(banded_->surface);
        banded_.reset();
    }
    // The lost context's errors tell nothing of the next one's uploads.
    unchecked_.clear();
    awaiting_.clear();
    placeholder_ = softDot_ = white_ = {};
}

}  // namespace engine::gles
