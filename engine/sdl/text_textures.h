#pragma once
// Rendered text of one SDL renderer: SDL textures made from the text cache's surfaces, sampled linearly.

#include <SDL.h>

#include "engine/media/text_cache.h"

namespace engine::sdl {

struct SdlTextUpload {
    SDL_Renderer* renderer = nullptr;  // not owned
    // Null when the renderer cannot make the texture.
    SDL_Texture* upload(SDL_Surface* surface) const;
    void destroy(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};

using TextTextures = media::TextCache<SdlTextUpload>;

}  // namespace engine::sdl
