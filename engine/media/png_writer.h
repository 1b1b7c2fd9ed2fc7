#pragma once
// Writing a picture as a PNG file (screenshots and captured scenes of every backend).

#include <filesystem>

struct SDL_Surface;

namespace engine::media {

// Writes `surface` through a temporary file next to `file`, renamed over it once complete, so a reader
// never sees half a file; missing parent directories are created. False with a log line.
bool savePng(SDL_Surface* surface, const std::filesystem::path& file);
// Writes a captured picture as savePng does and frees it. False for a null picture (the capture logged
// why) or a failed write.
bool saveCapturedPng(SDL_Surface* picture, const std::filesystem::path& file);

}  // namespace engine::media
