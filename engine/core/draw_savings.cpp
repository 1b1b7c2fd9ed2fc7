/*
 * Trims draws in two separate ways, keeping no state between calls. From the blend, clearTexels
 * decides which texels cannot matter, and drawnTexels and drawnParts turn that into rectangles to
 * draw. From the opaque texels, opaqueCovers and opaquePixels go through coverPixels, which places
 * them with texelsInNode and then in output pixels. What may be touched is rounded outward, what
 * is claimed as covered is rounded inward.
 */
#include "engine/core/draw_savings.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The overlap of two rectangles; an empty one (zero size at the first's corner) when they do not overlap.
Rect overlap(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.minX(), b.minX()), x1 = std::min(a.maxX(), b.maxX());
    const float y0 = std::max(a.minY(), b.minY()), y1 = std::min(a.maxY(), b.maxY());
    if (!(x1 > x0 && y1 > y0)) return {a.origin, {}};
    return {{x0, y0}, {x1 - x0, y1 - y0}};
}

}  // namespace

ClearTexels clearTexels(BlendFunc blend) {
    // The destination is kept where its factor is one for a clear texel ...
    bool blankOnly = false;
    // Alpha 0 makes one minus alpha equal to one, but one minus colour needs the colour to be 0
    // too: a texel of red 255 and alpha 0 would wipe out the destination's red.
    switch (blend.dst) {
        case BlendFactor::One:
        case BlendFactor::OneMinusSrcAlpha: break;
        case BlendFactor::OneMinusSrcColor: blankOnly = true; break;
        default: return ClearTexels::None;
    }
    // ... and the source adds nothing there: weighted by its alpha (or by zero), or zero itself.
    if (blend.src != BlendFactor::Zero && blend.src != BlendFactor::SrcAlpha) blankOnly = true;
    // Source One with OneMinusSrcAlpha gives Blank, since colour left in a texel of alpha 0 would
    // still be added; SrcAlpha with the same destination gives Transparent.
    return blankOnly ? ClearTexels::Blank : ClearTexels::Transparent;
}

TexelRect drawnTexels(const PictureCoverage& coverage, BlendFunc blend) {
    const TexelRect whole{0, 0, coverage.width, coverage.height};
    TexelRect shown;
    switch (clearTexels(blend)) {
        case ClearTexels::Transparent: shown = coverage.visible; break;
        case ClearTexels::Blank: shown = coverage.inked; break;
        case ClearTexels::None: return whole;
    }
    // This must come before the margin is added, which would turn an empty rectangle into one with
    // texels to draw.
    if (shown.empty()) return {};
    return {std::max(0, shown.x0 - kTrimMargin), std::max(0, shown.y0 - kTrimMargin),
            std::min(coverage.width, shown.x1 + kTrimMargin), std::min(coverage.height, shown.y1 + kTrimMargin)};
}

int drawnParts(const PictureCoverage& coverage, BlendFunc blend, TexelRect parts[kMaxParts]) {
    // The shown parts are copied as they are, with no margin added here, and their count must not
    // exceed kMaxParts, the room the caller gives.
    if (coverage.shown.count > 0 && clearTexels(blend) == ClearTexels::Transparent) {
        std::copy(coverage.shown.rects.begin(), coverage.shown.rects.begin() + coverage.shown.count, parts);
        return coverage.shown.count;
    }
    parts[0] = drawnTexels(coverage, blend);
    return parts[0].empty() ? 0 : 1;
}

// Needs a width and height above zero, as it divides by both. Texels {10, 5, 30, 25} of a 100 x 50
// picture at size 200 x 100 land at (20, 50), 40 x 40; flipX moves them to x 140.
Rect texelsInNode(const TexelRect& texels, int width, int height, Size size, bool flipX, bool flipY) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Columns run right from x 0; rows run down from the top (y = size.height) unless flipped.
    const float left = static_cast<float>(flipX ? width - texels.x1 : texels.x0) / w;
    const float right = static_cast<float>(flipX ? width - texels.x0 : texels.x1) / w;
    const float bottom = static_cast<float>(flipY ? texels.y0 : height - texels.y1) / h;
    const float top = static_cast<float>(flipY ? texels.y1 : height - texels.y0) / h;
    return {{left * size.width, bottom * size.height},
            {(right - left) * size.width, (top - bottom) * size.height}};
}

Rect coverPixels(const TexelRect& inner, int width, int height, const Affine& toPixels, Size size, bool flipX,
                 bool flipY, const Rect& clip) {
    // A turn or shear of a ten-thousandth moves a corner of the largest picture by far less than the pixel
    // given up at each side.
    if (std::fabs(toPixels.b) > 1e-4f * std::fabs(toPixels.a) || std::fabs(toPixels.c) > 1e-4f * std::fabs(toPixels.d))
        return {};
    if (inner.empty() || width <= 0 || height <= 0) return {};
    const Rect box = toPixels.apply(texelsInNode(inner, width, height, size, flipX, flipY));
    // A box from 10.3 to 20.7 keeps 12 to 19: the ceiling and floor drop partly covered pixels,
    // and one more goes at each side.
    const float x0 = std::ceil(box.minX()) + 1.0f, x1 = std::floor(box.maxX()) - 1.0f;
    const float y0 = std::ceil(box.minY()) + 1.0f, y1 = std::floor(box.maxY()) - 1.0f;
    if (!(x1 > x0 && y1 > y0)) return {};
    const Rect covered = overlap(Rect{{x0, y0}, {x1 - x0, y1 - y0}}, clip);
    return covered.size.width > 0.0f ? covered : Rect{};
}

Rect opaquePixels(const PictureCoverage& coverage, const Affine& toPixels, Size size, bool flipX, bool flipY,
                  const Rect& clip) {
    const TexelRect& o = coverage.opaque;
    const TexelRect inner{o.x0 + kCoverMargin, o.y0 + kCoverMargin, o.x1 - kCoverMargin, o.y1 - kCoverMargin};
    return coverPixels(inner, coverage.width, coverage.height, toPixels, size, flipX, flipY, clip);
}

void opaqueCovers(const PictureCoverage& coverage, const Affine& toPixels, Size size, bool flipX, bool flipY,
                  const Rect& clip, Rect (&covers)[kMaxDrawCovers]) {
    static_assert(kMaxDrawCovers >= 1 + kMaxParts, "a draw states its opaque rectangle and every opaque part");
    covers[0] = opaquePixels(coverage, toPixels, size, flipX, flipY, clip);
    for (int k = 0; k < kMaxParts; ++k)
        covers[k + 1] = k < coverage.opaqueParts.count
                            ? coverPixels(coverage.opaqueParts.rects[static_cast<std::size_t>(k)], coverage.width,
                                          coverage.height, toPixels, size, flipX, flipY, clip)
                            : Rect{};
}

Rect touchedPixels(const Rect& box, const Rect& clip) {
    // Rounding goes the other way from coverPixels: 10.5 to 20.5 becomes 9.5 to 21.5 before the
    // clip, so that no pixel the quad may change is missed.
    return overlap(Rect{{box.minX() - 1.0f, box.minY() - 1.0f}, {box.size.width + 2.0f, box.size.height + 2.0f}}, clip);
}

}  // namespace engine
