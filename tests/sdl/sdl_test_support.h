/*
 * Surfaces made or loaded here share one format, RGBA32, whose bytes lie in memory as r, g, b, a
 * on any byte order; pixel() reads them straight from memory and depends on that. Each Surface
 * frees its picture when it goes out of scope, and a null one means creating or loading failed.
 */
#pragma once
// Helpers of the SDL backend tests: a temporary asset directory with pictures made on the spot, and
// pictures read back as RGBA pixels.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "tests/support/temp_dir.h"

namespace sdltest {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

inline Surface makeSurface(int w, int h) {
    return Surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
}

// Overwrites the pixels, alpha included, without blending; parts beyond the surface are clipped.
inline void fill(SDL_Surface* s, int x, int y, int w, int h, engine::Color4B c) {
    SDL_Rect r{x, y, w, h};
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
}

inline Surface loadRgba(const std::filesystem::path& file) {
    Surface raw(IMG_Load(file.c_str()));
    if (!raw) return nullptr;
    // PNG files may decode to 24-bit or palette layouts, which pixel() would misread.
    return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

inline engine::Color4B pixel(const SDL_Surface& s, int x, int y) {
    // Rows are pitch bytes apart: with a pitch of 400, (2, 1) starts at byte 408. The point must
    // lie inside the picture.
    const auto* p = static_cast<const std::uint8_t*>(s.pixels) + y * s.pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

inline bool near(engine::Color4B a, engine::Color4B b, int tolerance) {
    // Alpha is not compared, so tests that care check it separately.
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline std::string str(engine::Color4B c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

using TempDir = testing_support::TempDir;

}  // namespace sdltest
