// What the renderers may leave out of a draw: the coverage measured from a picture's texels, which texels
// each blend leaves clear, the part of a picture drawn, its place in the quad, and the pixels an opaque
// picture surely paints.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/draw_savings.h"
#include "engine/core/picture_coverage.h"
#include "engine/core/quad_geometry.h"

namespace {

using engine::Affine;
using engine::BlendFactor;
using engine::BlendFunc;
using engine::ClearTexels;
using engine::PictureCoverage;
using engine::Rect;
using engine::TexelRect;

// RGBA texels, rows `pitch` bytes apart (the padding filled with bytes that must be ignored).
struct Picture {
    int width, height, pitch;
    std::vector<std::uint8_t> bytes;
    Picture(int w, int h, int padding = 0)
        : width(w), height(h), pitch(w * 4 + padding), bytes(static_cast<std::size_t>(pitch) * h, 0) {
        for (int y = 0; y < h; ++y)
            for (int p = 0; p < padding; ++p) bytes[static_cast<std::size_t>(y * pitch + w * 4 + p)] = 0xee;
    }
    Picture& fill(TexelRect r, std::uint8_t red, std::uint8_t alpha) {
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x) {
                std::uint8_t* t = &bytes[static_cast<std::size_t>(y * pitch + x * 4)];
                t[0] = red;
                t[1] = t[2] = 0;
                t[3] = alpha;
            }
        return *this;
    }
    PictureCoverage measure() const { return engine::measureCoverage(bytes.data(), width, height, pitch); }
};

TEST(PictureCoverage, FindsTheVisibleAndInkedBoundsAndAnOpaqueRectangleOfWholeBlocks) {
    struct Case {
        const char* name;
        Picture picture;
        TexelRect visible, inked, opaque;
    };
    const Case cases[] = {
        {"clear", Picture(40, 30), {}, {}, {}},
        {"colour under zero alpha is inked, not visible", Picture(40, 30).fill({7, 5, 9, 6}, 200, 0), {}, {7, 5, 9, 6}, {}},
        {"one faint texel", Picture(40, 30).fill({5, 3, 6, 4}, 0, 10), {5, 3, 6, 4}, {5, 3, 6, 4}, {}},
        {"a block-aligned opaque square", Picture(64, 64).fill({16, 8, 48, 40}, 90, 255), {16, 8, 48, 40},
         {16, 8, 48, 40}, {16, 8, 48, 40}},
        {"an opaque square off the blocks keeps the whole blocks inside it",
         Picture(64, 64).fill({13, 5, 45, 43}, 90, 255), {13, 5, 45, 43}, {13, 5, 45, 43}, {16, 8, 40, 40}},
        {"partial blocks at the picture's edge count", Picture(21, 13).fill({0, 0, 21, 13}, 1, 255), {0, 0, 21, 13},
         {0, 0, 21, 13}, {0, 0, 21, 13}},
        {"the larger of two opaque areas",
         Picture(64, 64).fill({0, 0, 16, 16}, 1, 255).fill({24, 8, 64, 48}, 1, 255), {0, 0, 64, 48}, {0, 0, 64, 48},
         {24, 8, 64, 48}},
        {"a texel short of opaque splits the area",
         Picture(64, 64).fill({0, 0, 64, 64}, 1, 255).fill({30, 0, 31, 64}, 1, 254), {0, 0, 64, 64}, {0, 0, 64, 64},
         {32, 0, 64, 64}},
        {"a half-transparent wash is visible, not opaque", Picture(32, 32).fill({0, 0, 32, 32}, 10, 140),
         {0, 0, 32, 32}, {0, 0, 32, 32}, {}},
        {"padding at the ends of rows is not read", Picture(20, 10, 12).fill({3, 2, 4, 3}, 0, 255), {3, 2, 4, 3},
         {3, 2, 4, 3}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureCoverage got = c.picture.measure();
        EXPECT_EQ(got.width, c.picture.width);
        EXPECT_EQ(got.height, c.picture.height);
        EXPECT_EQ(got.visible, c.visible);
        EXPECT_EQ(got.inked, c.inked);
        EXPECT_EQ(got.opaque, c.opaque);
    }
}

TEST(DrawSavings, EachBlendLeavesTheDestinationAloneUnderItsOwnClearTexels) {
    struct Case {
        BlendFunc blend;
        ClearTexels clear;
    };
    const Case cases[] = {
        {BlendFunc::normal(), ClearTexels::Transparent},
        {BlendFunc::additive(), ClearTexels::Transparent},
        {{BlendFactor::Zero, BlendFactor::One}, ClearTexels::Transparent},
        {{BlendFactor::One, BlendFactor::OneMinusSrcAlpha}, ClearTexels::Blank},  // premultiplied
        {{BlendFactor::One, BlendFactor::One}, ClearTexels::Blank},
        {{BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcColor}, ClearTexels::Blank},
        {{BlendFactor::DstColor, BlendFactor::One}, ClearTexels::Blank},
        {BlendFunc::invert(), ClearTexels::None},  // a clear texel turns what lies below black
        {{BlendFactor::DstColor, BlendFactor::Zero}, ClearTexels::None},
        {{BlendFactor::SrcAlpha, BlendFactor::SrcAlpha}, ClearTexels::None},
        {{BlendFactor::One, BlendFactor::OneMinusDstAlpha}, ClearTexels::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.blend.src) << "/" << static_cast<int>(c.blend.dst));
        EXPECT_EQ(engine::clearTexels(c.blend), c.clear);
    }
}

