#include "engine/media/font_cache.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <tuple>

#include <SDL_ttf.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine::media {

namespace {

constexpr std::array kStandInFonts = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf",
};

// A font file cut short may still open, its glyph outlines gone. Every letter and digit a font has draws
// something (punctuation may be blank on purpose: a segment font's '!' lights no segment), so the first of
// them that cannot be loaded, has an empty box or leaves no ink names the fault; 0 when there is none.
char32_t brokenGlyph(TTF_Font* font) {
    for (char32_t c = 0x21; c < 0x7f; ++c) {
        const bool alphanumeric = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!alphanumeric || !TTF_GlyphIsProvided32(font, c)) continue;
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        if (TTF_GlyphMetrics32(font, c, &minX, &maxX, &minY, &maxY, &advance) != 0) return c;
        if (maxX <= minX || maxY <= minY) return c;
        SDL_Surface* glyph = TTF_RenderGlyph32_Blended(font, c, SDL_Color{255, 255, 255, 255});
        if (glyph == nullptr) return c;
        bool ink = false;
        if (SDL_LockSurface(glyph) == 0) {
            for (int y = 0; y < glyph->h && !ink; ++y) {
                const auto* row = static_cast<const Uint32*>(glyph->pixels) + y * (glyph->pitch / 4);
                for (int x = 0; x < glyph->w && !ink; ++x) ink = (row[x] & glyph->format->Amask) != 0;
            }
            SDL_UnlockSurface(glyph);
        }
        SDL_FreeSurface(glyph);
        if (!ink) return c;
    }
    return 0;
}

// What the check of each font file found, for the whole run: the text measurer and each renderer's text
// cache open the same fonts, and a check renders some sixty glyphs (about 1.5 ms a font). A file is known
// by its path, size and time of change, so one written anew is checked anew.
char32_t checkedBrokenGlyph(const std::string& path, TTF_Font* font) {
    static std::mutex mutex;
    static std::map<std::tuple<std::string, std::uintmax_t, std::filesystem::file_time_type>, char32_t> found;
    std::error_code sizeError, timeError;
    const auto key = std::make_tuple(path, std::filesystem::file_size(path, sizeError),
                                     std::filesystem::last_write_time(path, timeError));
    if (sizeError || timeError) return brokenGlyph(font);
    std::lock_guard lock(mutex);
    const auto it = found.find(key);
    if (it != found.end()) return it->second;
    const char32_t c = brokenGlyph(font);
    found.emplace(key, c);
    return c;
}

}  // namespace

int fontPixelSize(float fontSize) {
    const long px = std::lround(fontSize);
    return static_cast<int>(std::clamp<long>(px, 1, 512));
}

FontCache::~FontCache() {
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
}

std::string FontCache::resolve(const std::string& name) {
    auto it = paths_.find(name);
    if (it != paths_.end()) return it->second;
    std::string path;
    if (auto found = engine_.files().findFont(name)) {
        path = found->string();
    } else {
        engine_.reportMissingAsset(name);
    }
    if (path.empty()) {
        std::error_code ec;
        for (const char* standIn : kStandInFonts)
            if (std::filesystem::exists(standIn, ec)) {
                path = standIn;
                break;
            }
        logWarning("Text", "font \"%s\" not found; using %s instead", name.c_str(),
                   path.empty() ? "nothing (no stand-in font is installed)" : path.c_str());
    }
    paths_.emplace(name, path);
    return path;
}

TTF_Font* FontCache::font(const std::string& name, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    const auto key = std::make_pair(name, pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    const std::string path = resolve(name);
    TTF_Font* font = nullptr;
    if (!path.empty()) {
        font = TTF_OpenFont(path.c_str(), pixelSize);
        if (font == nullptr) {
            logWarning("Text", "cannot open font %s (%s); its labels stay empty", path.c_str(), TTF_GetError());
            engine_.reportBadAsset(name);
        } else if (validated_.insert(path).second) {
            if (const char32_t c = checkedBrokenGlyph(path, font)) {
                logWarning("Text", "font %s cannot draw its glyph U+%04X (the file is cut short or broken); its "
                           "labels may stay empty", path.c_str(), static_cast<unsigned>(c));
                engine_.reportBadAsset(name);
            }
        }
    }
    fonts_.emplace(key, font);  // a failure is remembered too, so it is logged once
    return font;
}

}  // namespace engine::media
