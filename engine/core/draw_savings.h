#pragma once
// What a renderer may leave out of a picture's draw without changing a pixel, worked out once for every
// backend from the picture's coverage (picture_coverage.h): the quad covers only the texels that can change
// the destination under the draw's blend, with a margin of clear texels kept around them, so that linear
// filtering at their edge samples what it sampled over the whole picture.

#include "engine/core/math.h"
#include "engine/core/picture_coverage.h"

namespace engine {

// Which texels of a picture leave the destination exactly as it was under a blend: those of alpha 0 (the
// source is weighted by its alpha, the destination by one minus it or by one), only those whose every
// channel is 0 (the source is added unweighted: premultiplied pictures), or none (the destination is
// scaled or replaced whatever the texel: the inverting blend turns a clear texel black).
enum class ClearTexels { Transparent, Blank, None };
ClearTexels clearTexels(BlendFunc blend);

// Clear texels kept around a picture's drawn part: linear filtering reads one texel beyond a sample, and
// one more absorbs the rounding of texture coordinates.
inline constexpr int kTrimMargin = 2;

// The texels a draw of the picture with `blend` has to cover: its visible (or inked) bounds and a margin;
// the whole picture where no texel is clear under the blend; empty when the draw would change nothing.
TexelRect drawnTexels(const PictureCoverage& coverage, BlendFunc blend);

// Where `texels` of a `width` x `height` picture lie in the node space of a draw of content size `size`
// (y up, the picture's top row at size.height), mirrored by the draw's flips.
Rect texelsInNode(const TexelRect& texels, int width, int height, Size size, bool flipX, bool flipY);

// The pixels a quad whose box on the output is `box` may change: the box a pixel wider at each side (a
// rasteriser rounds to whole pixels), within `clip`.
Rect touchedPixels(const Rect& box, const Rect& clip);

}  // namespace engine
