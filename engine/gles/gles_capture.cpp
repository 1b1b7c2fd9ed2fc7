/*
 * Takes a picture of a node tree by pointing the shared renderer at a temporary texture, drawing,
 * and reading the pixels back into an SDL surface. The framebuffer binding, the viewport and the
 * renderer's output size are saved first and put back at the end, whether or not the drawing
 * worked, and the temporary GL objects are deleted there too. A null surface stands for failure.
 */
#include "engine/gles/gles_capture.h"

#include <cstring>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/media/png_writer.h"
#include "engine/media/rgba_surface.h"

namespace engine::gles {

SDL_Surface* GlesCapture::capture(const Node& root, int width, int height) {
    if (!renderer_.ready()) {
        logWarning("Screenshot", "cannot draw a picture: the GLES renderer has no context yet");
        return nullptr;
    }
    // Quads still queued belong to the framebuffer bound now; sent after the switch they would
    // land in the picture.
    renderer_.flush();
    GLint previousFramebuffer = 0;
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int oldW = renderer_.outputWidth(), oldH = renderer_.outputHeight();

    GLuint texture = 0, framebuffer = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);

    SDL_Surface* picture = nullptr;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        logWarning("Screenshot", "cannot make a %dx%d render target (GL error 0x%04x)", width, height, glGetError());
    } else {
        renderer_.setOutputSize(width, height);
        renderer_.clear(Color4B{0, 0, 0, 255});
        root.visit(renderer_, Affine::identity());
        renderer_.flush();
        std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
        // A row of four-byte pixels is always a multiple of 4 bytes long, so this alignment adds
        // no padding and the rows fit the vector exactly.
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
            logWarning("Screenshot", "cannot read the picture back (GL error 0x%04x)", error);
        } else if ((picture = media::createRgbaSurface(width, height)) != nullptr) {
            // GL's rows run up from the bottom; a picture's run down from the top.
            const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
            // With height 3, picture row 0 takes GL row 2 and picture row 2 takes GL row 0. The
            // copy goes row by row because the surface's pitch may exceed rowBytes.
            for (int y = 0; y < height; ++y)
                std::memcpy(static_cast<std::uint8_t*>(picture->pixels) + y * picture->pitch,
                            rows.data() + static_cast<std::size_t>(height - 1 - y) * rowBytes, rowBytes);
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &texture);
    renderer_.setOutputSize(oldW, oldH);
    // setOutputSize() sets a viewport of the whole output at the origin, so the saved one has to
    // be restored after it.
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    return picture;
}

bool GlesCapture::saveNodePng(const Node& root, int width, int height, const std::filesystem::path& file) {
    return media::saveCapturedPng(capture(root, width, height), file);
}

}  // namespace engine::gles
