#pragma once
// The one pixel layout the engine's own pictures use: a surface in SDL_PIXELFORMAT_RGBA32 (bytes R, G, B, A
// in memory, rows top first).

#include "engine/core/picture_coverage.h"

struct SDL_Surface;

namespace engine::media {

// A new width x height surface (the caller frees it with SDL_FreeSurface), or null with SDL's error set.
SDL_Surface* createRgbaSurface(int width, int height);
// Frees a surface of any format (SDL_FreeSurface; null is allowed), for code that includes no SDL header.
void freeSurface(SDL_Surface* surface);
// Which of the surface's texels show and which are opaque (engine/core/picture_coverage.h); a surface of
// another format, or none, counts as whole (its size; 0 x 0 for none).
PictureCoverage measureSurfaceCoverage(SDL_Surface* surface);

}  // namespace engine::media
