#pragma once
// Initialises SDL and its image and font libraries for as long as it lives. Make one before anything of
// the SDL backend and keep it until every window, renderer, font and sound is gone.

#include <cstdint>
#include <string>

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
    std::uint32_t subsystems_;
    bool ok_ = false;
    bool image_ = false;
    bool ttf_ = false;
    std::string error_;
};

}  // namespace engine::sdl
