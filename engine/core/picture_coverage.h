#pragma once
// Which texels of a picture can change what lies under it, measured once when the picture is loaded: the
// bounds of its texels that are not fully transparent, and a rectangle of fully opaque ones. The renderers
// lay a picture's quad over the first only, so a clear border costs nothing, and leave out what the second
// hides (draw_savings.h).

#include <cstdint>

namespace engine {

// Texels [x0, x1) x [y0, y1) of a picture, rows counted from the top.
struct TexelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    constexpr int width() const { return x1 - x0; }
    constexpr int height() const { return y1 - y0; }
    constexpr bool empty() const { return x1 <= x0 || y1 <= y0; }
    constexpr bool operator==(const TexelRect&) const = default;
};

struct PictureCoverage {
    int width = 0, height = 0;  // the picture's texels
    TexelRect visible;          // bounds of the texels whose alpha is not 0 (empty: the picture is clear)
    TexelRect inked;            // bounds of the texels with any channel not 0 (colour under alpha 0 counts)
    TexelRect opaque;           // a large rectangle of texels of alpha 255; empty when none is known

    // A picture known nothing about: every texel may show, none is known to be opaque.
    static constexpr PictureCoverage whole(int width, int height) {
        return {width, height, {0, 0, width, height}, {0, 0, width, height}, {}};
    }
    constexpr bool operator==(const PictureCoverage&) const = default;
};

// Side of the square blocks of texels in which an opaque rectangle is looked for: the rectangle found is
// made of whole blocks (or the picture's edge), so it may miss up to a block's width of opaque texels at
// each side, and finding it costs one look at each texel and a little for each block.
inline constexpr int kOpaqueBlock = 8;

// Measures a picture of RGBA bytes (R, G, B, A in memory), `pitch` bytes from one row to the next.
PictureCoverage measureCoverage(const std::uint8_t* rgba, int width, int height, int pitch);

}  // namespace engine
