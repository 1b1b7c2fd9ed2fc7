#include "engine/sdl/blend_modes.h"

namespace engine::sdl {

namespace {

SDL_BlendFactor toSdl(BlendFactor f) {
    switch (f) {
        case BlendFactor::Zero: return SDL_BLENDFACTOR_ZERO;
        case BlendFactor::One: return SDL_BLENDFACTOR_ONE;
        case BlendFactor::SrcColor: return SDL_BLENDFACTOR_SRC_COLOR;
        case BlendFactor::OneMinusSrcColor: return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
        case BlendFactor::SrcAlpha: return SDL_BLENDFACTOR_SRC_ALPHA;
        case BlendFactor::OneMinusSrcAlpha: return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DstAlpha: return SDL_BLENDFACTOR_DST_ALPHA;
        case BlendFactor::OneMinusDstAlpha: return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
        case BlendFactor::DstColor: return SDL_BLENDFACTOR_DST_COLOR;
        case BlendFactor::OneMinusDstColor: return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
    }
    return SDL_BLENDFACTOR_ONE;
}

}  // namespace

std::optional<SDL_BlendMode> BlendModes::modeFor(BlendFunc blend) {
    if (blend == BlendFunc::normal()) return SDL_BLENDMODE_BLEND;
    if (blend == BlendFunc::additive()) return SDL_BLENDMODE_ADD;
    const auto key = std::make_pair(static_cast<int>(blend.src), static_cast<int>(blend.dst));
    auto it = modes_.find(key);
    if (it != modes_.end()) return it->second;
    // Colour follows the node's factors. The destination's alpha is kept, so that a picture read back from
    // an opaque target stays opaque (screens ignore alpha anyway).
    const SDL_BlendMode mode = SDL_ComposeCustomBlendMode(toSdl(blend.src), toSdl(blend.dst), SDL_BLENDOPERATION_ADD,
                                                          SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE,
                                                          SDL_BLENDOPERATION_ADD);
    std::optional<SDL_BlendMode> result;
    if (supported(mode)) result = mode;
    modes_.emplace(key, result);
    return result;
}

bool BlendModes::supported(SDL_BlendMode mode) {
    // SDL_SetTextureBlendMode refuses modes the renderer cannot draw (and then keeps the old mode), so
    // the probe has to look at its return code.
    SDL_Texture* probe = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (probe == nullptr) return false;
    const bool ok = SDL_SetTextureBlendMode(probe, mode) == 0;
    SDL_DestroyTexture(probe);
    SDL_ClearError();
    return ok;
}

}  // namespace engine::sdl
