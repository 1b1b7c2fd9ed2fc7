/*
 * Reports a sound to the engine when its files lack it.
 */
#include "engine/sdl/silent_audio.h"

#include "engine/core/engine.h"

namespace engine::sdl {

void SilentAudio::check(const std::string& file) {
    if (!engine_.files().find(file)) engine_.reportMissingAsset(file);
}

}  // namespace engine::sdl
