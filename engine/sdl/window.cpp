/*
 * Opens an SDL window with a renderer and frames the drawing done on it. open() makes the window,
 * the SDL renderer, the SdlRenderer and the capture in that order, each needing the one before,
 * and the destructor takes them down in reverse. beginFrame() and present() enclose the draws of
 * one frame.
 */
#include "engine/sdl/window.h"

#include "engine/core/log.h"

namespace engine::sdl {

std::unique_ptr<Window> Window::open(int width, int height, const std::string& title, Engine& engine,
                                     std::string* error) {
    // Owned from the start, so an early return destroys whatever was made so far; the destructor
    // copes with the parts still null.
    std::unique_ptr<Window> w(new Window());
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (w->window_ == nullptr) {
        if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    w->sdlRenderer_ = SDL_CreateRenderer(w->window_, -1,
                                         SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (w->sdlRenderer_ == nullptr) {
        logWarning("SDL", "no accelerated renderer (%s); drawing with the software renderer", SDL_GetError());
        w->sdlRenderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (w->sdlRenderer_ == nullptr) {
        if (error) *error = std::string("cannot make a renderer for the window: ") + SDL_GetError();
        return nullptr;
    }
    w->renderer_ = std::make_unique<SdlRenderer>(w->sdlRenderer_, engine);
    w->capture_ = std::make_unique<SceneCapture>(*w->renderer_);
    logInfo("SDL", "window %dx%d, renderer \"%s\"", width, height, w->rendererName());
    return w;
}

Window::~Window() {
    capture_.reset();
    renderer_.reset();  // its textures go before their renderer
    if (sdlRenderer_ != nullptr) SDL_DestroyRenderer(sdlRenderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
}

Size Window::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void Window::pixelSize(int* width, int* height) const { SDL_GetRendererOutputSize(sdlRenderer_, width, height); }

const char* Window::rendererName() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(sdlRenderer_, &info) != 0 || info.name == nullptr) return "unknown";
    return info.name;
}

void Window::beginFrame() {
    int w = 0, h = 0;
    // Read anew for each frame because the window can be resized and its drawable may be denser:
    // 800x600 units at twice the density are 1600x1200 pixels.
    pixelSize(&w, &h);
    renderer_->beginFrame(w, h);
    renderer_->clear(Color4B{0, 0, 0, 255});
}

void Window::present() {
    // Draws may be held until endFrame(), so it has to run before the present or they would miss
    // this frame.
    renderer_->endFrame();
    SDL_RenderPresent(sdlRenderer_);
}

}  // namespace engine::sdl
