#pragma once
// Initialises SDL subsystems (video, audio, events) beside the media libraries for as long as it lives.
// Make one before anything of the SDL backend and keep it until every window, renderer, font and sound
// is gone.

#include <cstdint>
#include <string>

#include "engine/media/media_runtime.h"

namespace engine::sdl {

class SdlRuntime {
public:
    // `subsystems` are SDL_INIT_* flags (0 for none: software rendering on surfaces needs no subsystem).
    explicit SdlRuntime(std::uint32_t subsystems);
    ~SdlRuntime();
    SdlRuntime(const SdlRuntime&) = delete;
    SdlRuntime& operator=(const SdlRuntime&) = delete;

    // False when SDL or one of its libraries failed to start; error() says why.
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

private:
    media::MediaRuntime media_;  // first made, last gone: SDL_Quit waits for the subsystems to stop
    std::uint32_t subsystems_ = 0;
    bool ok_ = false;
    std::string error_;
};

}  // namespace engine::sdl
