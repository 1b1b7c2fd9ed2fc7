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

}  // namespace engine::gles