TEST(DrawSavings, DrawsTheShowingTexelsWithAMarginOrTheWholePicture) {
    PictureCoverage c{100, 80, {10, 20, 30, 40}, {1, 2, 99, 79}, {}};
    EXPECT_EQ(engine::drawnTexels(c, BlendFunc::normal()), (TexelRect{8, 18, 32, 42}));
    EXPECT_EQ(engine::drawnTexels(c, {BlendFactor::One, BlendFactor::OneMinusSrcAlpha}), (TexelRect{0, 0, 100, 80}));
    EXPECT_EQ(engine::drawnTexels(c, BlendFunc::invert()), (TexelRect{0, 0, 100, 80}));
    c.inked = {50, 1, 51, 2};
    EXPECT_EQ(engine::drawnTexels(c, {BlendFactor::One, BlendFactor::One}), (TexelRect{48, 0, 53, 4}));
    c.visible = {};
    EXPECT_TRUE(engine::drawnTexels(c, BlendFunc::additive()).empty()) << "a clear picture draws nothing";
    EXPECT_EQ(engine::drawnTexels(PictureCoverage::whole(5, 6), BlendFunc::normal()), (TexelRect{0, 0, 5, 6}));
}

// The texture coordinates the whole picture's quad gives at a node point.
engine::Vec2 uvAt(engine::Vec2 p, engine::Size size, bool flipX, bool flipY) {
    const float u = p.x / size.width, v = 1.0f - p.y / size.height;
    return {flipX ? 1.0f - u : u, flipY ? 1.0f - v : v};
}

TEST(DrawSavings, APartsQuadLiesWhereThePartLiesInTheWholeQuadUnderEveryFlip) {
    const engine::Size size{200, 100};
    const Affine m{0.8f, 0.6f, -1.2f, 1.6f, 30.0f, 40.0f};  // turned, scaled unevenly and sheared
    const TexelRect part{40, 10, 150, 60};
    const Affine toNode = m.inverted();
    for (const bool flipX : {false, true})
        for (const bool flipY : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "flips " << flipX << flipY);
            const engine::Quad q = engine::imageQuad(m, size, flipX, flipY, engine::uvOf(part, 200, 100));
            float minU = 1, maxU = 0, minV = 1, maxV = 0;
            for (int k = 0; k < 4; ++k) {
                const engine::Vec2 expected = uvAt(toNode.apply(q.corner[k]), size, flipX, flipY);
                EXPECT_NEAR(q.uv[k].x, expected.x, 1e-5f) << "corner " << k;
                EXPECT_NEAR(q.uv[k].y, expected.y, 1e-5f) << "corner " << k;
                minU = std::min(minU, q.uv[k].x), maxU = std::max(maxU, q.uv[k].x);
                minV = std::min(minV, q.uv[k].y), maxV = std::max(maxV, q.uv[k].y);
            }
            EXPECT_FLOAT_EQ(minU, 0.2f);
            EXPECT_FLOAT_EQ(maxU, 0.75f);
            EXPECT_FLOAT_EQ(minV, 0.1f);
            EXPECT_FLOAT_EQ(maxV, 0.6f);
            // The corners still run bottom left, bottom right, top right, top left on screen: the same
            // winding as the whole quad's.
            const engine::Quad whole = engine::imageQuad(m, size, flipX, flipY);
            const auto cross = [](const engine::Quad& t) {
                const engine::Vec2 a = t.corner[1] - t.corner[0], b = t.corner[3] - t.corner[0];
                return a.x * b.y - a.y * b.x;
            };
            EXPECT_GT(cross(q) * cross(whole), 0.0f);
        }
}

