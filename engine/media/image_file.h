#pragma once
// Decoding a picture file with SDL_image, refusing sizes no texture can hold before memory is spent on them.

#include <filesystem>

struct SDL_Surface;

namespace engine::media {

// The decoded picture, or null with SDL's error set: the file cannot be decoded, or a side is larger than
// kMaxImageSide (a PNG is checked from its header, before anything is allocated).
SDL_Surface* loadImageFile(const std::filesystem::path& file);

}  // namespace engine::media
