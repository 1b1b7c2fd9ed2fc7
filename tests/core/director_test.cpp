/*
 * Runs an Engine frame by frame, without a window, and checks what its director does with scenes
 * and view sizes. Scene changes are queued by the calls and applied by the next FrameLoop step, so
 * the tests alternate a request with frames(n) and then compare a shared log of what the layers
 * heard. The later tests cover null scenes, pausing, and the mapping between view pixels and the
 * 768 x 1024 design space under both view fits.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/actions.h"
#include "engine/core/engine.h"
#include "engine/core/frame_loop.h"
#include "engine/core/layer.h"
#include "engine/core/renderer.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "tests/core/service_test_support.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A scene's layer that records what happens to it in a shared log, prefixed with its name.
class NamedLayer : public Layer {
public:
    // The log is held by reference and written to as late as the destructor, so it must outlive
    // the layer.
    NamedLayer(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    ~NamedLayer() override { log_.push_back(name_ + " freed"); }
    // The tests read this name through the scene: for makeScene("A"), runningScene()->className()
    // is expected to be "A".
    const char* className() const override { return name_.c_str(); }
    void onEnter() override {
        log_.push_back(name_ + " enter");
        Layer::onEnter();
    }
    void onExit() override {
        // The base call comes first, so whatever it makes this layer log would stand before the
        // "exit" entry.
        Layer::onExit();
        log_.push_back(name_ + " exit");
    }
    void touchesBegan(const TouchSet&) override { log_.push_back(name_ + " touch began"); }
    void touchesEnded(const TouchSet&) override { log_.push_back(name_ + " touch ended"); }
    void touchesCancelled(const TouchSet&) override { log_.push_back(name_ + " touch cancelled"); }
    void keyBackClicked() override { log_.push_back(name_ + " back"); }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

class DirectorTest : public ::testing::Test {
protected:
    // Set before a test creates its first sprite, so picture sizes come from the fake source.
    DirectorTest() { engine.setImageSource(std::make_unique<FakeImageSource>()); }
    // A new scene holding one NamedLayer, with touches and the back key enabled.
    std::unique_ptr<Scene> makeScene(const std::string& name, NamedLayer** layerOut = nullptr) {
        auto scene = Scene::create();
        auto* layer = scene->addChild(std::make_unique<NamedLayer>(name, log));
        layer->setTouchEnabled(true);
        layer->setKeypadEnabled(true);
        // The scene owns the layer. The pointer handed out is only borrowed and dangles once the
        // scene is freed.
        if (layerOut) *layerOut = layer;
        return scene;
    }
    void frames(int n) {
        // With no renderer a step ticks the scene and draws nothing.
        for (int i = 0; i < n; ++i) loop.step(kFrame, nullptr);
    }
    // This only queues the event; a later loop.step() delivers it. Began and ended share finger 0
    // by default, so they form one touch.
    void touch(InputEvent::Type type, int id = 0) { loop.queueInput({type, {{id, {100, 100}}}}); }

    std::vector<std::string> log;  // outlives the engine, whose scenes write to it as they die
    // Members die in reverse order: first the loop, which refers to the engine, then the engine
    // with its scenes, and the log last.
    Engine engine;
    FrameLoop loop{engine};
};

}  // namespace

TEST_F(DirectorTest, SceneChangesTakeEffectAtTheStartOfTheNextFrameAndTellTheListener) {
    std::vector<std::string> changes;
    engine.director().setSceneListener(
        [&](Scene& s, SceneOp op) { changes.push_back(std::string(sceneOpName(op)) + " " + s.className()); });

    engine.director().runWithScene(makeScene("A"));
    // runWithScene() has only queued the scene; no frame has run yet.
    EXPECT_EQ(engine.director().runningScene(), nullptr);
    EXPECT_TRUE(engine.director().hasPendingSceneChange());
    frames(1);
    ASSERT_NE(engine.director().runningScene(), nullptr);
    EXPECT_STREQ(engine.director().runningScene()->className(), "A");

    // A replace asked for inside a callback: the rest of that frame still belongs to A.
    Scene* a = engine.director().runningScene();
    std::string runningWhenCallbackEnded;
    a->scheduleOnce("leave", [&](float) {
        engine.director().replaceScene(makeScene("B"));
        // Read after the request but inside the same callback, to show that replaceScene() does
        // not switch scenes on the spot.
        runningWhenCallbackEnded = engine.director().runningScene()->className();
    }, 0.0);
    // This frame fires the callback, whose delay is 0. The replace it queues waits for the
    // following frame.
    frames(1);
    EXPECT_EQ(runningWhenCallbackEnded, "A");
    EXPECT_STREQ(engine.director().runningScene()->className(), "A");
    frames(1);
    EXPECT_STREQ(engine.director().runningScene()->className(), "B");
    EXPECT_EQ(changes, (std::vector<std::string>{"run A", "replace B"}));
    EXPECT_EQ(engine.director().sceneCount(), 1u);
}

TEST_F(DirectorTest, AReplacedSceneGetsNoMoreCallbacksActionsOrInputAndIsFreedAfterTheFrame) {
    NamedLayer* a = nullptr;
    engine.director().runWithScene(makeScene("A", &a));
    frames(1);
    int scheduled = 0, actionCalls = 0;
    a->schedule("tick", [&](float) { ++scheduled; });
    // The sequence and the one-shot below are both due after 0.5 seconds, about 30 frames. Only
    // one frame runs before A is replaced, so both are still waiting at that moment.
    a->runAction(*Sequence::make(Delay::make(0.5), CallFunc::make([&] { ++actionCalls; })));
    a->scheduleOnce("later", [&](float) { ++scheduled; }, 0.5);
    touch(InputEvent::Type::TouchesBegan);
    frames(1);
    const int scheduledBefore = scheduled;
    // Drops the entries of the first two frames, so the comparison below sees the frame of the
    // change alone.
    log.clear();

    engine.director().replaceScene(makeScene("B"));
    touch(InputEvent::Type::TouchesEnded);  // the finger lifts in the frame of the change
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"A exit", "B enter", "A freed"}))
        << "A leaves before cancelling, so neither A nor B hears of the old touch";
    // 60 frames make a full second, twice the 0.5 second delay: a timer or action that outlived A
    // would have fired by now.
    frames(60);
    EXPECT_EQ(scheduled, scheduledBefore);
    EXPECT_EQ(actionCalls, 0);
    // The finger that went down on A must not stay counted after its scene is gone.
    EXPECT_EQ(engine.touches().activeTouchCount(), 0u);
}

TEST_F(DirectorTest, PushKeepsTheSceneBelowAsItWasAndPopResumesIt) {
    NamedLayer* lower = nullptr;
    engine.director().runWithScene(makeScene("Hospital", &lower));
    frames(1);
    Sprite* tool = lower->addChild(Sprite::create("tool.png"));
    tool->setPosition(0, 0);
    tool->runAction(*MoveTo::make(1.0, {60, 0}));
    int ticks = 0;
    lower->schedule("count", [&](float) { ++ticks; });
    // 30 frames of 1/60 second are half of the one-second move, so the tool stands at x = 30 of
    // 60.
    frames(30);
    const Vec2 coveredAt = tool->position();
    const int ticksCovered = ticks;
    EXPECT_NEAR(coveredAt.x, 30, 1e-3);
    log.clear();

    engine.director().pushScene(makeScene("Meter"));
    frames(1);  // the push is applied before this frame's ticks
    // There is no "Hospital freed" here: a pushed scene covers the one below, which leaves the
    // stage but stays alive on the stack.
    EXPECT_EQ(log, (std::vector<std::string>{"Hospital exit", "Meter enter"}));
    EXPECT_EQ(engine.director().sceneCount(), 2u);
    EXPECT_FALSE(lower->isRunning());
    EXPECT_FALSE(engine.keys().hasHandler(lower)) << "a covered layer does not hear the back key";
    frames(120);
    // Compared exactly, without a tolerance: a covered scene gets no ticks at all, so nothing may
    // have touched the position.
    EXPECT_EQ(tool->position(), coveredAt);
    EXPECT_EQ(ticks, ticksCovered);
    log.clear();

    engine.director().popScene();
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Meter exit", "Hospital enter", "Meter freed"}));
    EXPECT_STREQ(engine.director().runningScene()->className(), "Hospital");
    EXPECT_TRUE(engine.keys().hasHandler(lower));
    // The frame that applied the pop already ticked the resumed scene, so 29 more make 30. That
    // completes the second half of the move and gives the 30 extra ticks below.
    frames(29);
    EXPECT_NEAR(tool->position().x, 60, 1e-3) << "the move carries on from where it was covered";
    EXPECT_EQ(ticks, ticksCovered + 30);
}

TEST_F(DirectorTest, SceneStackOperationsReportTheUncoveredSceneAndEndWhenTheLastIsPopped) {
    std::vector<std::string> changes;
    engine.director().setSceneListener(
        [&](Scene& s, SceneOp op) { changes.push_back(std::string(sceneOpName(op)) + " " + s.className()); });
    Director& d = engine.director();

    d.runWithScene(makeScene("A"));
    d.pushScene(makeScene("B"));  // several changes in one frame apply in order
    frames(1);
    d.pushScene(makeScene("C"));
    frames(1);
    d.popScene();
    frames(1);
    EXPECT_EQ(d.sceneCount(), 2u);
    // Clears the whole stack, here A and B, where replaceScene() would swap the top scene only.
    // The listener hears of it as an ordinary "replace".
    d.replaceSceneStack(makeScene("D"));
    frames(1);
    EXPECT_EQ(d.sceneCount(), 1u);
    EXPECT_FALSE(d.hasEnded());
    d.popScene();
    frames(1);

    // A pop names the scene it uncovers: popping C reports "pop B". The last pop uncovers nothing,
    // so it adds no entry.
    EXPECT_EQ(changes, (std::vector<std::string>{"run A", "push B", "push C", "pop B", "replace D"}));
    EXPECT_TRUE(d.hasEnded());
    EXPECT_EQ(d.runningScene(), nullptr);
    // Looks for each name anywhere in the log, so the order in which the scenes are freed is left
    // open.
    for (const char* name : {"A", "B", "C", "D"}) {
        EXPECT_NE(std::find(log.begin(), log.end(), std::string(name) + " freed"), log.end()) << name;
    }
    d.popScene();  // nothing left: refused without harm
    frames(1);
}

TEST_F(DirectorTest, NullScenesStopADebugBuildAndAreRefusedWithALogLineInARelease) {
    Director& d = engine.director();
    struct Case {
        const char* call;
        std::function<void()> pass;
    };
    const Case cases[] = {
        {"runWithScene", [&] { d.runWithScene(nullptr); }},
        {"replaceScene", [&] { d.replaceScene(nullptr); }},
        {"pushScene", [&] { d.pushScene(nullptr); }},
        {"replaceSceneStack", [&] { d.replaceSceneStack(nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        testing_support::LogCapture logs;
        // In a debug build the call runs in a child process that must die with this text, so the
        // director here is untouched. With NDEBUG it runs in this process and must return, which
        // is why the log line is checked only then.
        EXPECT_DEBUG_DEATH(c.pass(), "null scene");
#ifdef NDEBUG
        EXPECT_TRUE(logs.anyContains("Director", std::string(c.call) + ": null scene ignored"));
#endif
        EXPECT_FALSE(d.hasPendingSceneChange());
    }
}

TEST_F(DirectorTest, PauseStopsTicksAndDrawingAndResumeRestartsThem) {
    NamedLayer* layer = nullptr;
    engine.director().runWithScene(makeScene("A", &layer));
    frames(1);
    layer->addChild(Sprite::create("tool.png"));
    int ticks = 0;
    layer->schedule("count", [&](float) { ++ticks; });
    NullRenderer renderer;

    engine.director().pause();
    // A real renderer is passed here, unlike in frames(), so that drawing can be counted as well
    // as ticks.
    for (int i = 0; i < 10; ++i) loop.step(kFrame, &renderer);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(renderer.images, 0);

    engine.director().resume();
    for (int i = 0; i < 10; ++i) loop.step(kFrame, &renderer);
    EXPECT_EQ(ticks, 10);
    // The one sprite makes one image per frame, so 10 frames give 10.
    EXPECT_EQ(renderer.images, 10);
}

TEST_F(DirectorTest, ExactFitMapsViewPixelsOntoTheDesignSpacePerAxis) {
    struct Case {
        Size frame;
        Vec2 view;
        Vec2 design;
    };
    // View y runs down from the top and design y runs up from the bottom. In the last case x = 300
    // * 768 / 600 = 384 and y = 1024 - 200 * 1024 / 800 = 768.
    const Case cases[] = {
        {{768, 1024}, {0, 0}, {0, 1024}},
        {{768, 1024}, {398, 236}, {398, 788}},
        {{384, 512}, {192, 256}, {384, 512}},
        {{1536, 1024}, {1536, 1024}, {768, 0}},  // wider window: x halves, y unchanged
        {{600, 800}, {300, 200}, {384, 768}},
    };
    Director& d = engine.director();
    EXPECT_FALSE(d.hasView());
    for (const Case& c : cases) {
        // One director goes through all the sizes in turn, so a mapping left over from the case
        // before would show.
        d.setFrameSize(c.frame);
        EXPECT_TRUE(d.hasView());
        EXPECT_EQ(d.winSize(), (Size{768, 1024}));
        const Vec2 gl = d.convertToGL(c.view);
        EXPECT_NEAR(gl.x, c.design.x, 1e-3);
        EXPECT_NEAR(gl.y, c.design.y, 1e-3);
        const Vec2 ui = d.convertToUI(gl);
        EXPECT_NEAR(ui.x, c.view.x, 1e-3);
        EXPECT_NEAR(ui.y, c.view.y, 1e-3);
    }
    d.setFrameSize({0, 100});  // refused: the mapping stays usable
    EXPECT_EQ(d.frameSize(), (Size{600, 800}));
}

TEST_F(DirectorTest, LetterboxKeepsTheDesignShapeCentredBetweenBarsThatShowNoDesignPoint) {
    struct Case {
        Size frame;
        Rect viewport;   // view pixels, origin top left
        Vec2 view;       // a point inside the viewport ...
        Vec2 design;     // ... and where it lands
        Vec2 inBar;      // a point on a bar (or none when the window has the design's shape)
    };
    // The scale is the smaller of width / 768 and height / 1024, and the spare space is split
    // between two bars. For 1600 x 1000 it is 1000 / 1024, so the design is 750 wide and starts at
    // (1600 - 750) / 2 = 425. The viewport's far edge is outside it: 1174.999 shows the design,
    // 1175 is bar.
    const Case cases[] = {
        {{768, 1024}, {{0, 0}, {768, 1024}}, {398, 236}, {398, 788}, {-1, -1}},
        {{1536, 2048}, {{0, 0}, {1536, 2048}}, {796, 472}, {398, 788}, {-1, -1}},
        // 16:10 landscape: bars left and right; the design is 1000 / 1024 of its size.
        {{1600, 1000}, {{425, 0}, {750, 1000}}, {425, 0}, {0, 1024}, {424, 500}},
        {{1600, 1000}, {{425, 0}, {750, 1000}}, {1174.999f, 999.999f}, {768, 0}, {1175, 500}},
        // A tall window: bars above and below, the design at its own size.
        {{768, 1400}, {{0, 188}, {768, 1024}}, {398, 188 + 236}, {398, 788}, {398, 100}},
        // One pixel too wide: the odd pixel's bar is on the right.
        {{769, 1024}, {{0, 0}, {768, 1024}}, {0, 0}, {0, 1024}, {768, 10}},
    };
    Director& d = engine.director();
    d.setViewFit(ViewFit::Letterbox);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height);
        d.setFrameSize(c.frame);
        EXPECT_EQ(d.viewport(), c.viewport);
        EXPECT_EQ(d.winSize(), (Size{768, 1024}));
        EXPECT_TRUE(d.showsDesignAt(c.view));
        const Vec2 gl = d.convertToGL(c.view);
        // The case at 999.999 lands at y = 1024 - 999.999 * 1.024, about 0.00102, so a tolerance
        // of 1e-3 would be too tight.
        EXPECT_NEAR(gl.x, c.design.x, 2e-3);
        EXPECT_NEAR(gl.y, c.design.y, 2e-3);
        const Vec2 ui = d.convertToUI(gl);
        EXPECT_NEAR(ui.x, c.view.x, 2e-3);
        EXPECT_NEAR(ui.y, c.view.y, 2e-3);
        // A negative x marks a window of the design's own shape, which has no bar to test.
        if (c.inBar.x >= 0) {
            EXPECT_FALSE(d.showsDesignAt(c.inBar));
        }
    }
    // Stretched (what a device's surface does), the same window has no bars: every point shows the design,
    // also beyond the view's edges.
    d.setViewFit(ViewFit::Stretch);
    d.setFrameSize({1600, 1000});
    EXPECT_EQ(d.viewport(), (Rect{{0, 0}, {1600, 1000}}));
    for (Vec2 p : {Vec2{424, 500}, Vec2{1599, 999}, Vec2{-5000, 20000}}) EXPECT_TRUE(d.showsDesignAt(p));
}
