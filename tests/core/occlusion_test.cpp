// Which draws of a frame later opaque draws hide whole.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/occlusion.h"

namespace {

using engine::DrawExtent;
using engine::Rect;

Rect box(float x, float y, float w, float h) { return {{x, y}, {w, h}}; }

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
    std::vector<DrawExtent> draws{{box(0, 0, 768, 1024), box(0, 0, 768, 1024)},  // a ground mostly under it
                                  {box(650, 850, 100, 100), {}},                   // a quarter under it: cut
                                  {box(695, 895, 100, 100), {}},                   // less: drawn whole
                                  {cover, cover}};
    std::vector<char> hidden;
    std::vector<Rect> cuts;
    engine::findHidden(draws, hidden, &cuts);
    EXPECT_EQ(hidden, (std::vector<char>{0, 0, 0, 0}));
    EXPECT_EQ(cuts[0], cover);
    EXPECT_EQ(cuts[1], box(650, 850, 50, 50));
    EXPECT_EQ(cuts[2], Rect{});
    EXPECT_EQ(cuts[3], Rect{}) << "nothing lies over the last";

    // The parts around a cut take in every pixel outside it once.
    struct Case {
        Rect cut;
        int parts;
    };
    const Rect whole = box(10, 20, 40, 30);
    for (const Case& c : {Case{box(20, 30, 10, 10), 4}, Case{box(0, 0, 30, 100), 1}, Case{box(0, 30, 100, 10), 2},
                          Case{box(30, 0, 100, 30), 2}, Case{box(200, 200, 5, 5), 1}}) {
        Rect parts[4];
        const int n = engine::partsOutside(whole, c.cut, parts);
        EXPECT_EQ(n, c.parts);
        for (int y = 20; y < 50; ++y)
            for (int x = 10; x < 50; ++x) {
                const engine::Vec2 p{x + 0.5f, y + 0.5f};
                int in = 0;
                for (int k = 0; k < n; ++k) in += parts[k].contains(p);
                EXPECT_EQ(in, c.cut.contains(p) ? 0 : 1) << x << "," << y;
            }
    }
}

TEST(Occlusion, KeepsTheLargestCoversWhenThereAreMoreThanItHolds) {
    // A draw under the one large cover, made before many small covers that are drawn after the large one.
    std::vector<DrawExtent> draws{{box(400, 400, 300, 300), {}}, {box(0, 0, 768, 1024), box(0, 0, 768, 1024)}};
    for (int k = 0; k < 3 * engine::kMaxCovers; ++k) {
        const Rect small = box(static_cast<float>(k * 20), 0, 10, 10);
        draws.push_back({small, small});
    }
    const std::vector<char> hidden = hiddenOf(draws);
    EXPECT_EQ(hidden[0], 1) << "the large cover was given up for small ones";
    for (std::size_t i = 1; i < hidden.size(); ++i) EXPECT_EQ(hidden[i], 0) << i;
}

}  // namespace
