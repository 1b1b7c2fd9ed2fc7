#include "engine/media/rgba_surface.h"

#include <SDL.h>

namespace engine::media {

SDL_Surface* createRgbaSurface(int width, int height) {
    return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
}

void freeSurface(SDL_Surface* surface) { SDL_FreeSurface(surface); }

}  // namespace engine::media
