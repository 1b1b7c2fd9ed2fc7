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
