/*
 * Builds a GLES 2 context in stages, each of which can end the attempt with a message, and reads
 * back what was drawn into it. The EGL display is opened once and shared by the objects made here,
 * while each object owns its own context and pbuffer surface. Creation leaves the new context
 * current; reading pixels or the renderer name acts on whichever context is current, so after
 * switching between objects makeCurrent() has to come first.
 */
#include "offscreen_gl.h"

#include <cstdio>
#include <cstring>

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

namespace test_support {

namespace {

// eglGetError reports on the latest EGL call of this thread and resets the code, so this must run
// straight after the failing call. Text beyond 95 characters is cut off.
std::string eglError(const char* what) {
    char text[96];
    std::snprintf(text, sizeof text, "%s failed (EGL error 0x%04x)", what, static_cast<unsigned>(eglGetError()));
    return text;
}

EGLDisplay openDisplay() {
    // One display for the process: EGL hands back the same one each time, and terminating it would take
    // contexts of other users with it.
    static EGLDisplay display = [] {
        EGLDisplay d = EGL_NO_DISPLAY;
        // Querying without a display asks for client extensions; an EGL that lacks them returns
        // null, hence the check before strstr.
        const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        if (extensions != nullptr && std::strstr(extensions, "EGL_MESA_platform_surfaceless") != nullptr) {
            auto getPlatformDisplay =
                reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
            if (getPlatformDisplay != nullptr)
                d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        }
        if (d == EGL_NO_DISPLAY) d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        // A display that can't be initialised becomes EGL_NO_DISPLAY, and the static keeps that
        // result: later calls don't try again.
        if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr) != EGL_TRUE) d = EGL_NO_DISPLAY;
        return d;
    }();
    return display;
}

}  // namespace

std::unique_ptr<OffscreenGl> OffscreenGl::create(int width, int height, std::string* error) {
    auto fail = [error](std::string why) -> std::unique_ptr<OffscreenGl> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (width <= 0 || height <= 0) return fail("the size must be positive");
    EGLDisplay display = openDisplay();
    if (display == EGL_NO_DISPLAY) return fail(eglError("opening an EGL display"));
    if (eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE) return fail(eglError("eglBindAPI(GLES)"));
    // 8-bit colour without alpha, as a device's window surface has; any 8-bit colour when there is none.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                       EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_NONE};
    EGLConfig configs[64];
    EGLint count = 0;
    if (eglChooseConfig(display, configAttributes, configs, 64, &count) != EGL_TRUE || count < 1)
        return fail("no 8-bit pbuffer configuration for GLES 2");
    EGLConfig config = configs[0];
    // The sizes asked for are minimums, and EGL sorts deeper colour first, so a 10-bit
    // configuration may precede the 8-bit ones. The exact match is therefore searched for here,
    // with the first entry as fallback.
    for (EGLint i = 0; i < count; ++i) {
        EGLint red = 0, alpha = 0;
        eglGetConfigAttrib(display, configs[i], EGL_RED_SIZE, &red);
        eglGetConfigAttrib(display, configs[i], EGL_ALPHA_SIZE, &alpha);
        if (red == 8 && alpha == 0) {
            config = configs[i];
            break;
        }
    }
    // From here on an early return destroys `gl`, and its destructor frees whatever was already
    // made. The display is stored first because the destructor does nothing without it.
    std::unique_ptr<OffscreenGl> gl(new OffscreenGl());
    gl->display_ = display;
    gl->width_ = width;
    gl->height_ = height;
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    gl->context_ = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (gl->context_ == EGL_NO_CONTEXT) return fail(eglError("eglCreateContext"));
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    gl->surface_ = eglCreatePbufferSurface(display, config, surfaceAttributes);
    if (gl->surface_ == EGL_NO_SURFACE) return fail(eglError("eglCreatePbufferSurface"));
    if (eglMakeCurrent(display, gl->surface_, gl->surface_, gl->context_) != EGL_TRUE)
        return fail(eglError("eglMakeCurrent"));
    glViewport(0, 0, width, height);
    return gl;
}

OffscreenGl::~OffscreenGl() {
    if (display_ == nullptr) return;
    // Only this object's own context is released, so another one current on the thread stays so.
    // EGL puts off destroying a context while it is current.
    if (eglGetCurrentContext() == context_) eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_ != nullptr) eglDestroySurface(display_, surface_);
    if (context_ != nullptr) eglDestroyContext(display_, context_);
}

bool OffscreenGl::makeCurrent() const {
    return eglMakeCurrent(display_, surface_, surface_, context_) == EGL_TRUE;
}

std::vector<std::uint8_t> OffscreenGl::readPixels() const {
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height_));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // RGBA rows are always a multiple of 4 bytes (width 5 gives 20), so this alignment adds no
    // padding and `row` matches what GL writes.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    // GL returns the bottom row first: with height 3, output row 0 is copied from row 2, and row 2
    // from row 0.
    for (int y = 0; y < height_; ++y)
        std::memcpy(topDown.data() + static_cast<std::size_t>(y) * row,
                    bottomUp.data() + static_cast<std::size_t>(height_ - 1 - y) * row, row);
    return topDown;
}

// glGetString gives null on failure, such as with no current context; the result is then an empty
// string.
std::string OffscreenGl::rendererName() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

}  // namespace test_support
