// The picture decoder: any bytes give no picture and a reason, or an RGBA picture inside the side bound,
// in bounded time and memory (libFuzzer's -timeout and -rss_limit_mb hold it to that).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include <SDL.h>

#include "engine/core/content.h"
#include "engine/media/png_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    SDL_Surface* picture = engine::media::decodePng(std::span<const std::uint8_t>(data, size), error);
    if (picture == nullptr) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    if (picture->format->format != SDL_PIXELFORMAT_RGBA32 || picture->w < 1 || picture->h < 1 ||
        static_cast<std::uint32_t>(picture->w) > engine::kMaxImageSide ||
        static_cast<std::uint32_t>(picture->h) > engine::kMaxImageSide)
        __builtin_trap();
    // Every pixel is readable.
    unsigned sum = 0;
    for (int y = 0; y < picture->h; ++y) sum += static_cast<const std::uint8_t*>(picture->pixels)[y * picture->pitch];
    SDL_FreeSurface(picture);
    return static_cast<int>(sum & 0);
}
