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
    // The pitch counts bytes: a 20 texel row with 12 bytes of padding has a pitch of 92. It is
    // declared before the bytes because their initialiser uses it, and members are initialised in
    // the order of declaration.
    int width, height, pitch;
    std::vector<std::uint8_t> bytes;
    Picture(int w, int h, int padding = 0)
        : width(w), height(h), pitch(w * 4 + padding), bytes(static_cast<std::size_t>(pitch) * h, 0) {
        // Were the padding read as texels, its non-zero alpha would stretch the visible bounds, so
        // a wrong row step shows up in the results.
        for (int y = 0; y < h; ++y)
            for (int p = 0; p < padding; ++p) bytes[static_cast<std::size_t>(y * pitch + w * 4 + p)] = 0xee;
    }
    // Overwrites the texels from x0, y0 up to but not including x1, y1; nothing is blended. A
    // later fill therefore wins over an earlier one, which is how the ring below gets its hole.
    // Returns the picture so that fills can be chained. The rectangle must lie inside the picture,
    // as no bounds are checked.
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
        // Half-open texel bounds, with {} for none. Visible means alpha above 0. Inked means any
        // channel above 0, so it also takes in colour stored under zero alpha. Opaque is one
        // rectangle of alpha 255.
        TexelRect visible, inked, opaque;
    };
    // The opaque rectangle is built from 8 x 8 blocks. The square 13..45 by 5..43 holds whole
    // blocks only from 16 to 40 across and 8 to 40 down. In the split case the column at x = 30
    // spoils the blocks 24..32, which leaves 0..24 and 32..64, and the wider one is kept.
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

// Alpha is the fourth byte of a texel. There is no range check, so callers test x and y against
// the picture first.
int alphaAt(const Picture& p, int x, int y) { return p.bytes[static_cast<std::size_t>(y * p.pitch + x * 4 + 3)]; }

// The edges are half-open, so rectangles that merely touch do not overlap: for 0..8 and 8..16 the
// test is 8 < 8, which is false.
bool overlaps(const TexelRect& a, const TexelRect& b) {
    return std::max(a.x0, b.x0) < std::min(a.x1, b.x1) && std::max(a.y0, b.y0) < std::min(a.y1, b.y1);
}

bool holdsTexel(const TexelRect& r, int x, int y) { return x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1; }

