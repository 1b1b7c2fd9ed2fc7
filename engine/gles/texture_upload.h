#pragma once
// Pixels of an SDL surface into a new GL texture of the current context.

#include <SDL.h>

#include "engine/gles/gl.h"

namespace engine::gles {

// Converts to RGBA when needed; clamped at the edges (any size works in GLES 2 without mipmaps); linear or
// nearest sampling. 0, with a log line naming `what`, when the texture cannot be made. With `readError`
// false the GL error flag is left for the caller to read once for a batch of uploads: each read waits for
// the GPU to catch up, which in a browser is a round trip to another process.
GLuint uploadTexture(SDL_Surface* surface, bool linear, const char* what, bool readError = true);

// An upload in parts, a band of rows at a time: a texture of `width` x `height` RGBA texels whose pixels are
// still to come (0, logged, when the GPU takes no texture that large), then rows [y0, y1) of an RGBA32
// surface of that size into it. The GL error flag is left for the caller.
GLuint beginTextureUpload(int width, int height, bool linear, const char* what);
void uploadRows(GLuint id, const SDL_Surface* rgba, int y0, int y1);

}  // namespace engine::gles
