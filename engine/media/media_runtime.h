#pragma once
// Starts SDL's core with its image and font libraries for as long as it lives: everything engine/media
// decodes, measures or writes needs one. Make one before any picture, font or text is touched and keep it
// until they are all gone. A window backend starts its SDL subsystems beside it (sdl/sdl_runtime.h).

#include <string>

namespace engine::media {

class MediaRuntime {
public:
    MediaRuntime();
    ~MediaRuntime();
    MediaRuntime(const MediaRuntime&) = delete;
    MediaRuntime& operator=(const MediaRuntime&) = delete;

    // False when SDL_image or SDL_ttf failed to start; error() says why.
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

private:
    bool ok_ = false;
    bool ttf_ = false;
    std::string error_;
};

}  // namespace engine::media
