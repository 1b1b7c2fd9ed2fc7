#pragma once
// The 2x twins of pictures: on an output of more than 1.5 pixels a design unit a picture is drawn from its
// twin (2x/NAME beside it, twice its pixel size) in the picture's own place and content size, so nothing
// but the sharpness changes.

#include <string>

#include "engine/core/math.h"
#include "engine/core/picture_coverage.h"

struct SDL_Surface;

namespace engine {
class Files;
}

namespace engine::media {

class PicturePrefetcher;

// Whether an output of `pixelsPerUnit` pixels a design unit (the larger of its two axes) draws twins.
constexpr bool drawsTwins(float pixelsPerUnit) { return pixelsPerUnit > 1.5f; }

// The decoded twin of `image`, whose picture is `size` pixels; null when it has none, or when it cannot
// be decoded or is not exactly twice `size` (logged: the picture itself is drawn, enlarged). Taken from
// `prefetched` when it decoded the twin ahead. `coverage`, when given, receives the twin's coverage.
SDL_Surface* loadTwin(const Files& files, const std::string& image, Size size,
                      PicturePrefetcher* prefetched = nullptr, PictureCoverage* coverage = nullptr);

// Why the twin of `image` (found beside a `size` picture) would not be drawn: "" when it would, else one
// line for the log. Decodes the twin; for checks of whole packs (strict runs).
std::string twinProblem(const Files& files, const std::string& image, Size size);

}  // namespace engine::media
