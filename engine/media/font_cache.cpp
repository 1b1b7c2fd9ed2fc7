#include "engine/media/font_cache.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine::media {

namespace {

constexpr std::array kStandInFonts = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf",
};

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
        }
    }
    fonts_.emplace(key, font);  // a failure is remembered too, so it is logged once
    return font;
}

}  // namespace engine::media
