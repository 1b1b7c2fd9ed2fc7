#pragma once
// Rendered text of one GL context: GL textures made from the text cache's surfaces, sampled linearly.
// The cache deletes them when it goes: destroy it while the context is current, or forget() first.

#include <SDL.h>

#include "engine/gles/gl.h"
#include "engine/media/text_cache.h"

namespace engine::gles {

struct GlTextUpload {
    // 0, with a log line, when the texture cannot be made.
    GLuint upload(SDL_Surface* surface) const;
    void destroy(GLuint texture) const { glDeleteTextures(1, &texture); }
};

using TextTextures = media::TextCache<GlTextUpload>;

}  // namespace engine::gles
