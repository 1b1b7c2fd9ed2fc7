/*
 * Rasterises one string with SDL_ttf in a font taken from the font cache.
 */
#include "engine/media/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/log.h"

namespace engine::media {

SDL_Surface* renderText(FontCache& fonts, const std::string& text, const std::string& font, int pixelSize,
                        Color3B color) {
    TTF_Font* f = fonts.font(font, pixelSize);
    if (f == nullptr) return nullptr;
    // Blended rendering gives a 32-bit ARGB surface, not RGBA32, so an uploader must go by the
    // surface's own format.
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{color.r, color.g, color.b, 255});
    if (s == nullptr) logWarning("Text", "cannot render \"%s\" in %s: %s", text.c_str(), font.c_str(), TTF_GetError());
    return s;
}

}  // namespace engine::media
