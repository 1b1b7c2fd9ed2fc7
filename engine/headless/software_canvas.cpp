/*
 * Builds and tears down a drawing stack: a 1x1 surface, SDL's software renderer on it, then the
 * engine's renderer and the scene capture.
 */
#include "engine/headless/software_canvas.h"

#include "engine/media/rgba_surface.h"
#include "engine/sdl/texture_store.h"

namespace engine::headless {

std::unique_ptr<SoftwareCanvas> SoftwareCanvas::create(Engine& engine, std::string* error) {
    std::unique_ptr<SoftwareCanvas> c(new SoftwareCanvas());
    c->surface_ = media::createRgbaSurface(1, 1);
    if (c->surface_ != nullptr) c->sdlRenderer_ = SDL_CreateSoftwareRenderer(c->surface_);
    // Also catches a failed surface, since the renderer then stays null.
    if (c->sdlRenderer_ == nullptr) {
        if (error) *error = std::string("cannot make a software renderer: ") + SDL_GetError();
        return nullptr;
    }
    c->renderer_ = std::make_unique<sdl::SdlRenderer>(c->sdlRenderer_, engine);
    c->capture_ = std::make_unique<sdl::SceneCapture>(*c->renderer_);
    return c;
}

SoftwareCanvas::~SoftwareCanvas() {
    // Released in reverse order of creation, because each layer refers to the one below it.
    capture_.reset();
    renderer_.reset();
    if (sdlRenderer_ != nullptr) SDL_DestroyRenderer(sdlRenderer_);
    SDL_FreeSurface(surface_);
}

}  // namespace engine::headless
