/*
 * Loads pictures by name into SDL textures and keeps each in an entry with its size, coverage,
 * last frame of use and, once asked for, its RGBA pixels. get() and pixels() look in entries_
 * first, treat an entry whose twins flag differs from the current setting as stale, and otherwise
 * load through loadSurface(). A picture that fails in get() still gets an entry holding a copy of
 * the shared placeholder, so later draws don't try to load it again. The drop methods free entries
 * by frame stamp or by the undrawn flag.
 */
#include "engine/sdl/texture_store.h"

#include <algorithm>
#include <cmath>

#include <SDL_image.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/media/builtin_pictures.h"
#include "engine/media/image_file.h"
#include "engine/media/picture_prefetcher.h"
#include "engine/media/picture_twin.h"
#include "engine/media/rgba_surface.h"

namespace engine::sdl {

TextureStore::TextureStore(SDL_Renderer* renderer, Engine& engine) : renderer_(renderer), engine_(engine) {}

TextureStore::~TextureStore() {
    for (auto& [name, entry] : entries_) release(entry);
    SDL_DestroyTexture(placeholder_.texture);
    SDL_DestroyTexture(softDot_.texture);
    SDL_FreeSurface(placeholderPixels_);
}

void TextureStore::release(Entry& entry) {
    // Entries that failed to load share placeholder_'s texture, which must survive them; the
    // destructor frees it once.
    if (!entry.texture.placeholder) SDL_DestroyTexture(entry.texture.texture);
    SDL_FreeSurface(entry.pixels);
    entry = {};
}

SDL_Texture* TextureStore::upload(SDL_Surface* surface, bool linear) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
    if (t != nullptr) SDL_SetTextureScaleMode(t, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return t;
}

SDL_Surface* TextureStore::loadSurface(const std::string& image, bool report, PictureCoverage* coverage) {
    const auto path = engine_.files().find(image);
    if (!path) {
        if (report) engine_.reportMissingAsset(image);
        return nullptr;
    }
    if (twins_) {
        // The twin shows the picture's content size, which the texture cache knows.
        if (SDL_Surface* twin =
                media::loadTwin(engine_.files(), image, engine_.textures().sizeOf(image), prefetched_, coverage))
            return twin;
    }
    // Also reached when twins are on but no twin could be loaded, so the ordinary picture stands
    // in.
    SDL_Surface* surface = media::loadPicture(*path, prefetched_, coverage);
    if (surface == nullptr && report) {
        logWarning("Texture", "cannot decode %s (%s): drawing a placeholder; replace the file with a PNG",
                   path->c_str(), IMG_GetError());
        engine_.reportBadAsset(image);
    }
    return surface;
}

const Texture& TextureStore::placeholder() {
    if (placeholder_.texture == nullptr) {
        // The surface is kept after the upload because pixels() hands out the same one.
        if (placeholderPixels_ == nullptr) placeholderPixels_ = media::makePlaceholderPixels();
        if (placeholderPixels_ != nullptr) placeholder_.texture = upload(placeholderPixels_, false);
        placeholder_.width = placeholder_.height = media::kPlaceholderSide;
        placeholder_.placeholder = true;
        placeholder_.coverage = PictureCoverage::whole(media::kPlaceholderSide, media::kPlaceholderSide);
    }
    return placeholder_;
}

const Texture& TextureStore::softDot() {
    if (softDot_.texture == nullptr) {
        if (SDL_Surface* s = media::makeSoftDotPixels()) {
            softDot_.texture = upload(s, true);
            SDL_FreeSurface(s);
        }
        softDot_.width = softDot_.height = media::kSoftDotSide;
        softDot_.coverage = PictureCoverage::whole(media::kSoftDotSide, media::kSoftDotSide);
    }
    return softDot_;
}

const Texture& TextureStore::get(const std::string& image, std::uint64_t frame) {
    auto it = entries_.find(image);
    // An entry loaded with twins off is dropped here once setTwins(true) has been called, and the
    // picture loads again below.
    if (it != entries_.end() && it->second.twins != twins_) {
        release(it->second);
        entries_.erase(it);
        it = entries_.end();
    }
    if (it == entries_.end()) {
        Entry entry;
        entry.twins = twins_;
        if (SDL_Surface* surface = loadSurface(image, true, &entry.texture.coverage)) {
            entry.texture.texture = upload(surface, true);
            entry.texture.width = surface->w;
            entry.texture.height = surface->h;
            if (entry.texture.texture == nullptr)
                logWarning("Texture", "cannot upload %s (%s): drawing a placeholder", image.c_str(), SDL_GetError());
            SDL_FreeSurface(surface);
        }
        // Replaces the size and coverage of a failed upload too, and copies the placeholder flag
        // that release() checks.
        if (entry.texture.texture == nullptr) entry.texture = placeholder();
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
    // Must follow get(), which clears the flag as it would for a real draw.
    entries_[image].undrawn = true;
}

const SDL_Surface* TextureStore::pixels(const std::string& image) {
    auto it = entries_.find(image);
    if (it != entries_.end() && it->second.twins == twins_ && it->second.pixels != nullptr) return it->second.pixels;
    SDL_Surface* rgba = nullptr;
    if (SDL_Surface* loaded = loadSurface(image, false, nullptr)) {
        rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    if (rgba == nullptr) {
        if (placeholderPixels_ == nullptr) placeholderPixels_ = media::makePlaceholderPixels();
        // Not stored in an entry, since release() would then free the shared surface.
        return placeholderPixels_;
    }
    // The pixels need an entry to own them, so a missing or stale one is made through get(),
    // stamped 0 until a draw stamps it. get() may erase the stale entry and insert another, which
    // leaves the old iterator unusable, hence the second find().
    if (it == entries_.end() || it->second.twins != twins_) {
        get(image, 0);
        it = entries_.find(image);
    }
    it->second.pixels = rgba;
    return rgba;
}

void TextureStore::dropUnusedBefore(std::uint64_t frame, bool keepUndrawn) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // The comparison is strict: with `frame` 10, an entry stamped 9 goes and one stamped 10
        // stays. With keepUndrawn, the one stamped 9 stays as well if it was loaded ahead and not
        // drawn yet.
        if (it->second.lastUsed < frame && !(keepUndrawn && it->second.undrawn)) {
            release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

// Goes by the flag alone, so a picture that has been drawn stays however old its stamp is.
void TextureStore::dropUndrawn() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.undrawn) {
            release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::sdl
