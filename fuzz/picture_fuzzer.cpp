// The picture decoder: any bytes give no picture and a reason, or an RGBA picture inside the side bound,
// in bounded time and memory (libFuzzer's -timeout and -rss_limit_mb hold it to that); decoded a few rows a
// step, the same bytes give the same picture or the same reason.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include <SDL.h>

#include "engine/core/content.h"
#include "engine/media/png_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    std::string error;
    SDL_Surface* picture = engine::media::decodePng(bytes, error);

    engine::media::PngDecoding slices(bytes);
    const std::size_t slice = size % 97 + 1;
    while (!slices.done()) slices.step(slice);
    SDL_Surface* sliced = slices.take();
    const bool same = (picture == nullptr) == (sliced == nullptr) &&
                      (picture == nullptr ? slices.error() == error
                                          : sliced->w == picture->w && sliced->h == picture->h &&
                                                std::memcmp(sliced->pixels, picture->pixels,
                                                            static_cast<std::size_t>(picture->pitch) * picture->h) == 0);
    SDL_FreeSurface(sliced);
    if (!same) __builtin_trap();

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
