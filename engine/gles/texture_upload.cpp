#include "engine/gles/texture_upload.h"

#include "engine/core/log.h"

namespace engine::gles {

GLuint uploadTexture(SDL_Surface* surface, bool linear, const char* what, bool readError) {
    if (surface == nullptr) return 0;
    SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) {
        logWarning("GLES", "cannot convert %s to RGBA: %s", what, SDL_GetError());
        return 0;
    }
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    if (rgba->w > maxSide || rgba->h > maxSide) {
        logWarning("GLES", "%s is %dx%d pixels, more than the %d this GPU takes", what, rgba->w, rgba->h, maxSide);
        if (rgba != surface) SDL_FreeSurface(rgba);
        return 0;
    }
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Rows are tightly packed unless the surface pads them; GLES 2 has no row length, so padded rows are
    // sent one by one.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    SDL_LockSurface(rgba);
    const auto* pixels = static_cast<const Uint8*>(rgba->pixels);
    if (rgba->pitch == rgba->w * 4) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        for (int y = 0; y < rgba->h; ++y)
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, rgba->w, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixels + y * rgba->pitch);
    }
    SDL_UnlockSurface(rgba);
    if (rgba != surface) SDL_FreeSurface(rgba);
    if (!readError) return id;
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        logWarning("GLES", "cannot upload %s (GL error 0x%04x)", what, error);
        glDeleteTextures(1, &id);
        return 0;
    }
    return id;
}

}  // namespace engine::gles
