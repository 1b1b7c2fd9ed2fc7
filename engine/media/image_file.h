#pragma once
// Loading a picture file: a PNG read whole (within a bound) and decoded by the bounded PNG decoder. The
// pack is PNG; any other file is refused.

#include <cstddef>
#include <filesystem>

struct SDL_Surface;

namespace engine::media {

// The largest picture file read: far above any picture of the pack at the largest side.
inline constexpr std::size_t kMaxImageFileBytes = std::size_t{64} << 20;

// The decoded picture (SDL_PIXELFORMAT_RGBA32), or null with SDL's error set to the reason: the file is not
// a regular file, is larger than kMaxImageFileBytes, is not a PNG, or its PNG is broken or larger than
// kMaxImageSide a side (checked from its header, before anything is allocated).
SDL_Surface* loadImageFile(const std::filesystem::path& file);

}  // namespace engine::media
