#include "engine/gles/texture_upload.h"

#include "engine/core/log.h"

namespace engine::gles {

namespace {

// A bound texture of that size for RGBA texels, with its sampling set and its pixels still to come (sent
// now when `pixels` is given); 0, logged, when the GPU takes no texture that large.
GLuint makeTexture(int width, int height, bool linear, const char* what, const void* pixels) {
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    if (width > maxSide || height > maxSide) {
        logWarning("GLES", "%s is %dx%d pixels, more than the %d this GPU takes", what, width, height, maxSide);
        return 0;
    }
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return id;
}

}  // namespace

GLuint uploadTexture(SDL_Surface* surface, bool linear, const char* what, bool readError) {
    if (surface == nullptr) return 0;
    SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) {
        logWarning("GLES", "cannot convert %s to RGBA: %s", what, SDL_GetError());
        return 0;
    }
    // Rows are tightly packed unless the surface pads them; GLES 2 has no row length, so padded rows are
    // sent one by one.
    SDL_LockSurface(rgba);
    const bool packed = rgba->pitch == rgba->w * 4;
    const GLuint id = makeTexture(rgba->w, rgba->h, linear, what, packed ? rgba->pixels : nullptr);
    if (id != 0 && !packed) uploadRows(id, rgba, 0, rgba->h);
    SDL_UnlockSurface(rgba);
    if (rgba != surface) SDL_FreeSurface(rgba);
    if (id == 0 || !readError) return id;
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        logWarning("GLES", "cannot upload %s (GL error 0x%04x)", what, error);
        glDeleteTextures(1, &id);
        return 0;
    }
    return id;
}

GLuint beginTextureUpload(int width, int height, bool linear, const char* what) {
    return makeTexture(width, height, linear, what, nullptr);
}

void uploadRows(GLuint id, const SDL_Surface* rgba, int y0, int y1) {
    const auto* pixels = static_cast<const Uint8*>(rgba->pixels);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (rgba->pitch == rgba->w * 4) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y0, rgba->w, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE, pixels + y0 * rgba->pitch);
        return;
    }
    for (int y = y0; y < y1; ++y)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, rgba->w, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixels + y * rgba->pitch);
}

}  // namespace engine::gles
