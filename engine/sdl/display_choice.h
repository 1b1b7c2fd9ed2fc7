#pragma once
// Which of SDL's video drivers a window may use. With no display at hand SDL falls back on its offscreen
// driver and the game would run with nothing on screen; the player refuses instead and says what to do.

#include <string>

namespace engine::sdl {

struct VideoDriverChoice {
    std::string drivers;  // for SDL's video-driver hint, in SDL's own order; empty: leave SDL's choice
    std::string problem;  // why no window can be shown; empty when there may be a display
};

// From the environment's SDL_VIDEODRIVER, DISPLAY and WAYLAND_DISPLAY (null or empty when unset). An
// explicit SDL_VIDEODRIVER is the user's choice and is kept as it is.
VideoDriverChoice chooseVideoDrivers(const char* sdlVideoDriver, const char* x11Display, const char* waylandDisplay);

// Reads the environment and sets the hint before SDL's video starts. Returns the problem, or "".
std::string useDisplayDrivers();

}  // namespace engine::sdl
