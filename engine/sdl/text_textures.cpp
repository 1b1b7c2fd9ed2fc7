#include "engine/sdl/text_textures.h"

#include "engine/core/log.h"

namespace engine::sdl {

TextTextures::~TextTextures() {
    for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.texture);
}

SDL_Texture* TextTextures::get(const std::string& text, const std::string& font, int pixelSize, Color3B color,
                               std::uint64_t frame) {
    if (text.empty()) return nullptr;
    Key key{text, font, pixelSize, color.r, color.g, color.b};
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        Entry entry;
        if (TTF_Font* f = fonts_.font(font, pixelSize)) {
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{color.r, color.g, color.b, 255})) {
                entry.texture = SDL_CreateTextureFromSurface(renderer_, s);
                if (entry.texture != nullptr) SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
                SDL_FreeSurface(s);
            } else {
                logWarning("Text", "cannot render \"%s\" in %s: %s", text.c_str(), font.c_str(), TTF_GetError());
            }
        }
        it = entries_.emplace(std::move(key), entry).first;
    }
    it->second.lastUsed = frame;
    return it->second.texture;
}

void TextTextures::dropUnusedBefore(std::uint64_t frame) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.lastUsed < frame) {
            SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::sdl
