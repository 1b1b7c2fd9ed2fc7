#pragma once
// The pictures every renderer draws without a file: the checkered placeholder of an image that cannot be
// read and the soft round dot of particles without a texture. Both are RGBA32 surfaces the caller frees.

struct SDL_Surface;

namespace engine::media {

constexpr int kPlaceholderSide = 16;  // checker of 4 x 4 squares
constexpr int kSoftDotSide = 64;

// Null with SDL's error set when the surface cannot be made.
SDL_Surface* makePlaceholderPixels();
SDL_Surface* makeSoftDotPixels();

}  // namespace engine::media
