// Which draws of a frame later opaque draws hide whole.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/occlusion.h"

namespace {

using engine::DrawExtent;
using engine::Rect;

Rect box(float x, float y, float w, float h) { return {{x, y}, {w, h}}; }

// Leaves out the optional third argument of findHidden, so no cuts are asked for, and returns one
// flag for each draw, in drawing order.
std::vector<char> hiddenOf(const std::vector<DrawExtent>& draws) {
    std::vector<char> hidden;
    engine::findHidden(draws, hidden);
    return hidden;
}

TEST(Occlusion, LeavesOutWhatALaterOpaqueDrawCoversWhole) {
    const Rect screen = box(0, 0, 768, 1024);
    struct Case {
        const char* name;
        std::vector<DrawExtent> draws;
        std::vector<char> hidden;
    };
    // In each pair the first rectangle is what the draw may touch and the second what it covers
    // opaquely; {} covers nothing and so hides nothing. In the pixel case the draw spans x 100 to
    // 150 while the cover ends at 149, so one column still shows.
    const Case cases[] = {
        {"under a later backdrop", {{box(100, 100, 50, 50), {}}, {screen, screen}}, {1, 0}},
        {"an earlier backdrop hides nothing after it", {{screen, screen}, {box(100, 100, 50, 50), {}}}, {0, 0}},
        {"sticking out by a pixel", {{box(100, 100, 50, 50), {}}, {box(0, 0, 768, 1024), box(0, 0, 149, 1024)}}, {0, 0}},
        {"the draws between do not matter",
         {{box(10, 10, 20, 20), {}}, {box(0, 0, 400, 400), {}}, {box(0, 0, 100, 100), box(0, 0, 100, 100)}},
         {1, 0, 0}},
        {"a cover under a larger one still counts through it",
         {{box(300, 300, 10, 10), {}}, {box(250, 250, 100, 100), box(250, 250, 100, 100)}, {screen, screen}},
         {1, 1, 0}},
        {"a draw that changes no pixel", {{box(5, 5, 0, 10), {}}}, {1}},
        {"a translucent draw over it hides nothing", {{box(100, 100, 50, 50), {}}, {screen, {}}}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hiddenOf(c.draws), c.hidden);
    }
}

TEST(Occlusion, ADrawMostlyUnderALaterCoverIsCutAroundIt) {
    const Rect cover = box(100, 100, 600, 800);
    // The cover spans x 100 to 700 and y 100 to 900. It takes 480000 of the ground's 786432 pixels
    // and 50 x 50 of the second draw's 100 x 100, but just 5 x 5 of the third's, too small a share
    // for a cut.
    std::vector<DrawExtent> draws{{box(0, 0, 768, 1024), box(0, 0, 768, 1024)},  // a ground mostly under it
                                  {box(650, 850, 100, 100), {}},                   // a quarter under it: cut
                                  {box(695, 895, 100, 100), {}},                   // less: drawn whole
                                  {cover, cover}};
    std::vector<char> hidden;
    std::vector<engine::Cuts> cuts;
    engine::findHidden(draws, hidden, &cuts);
    EXPECT_EQ(hidden, (std::vector<char>{0, 0, 0, 0}));
    ASSERT_EQ(cuts[0].count, 1);
    EXPECT_EQ(cuts[0].rect[0], cover);
    ASSERT_EQ(cuts[1].count, 1);
    // A cut is the cover clipped to the draw: x 650 to 700 and y 850 to 900.
    EXPECT_EQ(cuts[1].rect[0], box(650, 850, 50, 50));
    EXPECT_EQ(cuts[2].count, 0);
    EXPECT_EQ(cuts[3].count, 0) << "nothing lies over the last";

    // The parts around a cut take in every pixel outside it once.
    struct Case {
        Rect cut;
        int parts;
    };
    const Rect whole = box(10, 20, 40, 30);
    // `whole` spans x 10 to 50 and y 20 to 50. A cut inside it leaves four parts, one over its
    // left side a single strip, one across its middle two strips, one over a corner an L made of
    // two parts, and one that misses it leaves `whole` itself.
    for (const Case& c : {Case{box(20, 30, 10, 10), 4}, Case{box(0, 0, 30, 100), 1}, Case{box(0, 30, 100, 10), 2},
                          Case{box(30, 0, 100, 30), 2}, Case{box(200, 200, 5, 5), 1}}) {
        Rect parts[4];
        const int n = engine::partsOutside(whole, {&c.cut, 1}, parts, 4);
        EXPECT_EQ(n, c.parts);
        for (int y = 20; y < 50; ++y)
            for (int x = 10; x < 50; ++x) {
                // The edges here all lie on whole numbers, so testing pixel centres keeps the
                // result free of how contains treats a point on an edge.
                const engine::Vec2 p{x + 0.5f, y + 0.5f};
                int in = 0;
                // Counting the parts, not just looking for one, tells an overlap (2) from a gap
                // (0).
                for (int k = 0; k < n; ++k) in += parts[k].contains(p);
                EXPECT_EQ(in, c.cut.contains(p) ? 0 : 1) << x << "," << y;
            }
    }
}

// Every pixel of `whole` (whole pixels from its corner) lies in exactly one part unless a cut holds it.
void expectEachPixelOnceOutsideTheCuts(const Rect& whole, const std::vector<Rect>& cutRects, const Rect* parts, int n) {
    for (int y = static_cast<int>(whole.minY()); y < static_cast<int>(whole.maxY()); ++y)
        for (int x = static_cast<int>(whole.minX()); x < static_cast<int>(whole.maxX()); ++x) {
            const engine::Vec2 p{x + 0.5f, y + 0.5f};
            bool cut = false;
            for (const Rect& c : cutRects) cut = cut || c.contains(p);
            int in = 0;
            for (int k = 0; k < n; ++k) in += parts[k].contains(p);
            // A failed ASSERT returns from this helper, so a wrong split reports its first bad
            // pixel and not thousands of them.
            ASSERT_EQ(in, cut ? 0 : 1) << x << "," << y;
        }
}

TEST(Occlusion, ThePartsOutsideSeveralCutsTakeInEveryOtherPixelOnce) {
    const Rect whole = box(0, 0, 60, 50);
    struct Case {
        const char* name;
        std::vector<Rect> cuts;
        int parts;  // -1: more than the room given
        int room = 32;
    };
    // The counts follow from splitting `whole` into bands at the cuts' top and bottom edges. Two
    // side by side give 1 + 3 + 1 = 5. The overlapping pair gives 1 + 2 + 2 + 2 + 1 = 8, less two
    // joins of runs with equal x ranges in neighbouring bands, so 6. The checkerboard needs 3 + 3
    // + 1 = 7, one more than its room of 6.
    const Case cases[] = {
        {"none", {}, 1},
        {"two side by side", {box(5, 10, 10, 10), box(30, 10, 10, 10)}, 5},
        {"two stacked", {box(10, 5, 20, 10), box(10, 30, 20, 10)}, 7},
        {"overlapping: runs that line up are joined across bands", {box(10, 10, 20, 20), box(20, 20, 20, 20)}, 6},
        {"one inside another", {box(10, 10, 30, 30), box(15, 15, 5, 5)}, 4},
        {"across the whole, in steps", {box(-5, 0, 30, 25), box(-5, 25, 40, 25), box(50, -5, 20, 60)}, 2},
        {"covering everything", {box(-1, -1, 70, 70)}, 0},
        {"all outside", {box(100, 100, 5, 5)}, 1},
        {"a checkerboard needs more room than given", {box(0, 0, 10, 10), box(20, 0, 10, 10), box(40, 0, 10, 10),
                                                      box(10, 10, 10, 10), box(30, 10, 10, 10), box(50, 10, 10, 10)},
         -1, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rect parts[32];
        const int n = engine::partsOutside(whole, c.cuts, parts, c.room);
        EXPECT_EQ(n, c.parts);
        // A result of -1 comes without a usable set of parts, so there is nothing to check pixel
        // by pixel.
        if (n >= 0) expectEachPixelOnceOutsideTheCuts(whole, c.cuts, parts, n);
    }
}

TEST(Occlusion, ADrawIsCutAroundTheLargestOfSeveralCoversThatPay) {
    // A ground under a figure's opaque parts and a shelf, drawn later; the last draw's covers are stated in
    // one extent.
    const DrawExtent ground{box(0, 0, 768, 1024), box(0, 0, 768, 1024)};
    // As shares of the ground's 786432 pixels, the shelf's opaque part is about 22%, the large
    // rectangle 15%, the 150 x 150 part 3% and the 40 x 40 part 0.2%. The first three become cuts,
    // in that order, though the shelf is drawn last.
    DrawExtent figure{box(100, 100, 500, 800)};
    figure.covered[0] = box(200, 300, 300, 400);  // its large opaque rectangle
    figure.covered[1] = box(150, 150, 150, 150);  // opaque parts
    figure.covered[2] = box(500, 700, 40, 40);    // too small a share of the ground to pay for its parts
    const DrawExtent shelf{box(0, 790, 768, 234), box(0, 800, 768, 224)};
    std::vector<DrawExtent> draws{ground, figure, shelf};
    std::vector<char> hidden;
    std::vector<engine::Cuts> cuts;
    engine::findHidden(draws, hidden, &cuts);
    EXPECT_EQ(hidden, (std::vector<char>{0, 0, 0}));
    ASSERT_EQ(cuts[0].count, 3);
    EXPECT_EQ(cuts[0].rect[0], box(0, 800, 768, 224)) << "the largest first";
    EXPECT_EQ(cuts[0].rect[1], box(200, 300, 300, 400));
    EXPECT_EQ(cuts[0].rect[2], box(150, 150, 150, 150));
    ASSERT_EQ(cuts[1].count, 1) << "the figure under the shelf only";
    EXPECT_EQ(cuts[1].rect[0], box(100, 800, 500, 100));

    // Covers that each pay but together hide too little of a draw do not cut it.
    std::vector<DrawExtent> few{ground, {box(0, 0, 130, 130), box(0, 0, 130, 130)}, {box(200, 0, 130, 130), box(200, 0, 130, 130)}};
    engine::findHidden(few, hidden, &cuts);
    EXPECT_EQ(cuts[0].count, 0);

    // Never more than kMaxCuts, the largest kept.
    const float wide = 40.0f * 2 * engine::kMaxCuts;
    std::vector<DrawExtent> many{{box(0, 0, wide, 100), box(0, 0, wide, 100)}};
    // Twice as many covers as a draw can have cuts, side by side, each one unit taller than the
    // one before. No two areas are equal, so the order by size is fixed and the expected heights
    // run down from the last cover.
    for (int k = 0; k < 2 * engine::kMaxCuts; ++k) {
        const Rect r = box(static_cast<float>(k * 40), 0, 40, 40.0f + static_cast<float>(k));
        many.push_back({r, r});
    }
    engine::findHidden(many, hidden, &cuts);
    ASSERT_EQ(cuts[0].count, engine::kMaxCuts);
    for (int k = 0; k < engine::kMaxCuts; ++k)
        EXPECT_EQ(cuts[0].rect[k].size.height, 40.0f + static_cast<float>(2 * engine::kMaxCuts - 1 - k)) << k;
}

TEST(Occlusion, KeepsTheLargestCoversWhenThereAreMoreThanItHolds) {
    // A draw under the one large cover, made before many small covers that are drawn after the large one.
    std::vector<DrawExtent> draws{{box(400, 400, 300, 300), {}}, {box(0, 0, 768, 1024), box(0, 0, 768, 1024)}};
    // The small covers are 10 wide at steps of 20 and stay in the top 10 rows, so they hide
    // neither each other nor the first draw. Just the large cover can hide that one.
    for (int k = 0; k < 3 * engine::kMaxCovers; ++k) {
        const Rect small = box(static_cast<float>(k * 20), 0, 10, 10);
        draws.push_back({small, small});
    }
    const std::vector<char> hidden = hiddenOf(draws);
    EXPECT_EQ(hidden[0], 1) << "the large cover was given up for small ones";
    for (std::size_t i = 1; i < hidden.size(); ++i) EXPECT_EQ(hidden[i], 0) << i;
}

}  // namespace
