#pragma once
// What a renderer may leave out of a picture's draw without changing a pixel, worked out once for every
// backend from the picture's coverage (picture_coverage.h):
// - the quad covers only the texels that can change the destination under the draw's blend, with a margin
//   of clear texels kept around them, so that linear filtering at their edge samples what it sampled over
//   the whole picture;
// - the pixels that the picture's opaque texels surely paint over, whatever lay below: a draw whose pixels
//   all lie under those of a later draw is left out (occlusion.h).

#include "engine/core/math.h"
#include "engine/core/occlusion.h"
#include "engine/core/picture_coverage.h"

namespace engine {

// Which texels of a picture leave the destination exactly as it was under a blend: those of alpha 0 (the
// source is weighted by its alpha, the destination by one minus it or by one), only those whose every
// channel is 0 (the source is added unweighted: premultiplied pictures), or none (the destination is
// scaled or replaced whatever the texel: the inverting blend turns a clear texel black).
enum class ClearTexels { Transparent, Blank, None };
ClearTexels clearTexels(BlendFunc blend);

// The texels a draw of the picture with `blend` has to cover: its visible (or inked) bounds and a margin;
// the whole picture where no texel is clear under the blend; empty when the draw would change nothing.
TexelRect drawnTexels(const PictureCoverage& coverage, BlendFunc blend);

// The same texels as disjoint rectangles: the picture's shown parts where it has them and the blend leaves
// texels of alpha 0 clear, else drawnTexels alone (none when that is empty). Their number is returned.
int drawnParts(const PictureCoverage& coverage, BlendFunc blend, TexelRect parts[kMaxParts]);

// Where `texels` of a `width` x `height` picture lie in the node space of a draw of content size `size`
// (y up, the picture's top row at size.height), mirrored by the draw's flips.
Rect texelsInNode(const TexelRect& texels, int width, int height, Size size, bool flipX, bool flipY);

// Whether a draw with `blend` and vertex colour `color` paints its opaque texels opaque whatever lies below.
constexpr bool paintsOpaque(BlendFunc blend, Color4B color) { return blend == BlendFunc::normal() && color.a == 255; }

// The whole output pixels that a draw surely paints with opaque texels: the picture's opaque rectangle
// less its margin, through `toPixels` (upright draws only: a turned one covers nothing here), a pixel in
// from each side, within `clip` (the pixels the output draws on). Empty when there are none.
Rect opaquePixels(const PictureCoverage& coverage, const Affine& toPixels, Size size, bool flipX, bool flipY,
                  const Rect& clip);

// The whole output pixels that a draw surely paints with the texels `inner` (opaque, and opaque under
// linear filtering), as opaquePixels does for the opaque rectangle less its margin. Empty when none.
Rect coverPixels(const TexelRect& inner, int width, int height, const Affine& toPixels, Size size, bool flipX,
                 bool flipY, const Rect& clip);

// The pixels a draw surely paints opaque, for its extent: opaquePixels first, then those of each opaque
// part; empty rectangles where there are none.
void opaqueCovers(const PictureCoverage& coverage, const Affine& toPixels, Size size, bool flipX, bool flipY,
                  const Rect& clip, Rect (&covers)[kMaxDrawCovers]);

// The pixels a quad whose box on the output is `box` may change: the box a pixel wider at each side (a
// rasteriser rounds to whole pixels), within `clip`.
Rect touchedPixels(const Rect& box, const Rect& clip);

}  // namespace engine