TEST(PictureCoverage, HoldsALargeFiguresShownTexelsInAFewDisjointParts) {
    struct Case {
        const char* name;
        Picture picture;
        bool parts;  // whether parts are kept
    };
    // The single texels sit right at multiples of 8 and 64, where the margin around them crosses
    // into a neighbouring block that is itself clear. A search that kept only the blocks with
    // visible texels would lose that margin.
    const Case cases[] = {
        {"two blobs far apart", Picture(256, 256).fill({10, 10, 60, 60}, 5, 200).fill({181, 150, 241, 251}, 5, 30), true},
        {"an L", Picture(256, 256).fill({20, 20, 60, 230}, 5, 255).fill({20, 190, 230, 230}, 5, 255), true},
        {"a ring", Picture(200, 200).fill({0, 0, 200, 200}, 5, 255).fill({41, 43, 157, 155}, 0, 0), true},
        {"texels at the blocks' edges, their margins in the next blocks",
         Picture(256, 256).fill({63, 100, 64, 101}, 1, 9).fill({136, 200, 137, 201}, 1, 9).fill({100, 71, 101, 72}, 1, 9)
             .fill({200, 136, 201, 137}, 1, 9).fill({127, 127, 128, 128}, 1, 9).fill({240, 8, 241, 9}, 1, 9),
         true},
        {"faint texels off the blocks", Picture(300, 130, 8).fill({3, 5, 4, 6}, 1, 1).fill({290, 121, 291, 124}, 1, 1),
         true},
        {"a filled box: parts would not pay", Picture(256, 256).fill({10, 10, 246, 246}, 5, 255), false},
        {"a small picture keeps its bounds", Picture(100, 100).fill({0, 0, 10, 10}, 5, 255).fill({90, 90, 100, 100}, 5, 255),
         false},
        {"a clear picture", Picture(256, 256), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureCoverage got = c.picture.measure();
        // A count of 0 is a valid answer: no parts are kept, and a draw falls back on the bounds.
        ASSERT_EQ(got.shown.count > 0, c.parts);
        if (!c.parts) continue;
        const auto parts = got.shown.view();
        // The visible bounds with their margin, cut to the picture. The parts may only narrow this
        // area, never reach beyond it.
        const TexelRect bounds = engine::drawnTexels(got, BlendFunc::normal());
        long area = 0;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            EXPECT_FALSE(parts[i].empty());
            EXPECT_TRUE(parts[i].x0 >= bounds.x0 && parts[i].y0 >= bounds.y0 && parts[i].x1 <= bounds.x1 &&
                        parts[i].y1 <= bounds.y1) << "part " << i << " within the bounds";
            area += static_cast<long>(parts[i].width()) * parts[i].height();
            // A texel held by two parts would be drawn twice, and a translucent one would then
            // come out too strong.
            for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(overlaps(parts[i], parts[j])) << i << " and " << j;
        }
        // The parts are disjoint, so the sum is the true area they cover. Above this share of the
        // bounds they are not worth their extra quads, as with the filled box.
        EXPECT_LE(static_cast<float>(area), engine::kMaxPartsShare * static_cast<float>(bounds.width() * bounds.height()));
        // Every texel within the margin of a visible one is in a part: linear filtering samples it.
        const int w = c.picture.width, h = c.picture.height, m = engine::kTrimMargin;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                bool near = false;
                for (int dy = -m; dy <= m && !near; ++dy)
                    for (int dx = -m; dx <= m && !near; ++dx) {
                        const int sx = x + dx, sy = y + dy;
                        // The range test comes first because alphaAt() does not check, and near
                        // the picture's edge the margin reaches outside it.
                        near = sx >= 0 && sy >= 0 && sx < w && sy < h && alphaAt(c.picture, sx, sy) != 0;
                    }
                if (!near) continue;
                int in = 0;
                for (const TexelRect& r : parts) in += holdsTexel(r, x, y);
                // Exactly one: 0 would cut off a texel that filtering blends into the picture's
                // edge, and 2 would draw it twice.
                ASSERT_EQ(in, 1) << "texel " << x << "," << y;
            }
    }
}

TEST(PictureCoverage, OpaquePartsAreOpaqueUnderEverySampleOverThem) {
    struct Case {
        const char* name;
        Picture picture;
        long least;  // the least texels the parts hold together
    };
    // The figure's body has 160 * 190 = 30400 texels and its arm 800, so 24000 leaves room for
    // margins and blocks. In the second case one rectangle that avoids the texel at 128, 128 holds
    // at most 128 * 256 = 32768, so reaching 50000 takes several parts. In the last, alpha 254 is
    // not opaque, so there are none.
    const Case cases[] = {
        {"a figure: an opaque body, an arm, a translucent cap",
         Picture(256, 256).fill({40, 30, 200, 220}, 5, 255).fill({20, 100, 40, 140}, 5, 255).fill({60, 10, 180, 30}, 5, 100),
         24000},
        {"opaque but for one texel", Picture(256, 256).fill({0, 0, 256, 256}, 5, 255).fill({128, 128, 129, 129}, 5, 254),
         50000},
        {"a translucent wash", Picture(256, 256).fill({0, 0, 256, 256}, 5, 254), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureCoverage got = c.picture.measure();
        const auto parts = got.opaqueParts.view();
        long area = 0;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const TexelRect& r = parts[i];
            const long a = static_cast<long>(r.width()) * r.height();
            EXPECT_GE(a, engine::kMinOpaquePartTexels);
            // Each part is compared with the one before it; equal sizes may follow each other.
            if (i > 0) {
                EXPECT_LE(a, static_cast<long>(parts[i - 1].width()) * parts[i - 1].height()) << "largest first";
            }
            area += a;
            for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(overlaps(r, parts[j])) << i << " and " << j;
            // Every texel a sample over the part may read is opaque, so its pixels are painted opaque.
            const int m = engine::kCoverMargin;
            for (int y = r.y0 - m; y < r.y1 + m; ++y)
                for (int x = r.x0 - m; x < r.x1 + m; ++x) {
                    // Because a part keeps its margin away from the picture's edge as well, this
                    // must hold for the widened rectangle. ASSERT also stops the loop before
                    // alphaAt() would read out of range.
                    ASSERT_TRUE(x >= 0 && y >= 0 && x < c.picture.width && y < c.picture.height) << x << "," << y;
                    ASSERT_EQ(alphaAt(c.picture, x, y), 255) << "part " << i << " reads " << x << "," << y;
                }
        }
        EXPECT_GE(area, c.least);
        // A least of 0 would pass with any area, so this case asks outright for no parts.
        if (c.least == 0) {
            EXPECT_TRUE(parts.empty());
        }
    }
}

