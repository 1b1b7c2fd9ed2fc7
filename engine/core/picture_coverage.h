#pragma once
// Which texels of a picture can change what lies under it, measured once when the picture is loaded: the
// bounds of its texels that are not fully transparent, and a rectangle of fully opaque ones. The renderers
// lay a picture's quad over the first only, so a clear border costs nothing, and leave out what the second
// hides (draw_savings.h). For a large picture whose visible texels are far from filling their bounds (a
// figure), also a few rectangles that hold them, drawn instead of the bounds, and a few more of its opaque
// texels, which hide what lies below.

#include <array>
#include <cstdint>
#include <span>

namespace engine {

// Texels [x0, x1) x [y0, y1) of a picture, rows counted from the top.
struct TexelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    constexpr int width() const { return x1 - x0; }
    constexpr int height() const { return y1 - y0; }
    constexpr bool empty() const { return x1 <= x0 || y1 <= y0; }
    constexpr bool operator==(const TexelRect&) const = default;
};

// Clear texels kept around a picture's drawn part: linear filtering reads one texel beyond a sample, and
// one more absorbs the rounding of texture coordinates.
inline constexpr int kTrimMargin = 2;
// Opaque texels given up at the edge of an opaque rectangle, for the same reasons; and whole pixels given
// up inside its edge on the output, where rasterisers round corners to pixels.
inline constexpr int kCoverMargin = 2;

// Most rectangles a picture's shown texels, or its opaque ones, are held in.
inline constexpr int kMaxParts = 32;

// Disjoint rectangles of a picture's texels; the first `count` are used, the others stay empty.
struct TexelParts {
    std::array<TexelRect, kMaxParts> rects{};
    int count = 0;

    std::span<const TexelRect> view() const { return {rects.data(), static_cast<std::size_t>(count)}; }
    constexpr bool operator==(const TexelParts&) const = default;
};

struct PictureCoverage {
    int width = 0, height = 0;  // the picture's texels
    TexelRect visible;          // bounds of the texels whose alpha is not 0 (empty: the picture is clear)
    TexelRect inked;            // bounds of the texels with any channel not 0 (colour under alpha 0 counts)
    TexelRect opaque;           // a large rectangle of texels of alpha 255; empty when none is known
    // Rectangles of whole blocks (cut to the visible bounds and their margin) that hold every texel within
    // kTrimMargin of a visible one, where they cover clearly less than those bounds; none otherwise.
    TexelParts shown;
    // Rectangles of texels that every linear sample over them finds opaque (kCoverMargin already given up
    // where the opaque texels end), the largest first; none when no large ones are known.
    TexelParts opaqueParts;

    // A picture known nothing about: every texel may show, none is known to be opaque.
    static constexpr PictureCoverage whole(int width, int height) {
        return {width, height, {0, 0, width, height}, {0, 0, width, height}, {}, {}, {}};
    }
    constexpr bool operator==(const PictureCoverage&) const = default;
};

// Side of the square blocks of texels in which an opaque rectangle is looked for: the rectangle found is
// made of whole blocks (or the picture's edge), so it may miss up to a block's width of opaque texels at
// each side, and finding it costs one look at each texel and a little for each block.
inline constexpr int kOpaqueBlock = 8;

// Pictures of fewer texels are held in their bounds alone: parts would save them too little.
inline constexpr int kMinPartsTexels = 128 * 128;
// The parts are kept only where they cover at most this share of the bounds they replace.
inline constexpr float kMaxPartsShare = 0.85f;
// Opaque parts smaller than this many texels are not kept: they would hide too little to pay for the parts
// they cut in what lies below.
inline constexpr int kMinOpaquePartTexels = 48 * 48;

// Measures a picture of RGBA bytes (R, G, B, A in memory), `pitch` bytes from one row to the next.
PictureCoverage measureCoverage(const std::uint8_t* rgba, int width, int height, int pitch);

}  // namespace engine