TEST(DrawSavings, TheWholePartGivesTheWholeQuadExactly) {
    const Affine m{1.5f, 0.0f, 0.0f, -1.5f, 12.25f, 700.5f};
    const engine::Size size{77, 33};
    for (const bool flipX : {false, true})
        for (const bool flipY : {false, true}) {
            const engine::Quad q = engine::imageQuad(m, size, flipX, flipY, engine::uvOf({0, 0, 154, 66}, 154, 66));
            const engine::Vec2 corners[4] = {m.apply(engine::Vec2{0, 0}), m.apply(engine::Vec2{77, 0}),
                                             m.apply(engine::Vec2{77, 33}), m.apply(engine::Vec2{0, 33})};
            for (int k = 0; k < 4; ++k) EXPECT_EQ(q.corner[k], corners[k]);
            EXPECT_EQ(q.uv[0], (engine::Vec2{flipX ? 1.0f : 0.0f, flipY ? 0.0f : 1.0f}));
            EXPECT_EQ(q.uv[2], (engine::Vec2{flipX ? 0.0f : 1.0f, flipY ? 1.0f : 0.0f}));
        }
}

TEST(DrawSavings, AnOpaquePictureSurelyPaintsTheWholePixelsWithinItsOpaqueTexels) {
    // Texels 18..46 x 12..34 of a 64 x 64 picture are opaque once the margin is given up.
    const PictureCoverage c{64, 64, {0, 0, 64, 64}, {0, 0, 64, 64}, {16, 10, 48, 36}};
    const Rect everywhere{{-1000, -1000}, {3000, 3000}};
    const engine::Size size{64, 64};
    struct Case {
        const char* name;
        Affine toPixels;
        bool flipX, flipY;
        Rect clip;
        Rect expected;
    };
    const Case cases[] = {
        // Node y up, pixel y up: node x 18..46, y 64-34..64-12 = 30..52, moved by (100, 200).
        {"upright", {1, 0, 0, 1, 100, 200}, false, false, everywhere, {{119, 231}, {26, 20}}},
        {"mirrored across", {1, 0, 0, 1, 100, 200}, true, false, everywhere, {{119, 231}, {26, 20}}},
        {"upside down", {1, 0, 0, 1, 100, 200}, false, true, everywhere, {{119, 213}, {26, 20}}},
        {"twice the size, between pixels", {2, 0, 0, 2, 10.5f, 20.25f}, false, false, everywhere,
         {{48, 82}, {53, 41}}},
        {"within the clip", {1, 0, 0, 1, 100, 200}, false, false, {{0, 0}, {130, 240}}, {{119, 231}, {11, 9}}},
        {"turned: nothing", {0, 1, -1, 0, 100, 200}, false, false, everywhere, {}},
        // Its corners move off the whole pixels by a hair: a pixel less at the far sides.
        {"a hair turned: still upright", {1, 1e-6f, -1e-6f, 1, 100, 200}, false, false, everywhere,
         {{119, 232}, {25, 19}}},
        {"off the clip: nothing", {1, 0, 0, 1, 100, 200}, false, false, {{0, 0}, {50, 50}}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(engine::opaquePixels(c, k.toPixels, size, k.flipX, k.flipY, k.clip), k.expected);
    }
    EXPECT_EQ(engine::opaquePixels(PictureCoverage::whole(64, 64), {}, size, false, false, everywhere), Rect{})
        << "nothing known opaque";
    EXPECT_TRUE(engine::paintsOpaque(BlendFunc::normal(), {9, 9, 9, 255}));
    EXPECT_FALSE(engine::paintsOpaque(BlendFunc::normal(), {255, 255, 255, 254}));
    EXPECT_FALSE(engine::paintsOpaque(BlendFunc::additive(), {255, 255, 255, 255}));
}

}  // namespace