TEST(DrawSavings, EachBlendLeavesTheDestinationAloneUnderItsOwnClearTexels) {
    struct Case {
        BlendFunc blend;
        ClearTexels clear;
    };
    // A blend leaves the destination alone when the source adds nothing and the destination's
    // factor is 1. With a source factor of SrcAlpha, alpha 0 can be enough. With One the colour is
    // added whatever the alpha, so the texel must be blank in every channel. A destination factor
    // of Zero, or of SrcAlpha at alpha 0, wipes what is there, so no texel may be skipped.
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
    // The fields after the size are the visible, inked and opaque bounds. Visible and inked differ
    // on purpose, so that each result below shows which of them the blend used.
    PictureCoverage c{100, 80, {10, 20, 30, 40}, {1, 2, 99, 79}, {}};
    // The margin is 2 texels on each side: 10 - 2 = 8 and 30 + 2 = 32.
    EXPECT_EQ(engine::drawnTexels(c, BlendFunc::normal()), (TexelRect{8, 18, 32, 42}));
    // This blend goes by the inked bounds 1..99 by 2..79. Widened by 2 they would run from -1 to
    // 101 across, so they are cut to the picture.
    EXPECT_EQ(engine::drawnTexels(c, {BlendFactor::One, BlendFactor::OneMinusSrcAlpha}), (TexelRect{0, 0, 100, 80}));
    EXPECT_EQ(engine::drawnTexels(c, BlendFunc::invert()), (TexelRect{0, 0, 100, 80}));
    c.inked = {50, 1, 51, 2};
    EXPECT_EQ(engine::drawnTexels(c, {BlendFactor::One, BlendFactor::One}), (TexelRect{48, 0, 53, 4}));
    // Empty bounds must stay empty; the margin may not grow them into a small rectangle.
    c.visible = {};
    EXPECT_TRUE(engine::drawnTexels(c, BlendFunc::additive()).empty()) << "a clear picture draws nothing";
    EXPECT_EQ(engine::drawnTexels(PictureCoverage::whole(5, 6), BlendFunc::normal()), (TexelRect{0, 0, 5, 6}));
}

TEST(DrawSavings, DrawsAFiguresPartsWhereItsClearTexelsLeaveTheDestinationAlone) {
    PictureCoverage c{256, 256, {10, 10, 200, 200}, {0, 0, 256, 256}, {}};
    // Filled in by hand, since drawnParts() takes its parts from the coverage and needs no texels.
    c.shown.rects[0] = {8, 8, 64, 100};
    c.shown.rects[1] = {150, 120, 202, 202};
    c.shown.count = 2;
    // The caller supplies the space. The function returns how many entries it wrote, and only
    // those are read below.
    TexelRect parts[engine::kMaxParts];
    ASSERT_EQ(engine::drawnParts(c, BlendFunc::normal(), parts), 2);
    EXPECT_EQ(parts[0], c.shown.rects[0]);
    EXPECT_EQ(parts[1], c.shown.rects[1]);
    EXPECT_EQ(engine::drawnParts(c, BlendFunc::additive(), parts), 2);
    // The parts were measured from visible texels, so they cannot serve a blend that also shows
    // colour under zero alpha. It gets one rectangle instead.
    ASSERT_EQ(engine::drawnParts(c, {BlendFactor::One, BlendFactor::OneMinusSrcAlpha}, parts), 1)
        << "colour under zero alpha shows: the inked bounds";
    EXPECT_EQ(parts[0], (TexelRect{0, 0, 256, 256}));
    ASSERT_EQ(engine::drawnParts(c, BlendFunc::invert(), parts), 1);
    EXPECT_EQ(parts[0], (TexelRect{0, 0, 256, 256}));
    // Without parts the visible bounds are used with their margin: 10 - 2 = 8 and 200 + 2 = 202.
    c.shown = {};
    ASSERT_EQ(engine::drawnParts(c, BlendFunc::normal(), parts), 1);
    EXPECT_EQ(parts[0], (TexelRect{8, 8, 202, 202}));
    EXPECT_EQ(engine::drawnParts(PictureCoverage{64, 64}, BlendFunc::normal(), parts), 0) << "a clear picture";
}

