#pragma once
// Pixels of an SDL surface into a new GL texture of the current context.

#include <SDL.h>

#include "engine/gles/gl.h"

namespace engine::gles {

// Converts to RGBA when needed; clamped at the edges (any size works in GLES 2 without mipmaps); linear or
// nearest sampling. 0, with a log line naming `what`, when the texture cannot be made.
GLuint uploadTexture(SDL_Surface* surface, bool linear, const char* what);

}  // namespace engine::gles
