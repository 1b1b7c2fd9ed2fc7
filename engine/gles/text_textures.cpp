#include "engine/gles/text_textures.h"

#include "engine/core/log.h"
#include "engine/gles/texture_upload.h"

namespace engine::gles {

TextTextures::~TextTextures() { dropUnusedBefore(UINT64_MAX); }

GLuint TextTextures::get(const std::string& text, const std::string& font, int pixelSize, Color3B color,
                         std::uint64_t frame) {
    if (text.empty()) return 0;
    Key key{text, font, pixelSize, color.r, color.g, color.b};
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        Entry entry;
        if (TTF_Font* f = fonts_.font(font, pixelSize)) {
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{color.r, color.g, color.b, 255})) {
                entry.texture = uploadTexture(s, true, "a label");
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
            if (it->second.texture != 0) glDeleteTextures(1, &it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::gles