TEST(DrawSavings, ADrawStatesTheOpaquePixelsOfItsOpaqueRectangleAndOfEachOpaquePart) {
    PictureCoverage c{64, 64, {0, 0, 64, 64}, {0, 0, 64, 64}, {16, 10, 48, 36}};
    c.opaqueParts.rects[0] = {2, 40, 62, 62};
    c.opaqueParts.count = 1;
    const Rect everywhere{{-1000, -1000}, {3000, 3000}};
    const Affine m{1, 0, 0, 1, 100, 200};
    Rect covers[engine::kMaxDrawCovers];
    engine::opaqueCovers(c, m, {64, 64}, false, false, everywhere, covers);
    // Slot 0 belongs to the single opaque rectangle and the slots after it to the opaque parts, in
    // order.
    EXPECT_EQ(covers[0], engine::opaquePixels(c, m, {64, 64}, false, false, everywhere));
    // Node x 2..62, y 64-62..64-40 = 2..24, moved by (100, 200), a pixel in at each side; no margin given
    // up, the part has it already.
    EXPECT_EQ(covers[1], (Rect{{103, 203}, {58, 20}}));
    // Slots that are not needed are written as empty rectangles, so a caller can read the whole
    // array without a count.
    for (int k = 2; k < engine::kMaxDrawCovers; ++k) EXPECT_EQ(covers[k], Rect{}) << k;
    // A quarter turn yields no covers. The array still holds the results of the call before, so
    // this also shows that every slot is overwritten.
    engine::opaqueCovers(c, {0, 1, -1, 0, 100, 200}, {64, 64}, false, false, everywhere, covers);
    for (int k = 0; k < engine::kMaxDrawCovers; ++k) EXPECT_EQ(covers[k], Rect{}) << "turned: " << k;
}

// The texture coordinates the whole picture's quad gives at a node point.
engine::Vec2 uvAt(engine::Vec2 p, engine::Size size, bool flipX, bool flipY) {
    // Node y runs up while v runs down from the picture's top row, so the node point 0, 0 has u =
    // 0 and v = 1 without flips. A flip mirrors the coordinate within 0..1.
    const float u = p.x / size.width, v = 1.0f - p.y / size.height;
    return {flipX ? 1.0f - u : u, flipY ? 1.0f - v : v};
}

