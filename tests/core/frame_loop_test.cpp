/*
 * Drives the frame loop by hand, one step per frame, and checks what reaches the scene, the
 * application and the stores, and in which order. The fixture's application and layer append to
 * one shared log, so a single comparison covers the order across both. Work and input are queued
 * first and take effect only when a step runs; a step given a renderer also draws, one given
 * nullptr does not. Many tests run one step and clear the log before the part they check, so that
 * entering the scene leaves no entries there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/frame_loop.h"
#include "engine/core/layer.h"
#include "engine/core/renderer.h"
#include "engine/core/scene.h"
#include "engine/core/user_defaults.h"
#include "tests/support/file_replacements.h"
#include "tests/support/temp_dir.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;
// One frame at 60 per second, in seconds; the clock test relies on 60 of these making one second.
constexpr double kFrame = 1.0 / 60.0;

// Writes background changes into the log it shares with the layer, which lets a test see whether
// touches were cancelled before or after the application heard.
class RecordingApplication : public Application {
public:
    explicit RecordingApplication(Log& log) : log_(log) {}
    bool didFinishLaunching() override { return true; }
    void didEnterBackground() override { log_.push_back("background"); }
    void willEnterForeground() override { log_.push_back("foreground"); }

private:
    Log& log_;
};

// Logs the steps of a frame as they reach the scene. Its per-frame hook stands for the updates: schedules
// and actions of a scene built before it runs only start after its first frame.
class StepLayer : public Layer {
public:
    explicit StepLayer(Log& log) : log_(log) {}
    // Logged before the base class runs, so this entry comes ahead of anything that entering might
    // set off in the layer.
    void onEnter() override {
        log_.push_back("scene change");
        Layer::onEnter();
    }
    void touchesBegan(const TouchSet&) override { log_.push_back("touch"); }
    void touchesCancelled(const TouchSet&) override { log_.push_back("touch cancelled"); }
    void keyBackClicked() override { log_.push_back("back"); }

protected:
    void advance(double) override { log_.push_back("tick"); }
    void draw(Renderer&, const Affine&) const override { log_.push_back("draw"); }

private:
    Log& log_;
};

class FrameLoopTest : public ::testing::Test {
protected:
    FrameLoopTest() { engine.setApplication(&app); }
    // Touches and the back key reach the layer because both are enabled here. The scene owns the
    // layer and the director takes the scene, so the returned pointer is only borrowed and must
    // not outlive them.
    StepLayer* runStepScene() {
        auto scene = Scene::create();
        auto* layer = scene->addChild(std::make_unique<StepLayer>(log));
        layer->setTouchEnabled(true);
        layer->setKeypadEnabled(true);
        engine.director().runWithScene(std::move(scene));
        return layer;
    }

    Engine engine;
    // Members are built from top to bottom, so the log must stay above the application that refers
    // to it, and the engine above the loop.
    Log log;
    RecordingApplication app{log};
    FrameLoop loop{engine};
    NullRenderer renderer;
};

}  // namespace

// Touch and back are queued in that order and arrive in it, after the host work and before the
// tick. The second step has nothing left to take, so only the tick remains.
TEST_F(FrameLoopTest, AFrameRunsSceneChangeHostWorkInputUpdatesDrawingInThatOrder) {
    runStepScene();
    loop.post([&] { log.push_back("host work"); });
    loop.queueInput({InputEvent::Type::TouchesBegan, {{0, {10, 10}}}});
    loop.queueInput({InputEvent::Type::BackKey, {}});
    loop.step(kFrame, &renderer);
    EXPECT_EQ(log, (Log{"scene change", "host work", "touch", "back", "tick", "draw"}));
    EXPECT_EQ(loop.framesRun(), 1u);
    EXPECT_EQ(engine.director().frameIndex(), 1u);

    log.clear();
    loop.step(kFrame, nullptr);
    EXPECT_EQ(log, Log{"tick"}) << "without a renderer nothing is drawn, and queued work ran once";
}

// Work posted by running work waits a frame. The back key queued by that same work still arrives
// in this frame, because input is taken after host work has run. Hence "first", "back", "tick",
// and then "second", "tick".
TEST_F(FrameLoopTest, WorkAndInputQueuedDuringAFrameWaitForTheNext) {
    runStepScene();
    loop.post([&] {
        log.push_back("first");
        loop.post([&] { log.push_back("second"); });
        loop.queueInput({InputEvent::Type::BackKey, {}});
    });
    loop.step(kFrame, nullptr);
    EXPECT_EQ(log, (Log{"scene change", "first", "back", "tick"}));
    log.clear();
    loop.step(kFrame, nullptr);
    EXPECT_EQ(log, (Log{"second", "tick"}));
}

TEST_F(FrameLoopTest, WorkPostedFromAnotherThreadRunsOnTheNextFrame) {
    int ran = 0;
    std::thread poster([&] {
        for (int i = 0; i < 100; ++i) loop.post([&] { ++ran; });
    });
    // Joining before the step means all 100 posts are in the queue. The work runs inside step on
    // this thread, so the plain counter needs no lock.
    poster.join();
    loop.step(kFrame, nullptr);
    EXPECT_EQ(ran, 100);
}

TEST_F(FrameLoopTest, BackgroundCancelsTouchesAndTellsTheApplicationAndForegroundFollows) {
    runStepScene();
    loop.step(kFrame, nullptr);
    // A finger has to be down before leaving, or there would be no touch to cancel and no "touch
    // cancelled" entry.
    loop.queueInput({InputEvent::Type::TouchesBegan, {{0, {10, 10}}}});
    loop.step(kFrame, nullptr);
    log.clear();

    // Both changes are handled in one frame, in the order queued. The touch is cancelled before
    // the application hears of the background, and the frame still ticks because nothing here
    // pauses the director.
    loop.queueInput({InputEvent::Type::EnterBackground, {}});
    loop.queueInput({InputEvent::Type::EnterForeground, {}});
    loop.step(kFrame, nullptr);
    EXPECT_EQ(log, (Log{"touch cancelled", "background", "foreground", "tick"}));
    EXPECT_EQ(engine.touches().activeTouchCount(), 0u);
}

TEST_F(FrameLoopTest, TouchesWhileThePausedGameIsInTheBackgroundGoNowhere) {
    runStepScene();
    loop.step(kFrame, nullptr);
    engine.director().pause();  // what the application does when it leaves
    log.clear();
    for (int i = 0; i < 3; ++i) {
        loop.queueInput({InputEvent::Type::TouchesBegan, {{i, {10, 10}}}});
        loop.queueInput({InputEvent::Type::TouchesEnded, {{i, {10, 10}}}});
    }
    // This finger stays down with no matching end while paused. Its end, queued after the resume,
    // belongs to no touch the dispatcher holds, so only finger 8 adds a "touch".
    loop.queueInput({InputEvent::Type::TouchesBegan, {{7, {10, 10}}}});
    loop.step(kFrame, nullptr);
    EXPECT_EQ(log, Log{}) << "no touch reached the layer";
    EXPECT_EQ(engine.touches().activeTouchCount(), 0u);

    engine.director().resume();
    loop.queueInput({InputEvent::Type::TouchesEnded, {{7, {10, 10}}}});
    loop.queueInput({InputEvent::Type::TouchesBegan, {{8, {10, 10}}}});
    loop.step(kFrame, nullptr);
    EXPECT_EQ(log, (Log{"touch", "tick"})) << "back in front, the next touch arrives; the stray end does not";
}

TEST_F(FrameLoopTest, EachFrameAdvancesAnInstalledVirtualClockByItsTime) {
    auto clock = std::make_unique<VirtualClock>(0);
    VirtualClock* virtualClock = clock.get();
    engine.setClock(std::move(clock));
    for (int i = 0; i < 60; ++i) loop.step(kFrame, nullptr);
    // A frame is 16666.67 microseconds. Cutting each one to whole microseconds loses about 40 over
    // 60 frames and rounding up gains 20, so the tolerance allows one microsecond per frame.
    EXPECT_NEAR(static_cast<double>(virtualClock->nowMicros()), 1e6, 60.0);
    EXPECT_NEAR(engine.director().time(), 1.0, 1e-9);
}

// The fixture installs an application, so it is taken away first; no scene is ever run. Each kind
// of input then finds nobody to receive it, even in a drawn frame.
TEST_F(FrameLoopTest, InputWithoutAnApplicationOrASceneIsHarmless) {
    engine.setApplication(nullptr);
    loop.queueInput({InputEvent::Type::EnterBackground, {}});
    loop.queueInput({InputEvent::Type::TouchesEnded, {{3, {1, 1}}}});
    loop.queueInput({InputEvent::Type::BackKey, {}});
    loop.step(kFrame, &renderer);
    EXPECT_TRUE(log.empty());
}

TEST_F(FrameLoopTest, FlushesAskedForDuringAFrameWriteTheStoreOnceAtItsEnd) {
    testing_support::TempDir dir;
    testing_support::FileReplacements writes(dir.path());
    // Counts how often a file in the directory is replaced. take returns the count since the last
    // take, which is why a quiet frame reads 0 after the 1 before it.
    ASSERT_TRUE(writes.watching());
    UserDefaults& store = engine.defaults();
    store.open(dir / "settings.txt");

    // All 500 pieces of work run in one frame and each asks for a flush. One replacement shows
    // that the requests are merged and served after the work, not one by one.
    for (int i = 0; i < 500; ++i) {
        loop.post([&store, i] {
            store.setFloat("Key_" + std::to_string(i), static_cast<float>(i));
            store.requestFlush();
        });
    }
    loop.step(kFrame, nullptr);
    EXPECT_EQ(writes.take("settings.txt"), 1u);
    loop.step(kFrame, nullptr);
    EXPECT_EQ(writes.take("settings.txt"), 0u) << "a frame that asked for nothing writes nothing";

    // Asked for between frames (the launch, before the first frame): written at the end of the next.
    store.setBool("Between", true);
    store.requestFlush();
    // Asking writes nothing by itself; the file changes only when the next step ends.
    EXPECT_EQ(writes.take("settings.txt"), 0u);
    loop.step(kFrame, nullptr);
    EXPECT_EQ(writes.take("settings.txt"), 1u);

    // A second store reads the file from disk, so the values are known to have been written and
    // not merely kept in memory. Key_499 is the last of the 500.
    UserDefaults reread;
    reread.open(dir / "settings.txt");
    EXPECT_EQ(reread.getFloat("Key_499"), 499.0f);
    EXPECT_TRUE(reread.getBool("Between"));
}

// Opening other.txt must first write the pending 0.5 to settings.txt, and destroying the store
// must write 0.25 to other.txt. The inner block ends the store's life before the files are read
// again. Both values are exact in binary, so they can be compared for equality.
TEST(UserDefaultsFlush, AFlushStillAskedForIsWrittenWhenTheStoreGoesOrOpensAnotherFile) {
    testing_support::TempDir dir;
    {
        UserDefaults store;
        store.open(dir / "settings.txt");
        store.setFloat("Scale_Ratio", 0.5f);
        store.requestFlush();
        store.open(dir / "other.txt");
        store.setFloat("Scale_Ratio", 0.25f);
        store.requestFlush();
    }
    const std::pair<const char*, float> files[] = {{"settings.txt", 0.5f}, {"other.txt", 0.25f}};
    for (const auto& [name, value] : files) {
        UserDefaults reread;
        reread.open(dir / name);
        EXPECT_EQ(reread.getFloat("Scale_Ratio"), value) << name;
    }
}

// Records where each touch reached the layer, in design points.
class WhereLayer : public Layer {
public:
    void touchesBegan(const TouchSet& set) override { record("began", set); }
    void touchesMoved(const TouchSet& set) override { record("moved", set); }
    void touchesEnded(const TouchSet& set) override { record("ended", set); }
    std::vector<std::string> seen;

private:
    // Adds one entry per touch, not per call, such as "began 1 384,512" for phase, id and rounded
    // position. The number of entries therefore counts touches even when several share an event.
    void record(const char* phase, const TouchSet& set) {
        for (const Touch* t : set)
            seen.push_back(std::string(phase) + " " + std::to_string(t->id()) + " " +
                           std::to_string(static_cast<int>(std::lround(t->location().x))) + "," +
                           std::to_string(static_cast<int>(std::lround(t->location().y))));
    }
};

TEST_F(FrameLoopTest, ATouchPutDownOnALetterboxBarReachesNothingWhileOneFromTheGameMayLeaveIt) {
    auto scene = Scene::create();
    auto* layer = scene->addChild(std::make_unique<WhereLayer>());
    layer->setTouchEnabled(true);
    engine.director().runWithScene(std::move(scene));
    // 16:10: the design area is the view's x 425..1175 at 1000 / 1024 of its size.
    engine.director().setViewFit(ViewFit::Letterbox);
    engine.director().setFrameSize({1600, 1000});
    using T = InputEvent::Type;
    // What decides is where a finger goes down. Finger 0 starts on the bar and stays ignored after
    // sliding onto the game; finger 1 starts on the game and is followed onto the bar. Its x of
    // 800 becomes (800 - 425) * 1.024 = 384, and 1400 becomes 998.4, logged as 998, which lies
    // beyond the 768 wide design area.
    const std::vector<InputEvent> input = {
        {T::TouchesBegan, {{0, {200, 500}}, {1, {800, 500}}}},  // finger 0 on the left bar, 1 on the game
        {T::TouchesMoved, {{0, {800, 400}}, {1, {1400, 500}}}},  // 0 slides onto the game, 1 onto the bar
        {T::TouchesEnded, {{0, {800, 400}}, {1, {1400, 500}}}},
        {T::TouchesBegan, {{2, {1500, 10}}}},  // the right bar alone: no event at all
        {T::TouchesEnded, {{2, {1500, 10}}}},
    };
    for (const InputEvent& e : input) loop.queueInput(e);
    loop.step(kFrame, &renderer);
    EXPECT_EQ(layer->seen, (std::vector<std::string>{"began 1 384,512", "moved 1 998,512", "ended 1 998,512"}));

    // Stretched, the same touches all reach the game.
    layer->seen.clear();
    engine.director().setViewFit(ViewFit::Stretch);
    for (const InputEvent& e : input) loop.queueInput(e);
    loop.step(kFrame, &renderer);
    // Fingers 0 and 1 give two entries in each of three phases, and finger 2 adds a began and an
    // ended: 6 + 2 = 8.
    EXPECT_EQ(layer->seen.size(), 8u);
}

TEST_F(FrameLoopTest, InputFromSeveralThreadsArrivesWholeAndInEachThreadsOrder) {
    // Each thread holds its own finger down and moves it; the touches reach the dispatcher in the order
    // each thread handed them in, so every finger is down at the end and none was lost.
    runStepScene();
    loop.step(kFrame, nullptr);
    constexpr int kThreads = 4, kMoves = 200;
    std::vector<std::thread> hosts;
    for (int id = 0; id < kThreads; ++id) {
        hosts.emplace_back([&, id] {
            loop.queueInput({InputEvent::Type::TouchesBegan, {{id, {10, 10}}}});
            // The layer does not log moves, so these 800 events only crowd the queue while the
            // threads compete for it. The log is left with one "touch" for each finger put down.
            for (int i = 0; i < kMoves; ++i) loop.queueInput({InputEvent::Type::TouchesMoved, {{id, {10, 11}}}});
        });
    }
    // After the joins nothing is still being queued, so a single step takes in everything the
    // threads sent.
    for (auto& host : hosts) host.join();
    log.clear();
    loop.step(kFrame, nullptr);
    EXPECT_EQ(engine.touches().activeTouchCount(), static_cast<std::size_t>(kThreads));
    EXPECT_EQ(std::count(log.begin(), log.end(), "touch"), kThreads);
}

// Closing treats the two queues differently: waiting work is returned to the caller, who may still
// run it, while waiting input is discarded. Later posts and input return false. The loop can still
// be stepped and the scene still ticks.
TEST_F(FrameLoopTest, AClosedLoopRefusesWorkAndInputDropsWaitingInputAndHandsBackWaitingWork) {
    runStepScene();
    loop.step(kFrame, nullptr);
    log.clear();
    EXPECT_TRUE(loop.post([&] { log.push_back("before close"); }));
    EXPECT_TRUE(loop.queueInput({InputEvent::Type::BackKey, {}}));
    auto waited = loop.close();
    ASSERT_EQ(waited.size(), 1u);
    waited.front()();
    EXPECT_EQ(log, Log{"before close"}) << "the work handed back is the work that waited";
    log.clear();
    EXPECT_TRUE(loop.closed());
    EXPECT_FALSE(loop.post([&] { log.push_back("after close"); }));
    EXPECT_FALSE(loop.queueInput({InputEvent::Type::BackKey, {}}));
    loop.step(kFrame, nullptr);
    EXPECT_EQ(log, Log{"tick"}) << "neither the waiting nor the refused work or input ran";
}

// The listener is told just before the application at each change, both on leaving and on coming
// back. The two pairs stay in the order the events were queued.
TEST_F(FrameLoopTest, TheBackgroundListenerHearsOfLeavingAndComingBackBeforeTheGame) {
    runStepScene();
    loop.setBackgroundListener([&](bool background) { log.push_back(background ? "listener: away" : "listener: back"); });
    loop.step(kFrame, nullptr);
    log.clear();
    loop.queueInput({InputEvent::Type::EnterBackground, {}});
    loop.queueInput({InputEvent::Type::EnterForeground, {}});
    loop.step(kFrame, nullptr);
    EXPECT_EQ(log, (Log{"listener: away", "background", "listener: back", "foreground", "tick"}));
}

// Unused pictures are dropped only after a drawn frame that follows a replace or a pop. A push
// drops nothing, since the scene below will be shown again, and a change applied in an undrawn
// frame stays pending until one is drawn.
TEST_F(FrameLoopTest, PicturesAreLetGoOfOnceTheSceneThatReplacedAnotherHasBeenDrawn) {
    int drops = 0;
    engine.textures().setRemoveUnusedHook([&] { ++drops; });
    Director& director = engine.director();
    director.runWithScene(Scene::create());
    loop.step(kFrame, &renderer);
    EXPECT_EQ(drops, 0) << "the first scene replaces nothing";

    struct Step {
        const char* what;
        std::function<void()> change;
        bool drawn;
        // A running total, not the number for this step: 1 after the first replace, 2 after the
        // pop, and 3 once the last replace has been drawn.
        int drops;  // after the step
    };
    const Step steps[] = {
        {"a replace, drawn", [&] { director.replaceScene(Scene::create()); }, true, 1},
        {"a frame more", {}, true, 1},
        {"a push keeps the pictures of the scene below", [&] { director.pushScene(Scene::create()); }, true, 1},
        {"a pop lets go of the popped scene's", [&] { director.popScene(); }, true, 2},
        {"a replace in an undrawn frame waits ...", [&] { director.replaceScene(Scene::create()); }, false, 2},
        {"... for the next drawn one", {}, true, 3},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.change) s.change();
        loop.step(kFrame, nullptr);  // the change is applied at the start of the next frame
        if (s.drawn) loop.step(kFrame, &renderer);
        EXPECT_EQ(drops, s.drops);
    }
    // The fixture's engine outlives this test body, and the hook refers to the local counter, so
    // it is removed before that counter goes out of scope.
    engine.textures().setRemoveUnusedHook({});
}
