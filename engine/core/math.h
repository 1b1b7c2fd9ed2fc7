#pragma once
// Geometry and colour value types of the engine. Units are design points unless stated.

#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::hypot(x, y); }
};

struct Size {
    float width = 0.0f;
    float height = 0.0f;
    constexpr bool operator==(const Size&) const = default;
};

// Axis-aligned rectangle; origin is the bottom-left corner.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr float minX() const { return origin.x; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float midX() const { return origin.x + size.width * 0.5f; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr float midY() const { return origin.y + size.height * 0.5f; }
    // Edges count as inside, so a point on the border hits.
    constexpr bool contains(Vec2 p) const { return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY(); }
    // Touching edges count as intersecting.
    constexpr bool intersects(const Rect& o) const {
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
    constexpr bool operator==(const Rect&) const = default;
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Axis-aligned bounding box of the transformed rectangle.
    Rect apply(const Rect& r) const;
    // The transform that applies `this` first and then `outer`.
    constexpr Affine then(const Affine& outer) const {
        return {outer.a * a + outer.c * b,  outer.b * a + outer.d * b,  outer.a * c + outer.c * d,
                outer.b * c + outer.d * d,  outer.a * tx + outer.c * ty + outer.tx,
                outer.b * tx + outer.d * ty + outer.ty};
    }
    Affine inverted() const;
    static constexpr Affine identity() { return {}; }
};

inline Rect Affine::apply(const Rect& r) const {
    const Vec2 p[4] = {apply(Vec2{r.minX(), r.minY()}), apply(Vec2{r.maxX(), r.minY()}),
                       apply(Vec2{r.minX(), r.maxY()}), apply(Vec2{r.maxX(), r.maxY()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::fmin(x0, q.x);
        x1 = std::fmax(x1, q.x);
        y0 = std::fmin(y0, q.y);
        y1 = std::fmax(y1, q.y);
    }
    return {{x0, y0}, {x1 - x0, y1 - y0}};
}

inline Affine Affine::inverted() const {
    const float det = a * d - b * c;
    if (det == 0.0f) return identity();
    const float k = 1.0f / det;
    return {k * d, -k * b, -k * c, k * a, k * (c * ty - d * tx), k * (b * tx - a * ty)};
}

struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
};

struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
};

enum class BlendFactor {
    Zero,
    One,
    SrcColor,
    OneMinusSrcColor,
    SrcAlpha,
    OneMinusSrcAlpha,
    DstAlpha,
    OneMinusDstAlpha,
    DstColor,
    OneMinusDstColor,
};

// Maps an OpenGL blend constant (as particle files store them: 0, 1, 0x300..0x307) to a factor.
// Unknown values give `fallback`.
BlendFactor blendFactorFromGL(int value, BlendFactor fallback);

struct BlendFunc {
    BlendFactor src = BlendFactor::SrcAlpha;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;
    constexpr bool operator==(const BlendFunc&) const = default;

    // Straight-alpha "normal" drawing, the default of every node (images are not premultiplied).
    static constexpr BlendFunc normal() { return {BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha}; }
    static constexpr BlendFunc additive() { return {BlendFactor::SrcAlpha, BlendFactor::One}; }
    // Inverts what lies below (used by X-ray lenses).
    static constexpr BlendFunc invert() { return {BlendFactor::OneMinusDstColor, BlendFactor::Zero}; }
};

inline BlendFactor blendFactorFromGL(int value, BlendFactor fallback) {
    switch (value) {
        case 0: return BlendFactor::Zero;
        case 1: return BlendFactor::One;
        case 0x300: return BlendFactor::SrcColor;
        case 0x301: return BlendFactor::OneMinusSrcColor;
        case 0x302: return BlendFactor::SrcAlpha;
        case 0x303: return BlendFactor::OneMinusSrcAlpha;
        case 0x304: return BlendFactor::DstAlpha;
        case 0x305: return BlendFactor::OneMinusDstAlpha;
        case 0x306: return BlendFactor::DstColor;
        case 0x307: return BlendFactor::OneMinusDstColor;
        default: return fallback;
    }
}

}  // namespace engine
