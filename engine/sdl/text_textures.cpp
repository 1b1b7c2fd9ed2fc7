/*
 * Turns a rendered text surface into a linearly sampled texture, passing on null when creation
 * fails.
 */
#include "engine/sdl/text_textures.h"

namespace engine::sdl {

SDL_Texture* SdlTextUpload::upload(SDL_Surface* surface) const {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (texture != nullptr) SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

}  // namespace engine::sdl
