// Scale factors and design points of the scene frame, the press pulse of frame buttons, the kit's looping
// frames, and how a layer class makes its layer and its scene.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/actions.h"
#include "engine/core/layer.h"
#include "game/shell/Room_Kit.h"
#include "game/shell/Scene_Frame.h"
#include "game_fixture.h"

namespace {

using Scene_Frame = Game_Fixture;

// A layer whose init() succeeds or fails as the test asks.
struct Test_Layer : engine::Layer {
    // Shared by all instances because create() offers no way to pass the wish in; a test that
    // changes it has to set it back.
    static inline bool Init_Succeeds = true;
    // Create_Layer() makes the layer, runs init() and gives null when that returns false.
    static std::unique_ptr<Test_Layer> create() { return Create_Layer<Test_Layer>(); }
    bool init() { return Init_Succeeds; }
};

TEST_F(Scene_Frame, ScaleFactorsFollowTheWindowSizeAndHomeAveragesThem) {
    struct Case {
        engine::Size window;
        float x, y, home_x, home_y;
        engine::Vec2 point_384_512;
    };
    // The plain factors are the window over 768 x 1024. For home, x is the mean of both, and y is
    // the mean of that new x and the plain y: a 1536 x 1024 window gives 2 and 1, then (2 + 1) / 2
    // = 1.5 and (1.5 + 1) / 2 = 1.25.
    const Case cases[] = {
        {{768, 1024}, 1.0f, 1.0f, 1.0f, 1.0f, {384, 512}},
        {{1536, 1024}, 2.0f, 1.0f, 1.5f, 1.25f, {768, 512}},
        {{768, 2048}, 1.0f, 2.0f, 1.5f, 1.75f, {384, 1024}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.window.width) + "x" + std::to_string(c.window.height));
        engine.director().setDesignResolution(c.window);
        const Frame_Scale f = Read_Frame_Scale();
        EXPECT_EQ(f.Win_Size, c.window);
        EXPECT_FLOAT_EQ(f.Scale_X, c.x);
        EXPECT_FLOAT_EQ(f.Scale_Y, c.y);
        EXPECT_EQ(f.Point(384, 512), c.point_384_512);
        const Frame_Scale h = Read_Home_Frame_Scale();
        EXPECT_FLOAT_EQ(h.Scale_X, c.home_x);
        EXPECT_FLOAT_EQ(h.Scale_Y, c.home_y);
        EXPECT_FLOAT_EQ(h.Mean_Scale(), (c.home_x + c.home_y) / 2.0f);
    }
}

TEST_F(Scene_Frame, ThePressPulseStopsWhatRanAndShrinksThenReturnsInATenthOfASecondEach) {
    auto scene = engine::Scene::create();
    engine::Node* item = scene->addChild(engine::Node::create());
    // A turn of ten seconds would still be running at the end of the test, so a rotation that
    // stands still proves that the pulse stopped it.
    item->runAction(*engine::RotateBy::make(10.0, 3600.0f));
    engine.director().runWithScene(std::move(scene));
    frames();
    // Both axes first go to 0.8 * 1.5 = 1.2, then part again to the resting scales, 2 for x and 1
    // for y.
    Run_Press_Pulse(*item, 1.5f, 2.0f, 1.0f);
    EXPECT_EQ(item->runningActionCount(), 1u);
    // Read after the pulse has begun, so the turn already made is kept and only further turning
    // would show.
    const float turned = item->rotation();
    seconds(0.1);
    EXPECT_NEAR(item->scaleX(), 1.2f, 1e-4f);
    EXPECT_NEAR(item->scaleY(), 1.2f, 1e-4f);
    seconds(0.1);
    EXPECT_NEAR(item->scaleX(), 2.0f, 1e-4f);
    EXPECT_NEAR(item->scaleY(), 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(item->rotation(), turned);
    EXPECT_EQ(item->runningActionCount(), 0u);
}

TEST_F(Scene_Frame, LoopingFramesRestAfterEachRoundAndWithoutARestStartAgainAtOnce) {
    // Two frames of 0.1 s; the times are mid-frame, so one frame early or late changes nothing.
    struct Case {
        const char* name;
        double rest;
        std::vector<std::pair<double, const char*>> shown;  // seconds after the start, image shown then
    };
    // With the rest, a shows until 0.1 s and b until 0.2 s, then b stays for the rest until 0.5 s,
    // so a is back at 0.55 s. Without it the second round starts at 0.2 s.
    const Case cases[] = {
        {"rest 0.3 s", 0.3, {{0.05, "a.png"}, {0.15, "b.png"}, {0.25, "b.png"}, {0.45, "b.png"}, {0.55, "a.png"}}},
        {"no rest", 0.0, {{0.05, "a.png"}, {0.15, "b.png"}, {0.25, "a.png"}, {0.35, "b.png"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto scene = engine::Scene::create();
        engine::Sprite* sprite = scene->addChild(engine::Sprite::create("a.png"));
        engine.director().runWithScene(std::move(scene));
        frames();
        const Looping_Frames loop = Make_Looping_Frames({"a.png", "b.png"}, 0.1, c.rest);
        ASSERT_NE(loop.Animate, nullptr);
        EXPECT_EQ(loop.Animate->animation().frames.size(), 2u);
        sprite->runAction(*loop.Forever);
        double now = 0.0;
        for (const auto& [at, image] : c.shown) {
            // The times in the table count from the start, so only the difference to the previous
            // check is played.
            seconds(at - now);
            now = at;
            EXPECT_EQ(sprite->image(), image) << "at " << at << " s";
        }
    }
}

TEST_F(Scene_Frame, ALayerWhoseInitFailsIsNotMadeAndItsSceneStaysEmpty) {
    for (const bool succeeds : {true, false}) {
        SCOPED_TRACE(succeeds ? "init succeeds" : "init fails");
        Test_Layer::Init_Succeeds = succeeds;
        EXPECT_EQ(Test_Layer::create() != nullptr, succeeds);
        // A failed init() costs the scene its layer but not its existence: the caller still gets a
        // scene, with no children.
        const auto scene = Scene_With_Layer<Test_Layer>();
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->children().size(), succeeds ? 1u : 0u);
    }
    // The flag is static and would otherwise stay false for whatever uses the layer next.
    Test_Layer::Init_Succeeds = true;
}

}  // namespace
