/*
 * Computes two pictures pixel by pixel into new RGBA surfaces: a magenta and white checker, and a
 * white dot whose alpha alone fades outwards.
 */
#include "engine/media/builtin_pictures.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "engine/media/rgba_surface.h"

namespace engine::media {

namespace {

void putPixel(SDL_Surface* s, int x, int y, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    // The pitch counts bytes and may exceed four times the width, so rows are stepped by it; x and
    // y must already lie inside.
    Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
}

}  // namespace

SDL_Surface* makePlaceholderPixels() {
    SDL_Surface* s = createRgbaSurface(kPlaceholderSide, kPlaceholderSide);
    if (s == nullptr) return nullptr;
    for (int y = 0; y < kPlaceholderSide; ++y)
        for (int x = 0; x < kPlaceholderSide; ++x) {
            const bool dark = ((x / 4) + (y / 4)) % 2 == 0;
            putPixel(s, x, y, dark ? 200 : 255, dark ? 0 : 255, dark ? 200 : 255, 255);
        }
    return s;
}

SDL_Surface* makeSoftDotPixels() {
    SDL_Surface* s = createRgbaSurface(kSoftDotSide, kSoftDotSide);
    if (s == nullptr) return nullptr;
    const float c = (kSoftDotSide - 1) / 2.0f;
    for (int y = 0; y < kSoftDotSide; ++y)
        for (int x = 0; x < kSoftDotSide; ++x) {
            // With side 64, c is 31.5 and the divisor 32: the innermost pixels get d near 0.022
            // and alpha 244, a corner 1.39, clamped to alpha 0.
            const float d = std::hypot(static_cast<float>(x) - c, static_cast<float>(y) - c) / (c + 0.5f);
            const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            putPixel(s, x, y, 255, 255, 255, static_cast<Uint8>(std::lround(255.0f * a * a)));
        }
    return s;
}

}  // namespace engine::media
