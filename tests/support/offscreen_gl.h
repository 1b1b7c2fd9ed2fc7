#pragma once
// An offscreen OpenGL ES 2.0 context for tests, made current on the calling thread with EGL: Mesa's
// surfaceless platform when it has one (llvmpipe, no display needed), else the default display, with a
// pbuffer of the asked size as the default framebuffer (8-bit colour, without alpha where the driver has
// such a configuration, as a device's window surface). Destroying it is what a device does to the app's
// context when its surface goes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace test_support {

class OffscreenGl {
public:
    // Null, with `error` set, when no GLES 2 context can be made.
    static std::unique_ptr<OffscreenGl> create(int width, int height, std::string* error);
    ~OffscreenGl();  // releases the context from this thread and destroys it
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    // Makes this context current on the calling thread again (after another was made current).
    bool makeCurrent() const;

    int width() const { return width_; }
    int height() const { return height_; }
    // The default framebuffer's pixels, RGBA, top row first (glReadPixels).
    std::vector<std::uint8_t> readPixels() const;
    // GL_RENDERER of the context ("llvmpipe ..." on Mesa's software rasteriser).
    std::string rendererName() const;

private:
    OffscreenGl() = default;
    void* display_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
    int width_ = 0, height_ = 0;
};

}  // namespace test_support
