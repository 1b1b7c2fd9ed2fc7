/*
 * Drives timers with made-up frame times and compares the frame numbers of their calls with
 * worked-out ones. The plain tests tick a Timers object directly through a small harness that
 * numbers the frames; the later ones go through nodes, the director and the frame loop, where
 * pausing and scene changes also count. A timer is known by its key, and the frame passed when
 * scheduling decides which tick is the first to count. Callbacks often change the timers that are
 * calling them, so order inside a tick matters as much as timing.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/actions.h"
#include "engine/core/engine.h"
#include "engine/core/frame_loop.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/timers.h"
#include "service_test_support.h"
#include "tests/support/allocation_counter.h"

using namespace engine;
using testing_support::allocationsDuring;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Timers ticked at 1/60 s from frame 1; what was scheduled before the first tick was scheduled in frame 0.
struct Clock {
    Timers timers;
    std::uint64_t frame = 0;
    std::vector<std::uint64_t> calls;  // frames of the calls
    std::vector<float> dts;            // what each call was given

    // The callback keeps a pointer to this Clock, so the Clock must stay where it is for as long
    // as the timer may fire.
    Timers::Callback recorder() {
        return [this](float dt) {
            calls.push_back(frame);
            dts.push_back(dt);
        };
    }
    // The frame number goes up before the tick runs, so a callback reading `frame` sees the number
    // of the frame it is called in; the first tick is frame 1.
    void frames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i) timers.tick(dt, ++frame);
    }
};

// One schedule and the calls it must give. `repeat` counts the calls after the first, so a finite
// schedule with repeat 2 has a count of 3.
struct FirstCallCase {
    const char* name;
    double interval;
    unsigned repeat;
    double delay;
    int frames;
    std::uint64_t first, period;  // calls at first, first + period, ...
    std::size_t count;
    // The delay if there is one, otherwise the interval, or the frame time when the interval is 0.
    float firstDt;
};

// Frames are seconds times 60: 0.7 s is 42 frames, and 3600 / 42 gives 85 whole periods. A 0.5 s
// delay with a 1.0 s interval and two repeats calls at 30, 90 and 150. Sums of 1/60 are not exact
// in binary, so the long runs show that rounding never moves a call to a neighbouring frame.
const FirstCallCase kFirstCallCases[] = {
    {"every frame", 0.0, kRepeatForever, 0.0, 3, 1, 1, 3, 1.0f / 60},
    {"every 1.0 s, no drift over 600 frames", 1.0, kRepeatForever, 0.0, 600, 60, 60, 10, 1.0f},
    {"once after 5 s", 5.0, 0, 5.0, 600, 300, 0, 1, 5.0f},
    {"tap timer every 0.25 s", 0.25, kRepeatForever, 0.0, 60, 15, 15, 4, 0.25f},
    {"every 0.1 s over a minute", 0.1, kRepeatForever, 0.0, 3600, 6, 6, 600, 0.1f},
    {"every 0.7 s over a minute", 0.7, kRepeatForever, 0.0, 3600, 42, 42, 85, 0.7f},
    {"0.5 s delay, then every 1.0 s, two repeats", 1.0, 2, 0.5, 600, 30, 60, 3, 0.5f},
    {"0.5 s delay, then every frame, two repeats", 0.0, 2, 0.5, 600, 30, 1, 3, 0.5f},
};

// GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const FirstCallCase& c, std::ostream* os) { *os << c.name; }

class FirstCalls : public testing::TestWithParam<FirstCallCase> {};

TEST_P(FirstCalls, FallOnTheExpectedFramesAndNoOthers) {
    const FirstCallCase& c = GetParam();
    Clock clock;
    clock.timers.schedule("t", clock.recorder(), c.interval, c.repeat, c.delay, 0);
    clock.frames(c.frames);
    std::vector<std::uint64_t> expected;
    for (std::size_t k = 0; k < c.count; ++k) expected.push_back(c.first + k * c.period);
    EXPECT_EQ(clock.calls, expected);
    ASSERT_FALSE(clock.dts.empty());
    EXPECT_FLOAT_EQ(clock.dts.front(), c.firstDt);
    // A timer with finite repeats is gone after its last call; an endless one is still there.
    EXPECT_EQ(clock.timers.isScheduled("t"), c.repeat == kRepeatForever);
}

// GoogleTest accepts only letters, digits and underscores in parameter names. The cast is needed
// because isalnum is undefined for negative char values.
std::string testName(std::string s) {
    for (char& ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return s;
}

INSTANTIATE_TEST_SUITE_P(Schedules, FirstCalls, testing::ValuesIn(kFirstCallCases),
                         [](const auto& info) { return testName(info.param.name); });

TEST(Timers, CountingStartsWithTheTickAfterTheFrameOfScheduling) {
    Clock clock;
    clock.frames(10);
    // Scheduled in frame 10, so 60 counted ticks run from 11 to 70. If the repeated tick of frame
    // 10 counted too, the call would come at 69.
    clock.timers.schedule("t", clock.recorder(), 1.0, kRepeatForever, 0.0, clock.frame);
    clock.timers.tick(kFrame, clock.frame);  // the frame of scheduling itself does not count
    clock.frames(60);
    EXPECT_EQ(clock.calls, (std::vector<std::uint64_t>{70}));
}

TEST(Timers, ATimerUnschedulingItselfInItsCallbackFiresOnce) {
    Clock clock;
    int calls = 0;
    clock.timers.schedule("tapHandler", [&](float) {
        ++calls;
        // The key must be free at once, while its callback is still running. Without this the 120
        // frames would hold eight calls.
        clock.timers.unschedule("tapHandler");
        EXPECT_FALSE(clock.timers.isScheduled("tapHandler"));
    }, 0.25, kRepeatForever, 0.0, 0);
    clock.frames(120);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(clock.timers.count(), 0u);
}

TEST(Timers, UnscheduleAllFromInsideACallbackStopsTheOthersDueInTheSameTick) {
    Clock clock;
    int a = 0, b = 0;
    // Both timers fall due in frame 60 and "a", scheduled first, is called first. The tick must
    // then skip "b" although it was due when the tick began.
    clock.timers.schedule("a", [&](float) {
        ++a;
        clock.timers.unscheduleAll();
    }, 1.0, kRepeatForever, 0.0, 0);
    clock.timers.schedule("b", [&](float) { ++b; }, 1.0, kRepeatForever, 0.0, 0);
    clock.frames(200);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(clock.timers.count(), 0u);
}

TEST(Timers, UnschedulingAndSchedulingAgainInsideTheCallbackStartsAFreshCount) {
    Clock clock;
    clock.timers.schedule("t", [&](float) {
        clock.calls.push_back(clock.frame);
        // Without this the next line would find the key in use and change only its interval,
        // leaving the old callback in place. The fresh timer counts from frame 60, so it calls at
        // 90 and 120.
        clock.timers.unschedule("t");
        clock.timers.schedule("t", [&](float) { clock.calls.push_back(clock.frame); }, 0.5, kRepeatForever, 0.0,
                              clock.frame);
    }, 1.0, kRepeatForever, 0.0, 0);
    clock.frames(120);
    EXPECT_EQ(clock.calls, (std::vector<std::uint64_t>{60, 90, 120}));
    EXPECT_EQ(clock.timers.count(), 1u);
}

TEST(Timers, SchedulingAKeyAgainOnlyChangesItsInterval) {
    Clock clock;
    int other = 0;
    clock.timers.schedule("t", clock.recorder(), 1.0, kRepeatForever, 0.0, 0);
    clock.frames(30);
    // The new callback and the repeat of 0 are both passed over: `other` stays 0, and the calls go
    // on past the first one.
    clock.timers.schedule("t", [&](float) { ++other; }, 0.5, 0, 0.0, clock.frame);
    clock.frames(60);
    // Half a second already counted: due at the next tick, with 1/60 s left over, then every 0.5 s, for ever,
    // with the first callback.
    EXPECT_EQ(clock.calls, (std::vector<std::uint64_t>{31, 60, 90}));
    EXPECT_EQ(other, 0);
    EXPECT_EQ(clock.timers.count(), 1u);
}

TEST(Timers, AOnceTimerMayScheduleItselfAgainFromItsOwnCall) {
    Clock clock;
    // The function refers to itself by reference, so it must outlive the timers that hold copies
    // of it.
    std::function<void(float)> again = [&](float) {
        clock.calls.push_back(clock.frame);
        // Each call schedules the next 60 frames on, giving 60, 120 and 180; the third leaves the
        // key unscheduled. The finished timer must not block its own key here.
        if (clock.calls.size() < 3) clock.timers.schedule("once", again, 1.0, 0, 1.0, clock.frame);
    };
    clock.timers.schedule("once", again, 1.0, 0, 1.0, 0);
    clock.frames(400);
    EXPECT_EQ(clock.calls, (std::vector<std::uint64_t>{60, 120, 180}));
    EXPECT_EQ(clock.timers.count(), 0u);
}

TEST(Timers, ALongFrameCatchesUpMissedCallsButALongStallDropsItsBacklog) {
    Clock clock;
    clock.timers.schedule("t", clock.recorder(), 1.0, kRepeatForever, 0.0, 0);
    clock.frames(1, 3.0);
    EXPECT_EQ(clock.calls.size(), 3u);

    testing_support::LogCapture log;
    clock.calls.clear();
    // A hundred calls are owed, but one tick makes no more than kMaxCatchUp of them and logs a
    // warning. The rest are forgotten and a full interval starts again, hence 59 silent frames and
    // a call in the 60th.
    clock.frames(1, 100.0);
    EXPECT_EQ(clock.calls.size(), static_cast<std::size_t>(kMaxCatchUp));
    EXPECT_TRUE(log.anyContains("Timers", "'t' fell more than"));
    clock.calls.clear();
    clock.frames(59);
    EXPECT_TRUE(clock.calls.empty());
    clock.frames(1);
    EXPECT_EQ(clock.calls.size(), 1u);
}

TEST(Timers, BadArgumentsAreMadeSafe) {
    testing_support::LogCapture log;
    Clock clock;
    clock.timers.schedule("empty", nullptr, 1.0, kRepeatForever, 0.0, 0);
    EXPECT_FALSE(clock.timers.isScheduled("empty"));
    EXPECT_TRUE(log.anyContains("Timers", "empty callback"));
    // With both values raised to 0 and one repeat, the calls come in frames 1 and 2 and the timer
    // ends.
    clock.timers.schedule("negative", clock.recorder(), -1.0, 1, -5.0, 0);  // every frame, no delay
    clock.frames(5);
    EXPECT_EQ(clock.calls, (std::vector<std::uint64_t>{1, 2}));
    // An unknown key is ignored; getting past this line is the whole check.
    clock.timers.unschedule("not scheduled");
    clock.timers.tick(-1.0, ++clock.frame);  // a negative dt counts as none
}

TEST(TimersThroughNodes, APausedDirectorTicksNoScheduleAndResumingGoesOnWithTheCount) {
    Engine engine;
    FrameLoop loop(engine);
    auto scene = Scene::create();
    Node* node = scene->addChild(Node::create());
    engine.director().runWithScene(std::move(scene));
    loop.step(kFrame, nullptr);
    std::vector<std::uint64_t> calls;
    // Scheduled in frame 1, so the first call is in frame 61. By frame 91 another 30 frames are
    // counted; frames 92 to 691 pass while paused, with the index still rising, and the missing 30
    // end at 721.
    node->schedule("Injury_Remover_Counter", [&](float) { calls.push_back(engine.director().frameIndex()); }, 1.0);
    // Needs 300 counted frames and gets 120, so it stays pending; a call would show up as a 0 in
    // the list.
    node->scheduleOnce("Animation_Control", [&](float) { calls.push_back(0); }, 5.0);
    for (int i = 0; i < 90; ++i) loop.step(kFrame, nullptr);  // frames 2..91
    engine.director().pause();
    for (int i = 0; i < 600; ++i) loop.step(kFrame, nullptr);
    EXPECT_EQ(calls, (std::vector<std::uint64_t>{61}));
    engine.director().resume();
    for (int i = 0; i < 30; ++i) loop.step(kFrame, nullptr);
    EXPECT_EQ(calls, (std::vector<std::uint64_t>{61, 721}));
    EXPECT_TRUE(node->isScheduled("Animation_Control"));
    node->unscheduleAll();
    for (int i = 0; i < 600; ++i) loop.step(kFrame, nullptr);
    EXPECT_EQ(calls.size(), 2u);
}

TEST(TimersThroughNodes, ASceneBuiltInAFrameKeepsItsSchedulesAndActionsOnOneTimelineFromItsFirstFrame) {
    Engine engine;
    FrameLoop loop(engine);
    engine.director().runWithScene(Scene::create());
    loop.step(kFrame, nullptr);
    const auto now = [&] { return engine.director().frameIndex(); };
    std::vector<std::uint64_t> everyFrame, once, delayed;
    // Built by a handler in frame 2, shown from frame 3: its first frame shows where everything starts.
    loop.post([&] {
        auto scene = Scene::create();
        Node* node = scene->addChild(Node::create());
        node->schedule("every frame", [&](float) { everyFrame.push_back(now()); });
        node->scheduleOnce("once", [&](float) { once.push_back(now()); }, 1.0);
        node->runAction(Sequence::make(Delay::make(1.0), CallFunc::make([&] { delayed.push_back(now()); })));
        engine.director().replaceScene(std::move(scene));
    });
    for (int i = 0; i < 70; ++i) loop.step(kFrame, nullptr);
    ASSERT_FALSE(everyFrame.empty());
    // The first shown frame, 3, counts as the starting point and not as a tick, so a per-frame
    // timer first calls in 4 and one second ends in 63. The action's delay must end in that same
    // frame.
    EXPECT_EQ(everyFrame.front(), 4u);
    EXPECT_EQ(once, std::vector<std::uint64_t>{63});
    EXPECT_EQ(delayed, once);
}

TEST(Timers, SteadyTicksAllocateNothing) {
    Clock clock;
    int n = 0;
    // Counts only, since the recorder's growing vectors would allocate by themselves.
    auto count = [&](float) { ++n; };
    clock.timers.schedule("frame", count, 0.0, kRepeatForever, 0.0, 0);
    clock.timers.schedule("second", count, 1.0, kRepeatForever, 0.0, 0);
    clock.timers.schedule("tap", count, 0.25, kRepeatForever, 0.0, 0);
    clock.timers.schedule("once", count, 0.5, 0, 0.5, 0);
    // A warm-up before measuring: the once timer ends in frame 30 and each of the others has been
    // called by frame 60.
    clock.frames(60);
    EXPECT_EQ(allocationsDuring([&] { clock.frames(600); }), 0);
    // Proves the ticks did call: the per-frame timer alone makes 660 calls.
    EXPECT_GT(n, 600);
}

}  // namespace
