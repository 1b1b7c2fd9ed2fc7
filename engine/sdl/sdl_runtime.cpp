/*
 * Starts the requested SDL subsystems, checks the media libraries and stops those subsystems on
 * destruction.
 */
#include "engine/sdl/sdl_runtime.h"

#include <SDL.h>

namespace engine::sdl {

SdlRuntime::SdlRuntime(std::uint32_t subsystems) {
    if (SDL_InitSubSystem(subsystems) != 0) {
        error_ = std::string("SDL_Init: ") + SDL_GetError();
        return;
    }
    // Recorded only after success, so the destructor won't quit subsystems that failed to start.
    subsystems_ = subsystems;
    if (!media_.ok()) {
        error_ = media_.error();
        return;
    }
    ok_ = true;
}

SdlRuntime::~SdlRuntime() {
    if (subsystems_ != 0) SDL_QuitSubSystem(subsystems_);
}

}  // namespace engine::sdl
