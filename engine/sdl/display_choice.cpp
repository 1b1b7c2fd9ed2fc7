#include "engine/sdl/display_choice.h"

#include <cstdlib>

#include <SDL.h>

namespace engine::sdl {

namespace {
bool isSet(const char* value) { return value != nullptr && *value != '\0'; }
}  // namespace

VideoDriverChoice chooseVideoDrivers(const char* sdlVideoDriver, const char* x11Display, const char* waylandDisplay) {
    if (isSet(sdlVideoDriver)) return {};
    // Only the drivers whose display is named are tried: probing the others prints their own complaints
    // (Wayland's about XDG_RUNTIME_DIR) and ends on the offscreen driver.
    VideoDriverChoice choice;
    if (isSet(x11Display)) choice.drivers = "x11";
    if (isSet(waylandDisplay)) choice.drivers += choice.drivers.empty() ? "wayland" : ",wayland";
    if (choice.drivers.empty())
        choice.problem =
            "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set): start it from a desktop "
            "session, or add --headless to run without a window";
    return choice;
}

std::string useDisplayDrivers() {
    const VideoDriverChoice choice =
        chooseVideoDrivers(std::getenv("SDL_VIDEODRIVER"), std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
    if (!choice.drivers.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, choice.drivers.c_str());
    return choice.problem;
}

}  // namespace engine::sdl
