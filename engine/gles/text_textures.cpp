/*
 * Turns label surfaces into linearly filtered GL textures through the shared uploadTexture().
 */
#include "engine/gles/text_textures.h"

#include "engine/gles/texture_upload.h"

namespace engine::gles {

GLuint GlTextUpload::upload(SDL_Surface* surface) const { return uploadTexture(surface, true, "a label"); }

}  // namespace engine::gles