TEST(DrawSavings, APartsQuadLiesWhereThePartLiesInTheWholeQuadUnderEveryFlip) {
    const engine::Size size{200, 100};
    const Affine m{0.8f, 0.6f, -1.2f, 1.6f, 30.0f, 40.0f};  // turned, scaled unevenly and sheared
    const TexelRect part{40, 10, 150, 60};
    // Takes a corner of the quad back to node space, where uvAt() can tell which texture point
    // belongs there. The inverse exists, as the determinant is 0.8 * 1.6 + 0.6 * 1.2 = 2.
    const Affine toNode = m.inverted();
    for (const bool flipX : {false, true})
        for (const bool flipY : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "flips " << flipX << flipY);
            const engine::Quad q = engine::imageQuad(m, size, flipX, flipY, engine::uvOf(part, 200, 100));
            // Each minimum starts at the top of the 0..1 range and each maximum at the bottom, so
            // the first corner replaces them.
            float minU = 1, maxU = 0, minV = 1, maxV = 0;
            for (int k = 0; k < 4; ++k) {
                const engine::Vec2 expected = uvAt(toNode.apply(q.corner[k]), size, flipX, flipY);
                EXPECT_NEAR(q.uv[k].x, expected.x, 1e-5f) << "corner " << k;
                EXPECT_NEAR(q.uv[k].y, expected.y, 1e-5f) << "corner " << k;
                minU = std::min(minU, q.uv[k].x), maxU = std::max(maxU, q.uv[k].x);
                minV = std::min(minV, q.uv[k].y), maxV = std::max(maxV, q.uv[k].y);
            }
            // The part's edges over the picture's size: 40 / 200, 150 / 200, 10 / 100 and 60 /
            // 100. A flip moves the quad and swaps which corner has which value, but the range
            // stays the same.
            EXPECT_FLOAT_EQ(minU, 0.2f);
            EXPECT_FLOAT_EQ(maxU, 0.75f);
            EXPECT_FLOAT_EQ(minV, 0.1f);
            EXPECT_FLOAT_EQ(maxV, 0.6f);
            // The corners still run bottom left, bottom right, top right, top left on screen: the same
            // winding as the whole quad's.
            const engine::Quad whole = engine::imageQuad(m, size, flipX, flipY);
            // The sign of this cross product gives the direction in which the corners run. Two
            // quads turn the same way when the product of their signs is positive.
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
            // The picture has 154 x 66 texels and is drawn at 77 x 33, so this also shows that
            // texture coordinates come from the texel size and corners from the drawn size.
            const engine::Quad q = engine::imageQuad(m, size, flipX, flipY, engine::uvOf({0, 0, 154, 66}, 154, 66));
            const engine::Vec2 corners[4] = {m.apply(engine::Vec2{0, 0}), m.apply(engine::Vec2{77, 0}),
                                             m.apply(engine::Vec2{77, 33}), m.apply(engine::Vec2{0, 33})};
            // Compared exactly: a part that spans the whole picture must not shift a corner even
            // by a rounding error.
            for (int k = 0; k < 4; ++k) EXPECT_EQ(q.corner[k], corners[k]);
            // Corners 0 and 2 lie opposite each other, so together they hold both ends of u and of
            // v under each flip.
            EXPECT_EQ(q.uv[0], (engine::Vec2{flipX ? 1.0f : 0.0f, flipY ? 0.0f : 1.0f}));
            EXPECT_EQ(q.uv[2], (engine::Vec2{flipX ? 0.0f : 1.0f, flipY ? 1.0f : 0.0f}));
        }
}

TEST(DrawSavings, AnOpaquePictureSurelyPaintsTheWholePixelsWithinItsOpaqueTexels) {
    // Texels 18..46 x 12..34 of a 64 x 64 picture are opaque once the margin is given up.
    const PictureCoverage c{64, 64, {0, 0, 64, 64}, {0, 0, 64, 64}, {16, 10, 48, 36}};
    // Large enough not to cut any of the results; the cases about clipping bring their own
    // rectangle.
    const Rect everywhere{{-1000, -1000}, {3000, 3000}};
    const engine::Size size{64, 64};
    struct Case {
        const char* name;
        Affine toPixels;
        bool flipX, flipY;
        Rect clip;
        Rect expected;
    };
    // Edges are rounded inward to whole pixels and then moved one pixel further in. At twice the
    // size x runs from 10.5 + 36 = 46.5 to 10.5 + 92 = 102.5, giving 47..102 and then 48..101, a
    // width of 53. The clip is applied without that extra pixel: 119..145 cut at 130 leaves 11.
    // Flipping across changes nothing here because 18..46 is centred in 64.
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
    // A picture described by whole() counts as drawn everywhere but claims no opaque texels, so it
    // never hides what lies below.
    EXPECT_EQ(engine::opaquePixels(PictureCoverage::whole(64, 64), {}, size, false, false, everywhere), Rect{})
        << "nothing known opaque";
    // The colour's alpha must be exactly 255, as 254 already lets some of the destination through.
    // Additive blending keeps the destination at any alpha, so it never paints opaque.
    EXPECT_TRUE(engine::paintsOpaque(BlendFunc::normal(), {9, 9, 9, 255}));
    EXPECT_FALSE(engine::paintsOpaque(BlendFunc::normal(), {255, 255, 255, 254}));
    EXPECT_FALSE(engine::paintsOpaque(BlendFunc::additive(), {255, 255, 255, 255}));
}

}  // namespace
