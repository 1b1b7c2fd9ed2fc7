/*
 * Thin wrappers over SDL that make and free surfaces and measure the coverage of their texels.
 */
#include "engine/media/rgba_surface.h"

#include <SDL.h>

namespace engine::media {

SDL_Surface* createRgbaSurface(int width, int height) {
    return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
}

void freeSurface(SDL_Surface* surface) { SDL_FreeSurface(surface); }

PictureCoverage measureSurfaceCoverage(SDL_Surface* surface) {
    if (surface == nullptr) return {};
    // The format is tested before locking, so whichever test fails, this return leaves no lock
    // behind and reads no pixels.
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_LockSurface(surface) != 0)
        return PictureCoverage::whole(surface->w, surface->h);
    const PictureCoverage coverage =
        measureCoverage(static_cast<const std::uint8_t*>(surface->pixels), surface->w, surface->h, surface->pitch);
    SDL_UnlockSurface(surface);
    return coverage;
}

}  // namespace engine::media
