#pragma once
// The player's window: resizable, with an SDL renderer (accelerated with vsync when there is one, else
// the software renderer), the SdlRenderer that draws into it and the scene capture that shares its
// textures.

#include <memory>
#include <string>

#include <SDL.h>

#include "engine/core/math.h"
#include "engine/sdl/scene_capture.h"
#include "engine/sdl/sdl_renderer.h"

namespace engine {
class Engine;
}

namespace engine::sdl {

class Window {
public:
    // Needs SDL's video subsystem; draws the scenes of `engine`, which must outlive the window. Null, with
    // `error` set, when no window or renderer can be made.
    static std::unique_ptr<Window> open(int width, int height, const std::string& title, Engine& engine,
                                        std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Size in window units, the units of mouse events and of the director's frame size.
    Size size() const;
    // Size of the drawable in pixels (larger than size() on high-density screens).
    void pixelSize(int* width, int* height) const;
    const char* rendererName() const;

    SdlRenderer& renderer() { return *renderer_; }
    SceneCapture& capture() { return *capture_; }
    // Clears the drawable and starts a frame of the renderer.
    void beginFrame();
    // Ends the renderer's frame and shows what was drawn.
    void present();

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<SceneCapture> capture_;
};

}  // namespace engine::sdl
