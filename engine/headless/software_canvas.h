#pragma once
// A software SDL renderer with no window and no video driver behind it, for real pixels in headless runs.
// Pictures are drawn into render targets of their own size, so the renderer's own surface stays tiny.

#include <memory>
#include <string>

#include <SDL.h>

#include "engine/sdl/scene_capture.h"
#include "engine/sdl/sdl_renderer.h"

namespace engine {
class Engine;
}

namespace engine::headless {

class SoftwareCanvas {
public:
    // Draws the scenes of `engine`, which must outlive the canvas. Null, with `error` set, when the software
    // renderer cannot be made.
    static std::unique_ptr<SoftwareCanvas> create(Engine& engine, std::string* error);
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    sdl::SdlRenderer& renderer() { return *renderer_; }
    sdl::SceneCapture& capture() { return *capture_; }

private:
    SoftwareCanvas() = default;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<sdl::SdlRenderer> renderer_;
    std::unique_ptr<sdl::SceneCapture> capture_;
};

}  // namespace engine::headless
