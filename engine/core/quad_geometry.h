#pragma once
// The quads that the drawing backends build for images and particles, worked out once for all of them.
// Corners run bottom left, bottom right, top right, top left in node space, mapped through the node's
// transform to the backend's pixels; texture coordinates are those same corners' (u right, v down).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/core/math.h"
#include "engine/core/particle_system.h"
#include "engine/core/picture_coverage.h"

namespace engine {

struct Quad {
    Vec2 corner[4];
    Vec2 uv[4];
};

// A part of a picture in texture coordinates (u right, v down): [u0, u1] x [v0, v1].
struct UvRect {
    float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
};

// The texture coordinates of `texels` of a `width` x `height` picture.
inline UvRect uvOf(const TexelRect& texels, int width, int height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    return {static_cast<float>(texels.x0) / w, static_cast<float>(texels.y0) / h, static_cast<float>(texels.x1) / w,
            static_cast<float>(texels.y1) / h};
}

// An image of `size` (node units) through `toPixels`, or only its `part`, in the place that part has in the
// whole image. Node space has y up and the image's top row at y = size.height, while texture rows run down
// from v = 0; a flip mirrors the part's place and swaps its texture coordinates.
inline Quad imageQuad(const Affine& toPixels, Size size, bool flipX, bool flipY, const UvRect& part = {}) {
    const float w = size.width, h = size.height;
    const float x0 = (flipX ? 1.0f - part.u1 : part.u0) * w, x1 = (flipX ? 1.0f - part.u0 : part.u1) * w;
    const float y0 = (flipY ? part.v0 : 1.0f - part.v1) * h, y1 = (flipY ? part.v1 : 1.0f - part.v0) * h;
    float u0 = part.u0, u1 = part.u1, v0 = part.v0, v1 = part.v1;
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    const Affine& m = toPixels;
    return {{m.apply(Vec2{x0, y0}), m.apply(Vec2{x1, y0}), m.apply(Vec2{x1, y1}), m.apply(Vec2{x0, y1})},
            {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}}};
}

// Whether a quad lies upright on the output: its first edge along x, its last along y.
inline bool isUpright(const Quad& q) {
    return q.corner[1].y == q.corner[0].y && q.corner[3].x == q.corner[0].x && q.corner[1].x != q.corner[0].x &&
           q.corner[3].y != q.corner[0].y;
}

// The part `box` (output pixels, within the quad) of an upright quad, with the texture coordinates the quad
// gives there.
inline Quad quadPart(const Quad& q, const Rect& box) {
    const Vec2 p0 = q.corner[0];
    const float sx = 1.0f / (q.corner[1].x - p0.x), sy = 1.0f / (q.corner[3].y - p0.y);
    const Vec2 du = q.uv[1] - q.uv[0], dv = q.uv[3] - q.uv[0];
    const auto uvAt = [&](Vec2 p) { return q.uv[0] + du * ((p.x - p0.x) * sx) + dv * ((p.y - p0.y) * sy); };
    Quad part;
    part.corner[0] = {box.minX(), box.minY()};
    part.corner[1] = {box.maxX(), box.minY()};
    part.corner[2] = {box.maxX(), box.maxY()};
    part.corner[3] = {box.minX(), box.maxY()};
    for (int k = 0; k < 4; ++k) part.uv[k] = uvAt(part.corner[k]);
    return part;
}

// Texture coordinates of a particle's square: the whole texture, upright.
inline constexpr Vec2 kParticleUv[4] = {{0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}};

// True when no particle of `system` can cover a pixel of a `width` x `height` output through `toPixels`.
inline bool particlesMissOutput(const ParticleSystem& system, const Affine& toPixels, int width, int height) {
    const Rect output{{0.0f, 0.0f}, {static_cast<float>(width), static_cast<float>(height)}};
    return !toPixels.apply(system.reachBox()).intersects(output);
}

// A particle without size or without opacity draws nothing.
inline bool particleHidden(const Particle& p) { return p.size <= 0.0f || p.color.a <= 0.0f; }

// A particle's square through `toPixels`: `size` a side, centred on its position, spun clockwise by its
// rotation in degrees.
inline void particleCorners(const Particle& p, const Affine& toPixels, Vec2 corner[4]) {
    const float r = p.rotation * std::numbers::pi_v<float> / 180.0f;
    const float half = p.size * 0.5f;
    // The half-size axes of the square, in node space.
    const Vec2 ax{std::cos(r) * half, -std::sin(r) * half};
    const Vec2 ay{std::sin(r) * half, std::cos(r) * half};
    corner[0] = toPixels.apply(p.pos - ax - ay);
    corner[1] = toPixels.apply(p.pos + ax - ay);
    corner[2] = toPixels.apply(p.pos + ax + ay);
    corner[3] = toPixels.apply(p.pos - ax + ay);
}

// A colour channel of 0..1 (clamped) as a byte, rounded to nearest.
inline std::uint8_t unitToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

inline Color4B toColor4B(const Color4F& c) {
    return {unitToByte(c.r), unitToByte(c.g), unitToByte(c.b), unitToByte(c.a)};
}

}  // namespace engine
