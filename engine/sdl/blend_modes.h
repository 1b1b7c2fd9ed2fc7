#pragma once
// Which SDL blend mode draws a node's blend factors on one renderer. Normal and additive are SDL's own
// modes; other pairs are composed as custom modes, which some renderers (the software one) refuse.

#include <map>
#include <optional>

#include <SDL.h>

#include "engine/core/math.h"

namespace engine::sdl {

class BlendModes {
public:
    explicit BlendModes(SDL_Renderer* renderer) : renderer_(renderer) {}

    // The mode for `blend`, or nullopt when this renderer cannot draw it (the caller emulates it).
    std::optional<SDL_BlendMode> modeFor(BlendFunc blend);

private:
    bool supported(SDL_BlendMode mode);
    SDL_Renderer* renderer_;
    std::map<std::pair<int, int>, std::optional<SDL_BlendMode>> modes_;
};

}  // namespace engine::sdl
