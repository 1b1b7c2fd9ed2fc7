// The gesture layer on the virtual clock: forwarding, swipes, long taps, taps and double taps, the 32-bit
// millisecond clock, and the two rooms that switch recognition off.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "game/rooms/blood_pressure/Blood_Pressure.h"
#include "game/rooms/stomach/Stomuch_View.h"
#include "game/shell/XTLayer.h"
#include "navigation_fixture.h"

namespace {

// Feeds scripted touches to the gesture layer and compares the callbacks it makes, written as
// short texts, with the expected list. A script is a list of steps: play() queues the touches and
// runs frames for the waits, the layer under test recognises gestures, and the Recording subclass
// turns each callback it notes into a string in events. Timing comes from the virtual clock, so
// durations are exact and a touch queued with no wait after the previous one lands in the same
// frame. The last tests check the clock arithmetic itself and two rooms that must report nothing.
std::string Point_Text(const char* what, engine::Vec2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "%s %g,%g", what, static_cast<double>(p.x), static_cast<double>(p.y));
    return text;
}

// Records every callback of the gesture layer; with `gestures_only` just the four gestures.
template <class Base>
class Recording : public Base {
public:
    std::vector<std::string> events;
    // Affects only the began, moved and ended callbacks, which go through note(). Gestures are
    // stored whatever its value.
    bool gestures_only = true;

    // None of these overrides calls Base, so for a room the recording replaces whatever the room
    // would do in the same callback.
    void xtTouchesBegan(const engine::TouchSet&) override { note("began set"); }
    void xtTouchesMoved(const engine::TouchSet&) override { note("moved set"); }
    void xtTouchesEnded(const engine::TouchSet&) override { note("ended set"); }
    void xtTouchesBegan(engine::Vec2 p) override { note(Point_Text("began", p)); }
    void xtTouchesMoved(engine::Vec2 p) override { note(Point_Text("moved", p)); }
    void xtTouchesEnded(engine::Vec2 p) override { note(Point_Text("ended", p)); }
    void xtTapGesture(engine::Vec2 p) override { events.push_back(Point_Text("tap", p)); }
    void xtDoubleTapGesture(engine::Vec2 p) override { events.push_back(Point_Text("double", p)); }
    void xtLongTapGesture(engine::Vec2 p) override { events.push_back(Point_Text("long", p)); }
    // Writes direction number, distance in points and speed in points per millisecond. 100 points
    // to the right in 200 ms become "swipe 0 100 0.5"; the numbers are 0 right, 1 left, 2 down and
    // 3 up.
    void xtSwipeGesture(XTTouchDirection direction, float distance, float speed) override {
        char text[80];
        std::snprintf(text, sizeof text, "swipe %d %g %g", static_cast<int>(direction), static_cast<double>(distance),
                      static_cast<double>(speed));
        events.push_back(text);
    }

private:
    void note(std::string e) {
        if (!gestures_only) events.push_back(std::move(e));
    }
};

struct Step {
    enum Kind { Down, Move, Up, Wait } kind;
    float x = 0, y = 0;  // design point; for Wait, x is milliseconds
};
// These makers keep a gesture on one line: D(300, 500), W(100), U(400, 500) is a press, 100 ms of
// frames and a release 100 points further right.
Step D(float x, float y) { return {Step::Down, x, y}; }
Step M(float x, float y) { return {Step::Move, x, y}; }
Step U(float x, float y) { return {Step::Up, x, y}; }
Step W(float ms) { return {Step::Wait, ms, 0}; }

class Gesture_Layer : public Navigation_Fixture {
protected:
    // Plays the steps; each Wait runs frames of 10 ms, the input queued before it lands in its first frame.
    void play(const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            switch (s.kind) {
                case Step::Down: down(s.x, s.y); break;
                case Step::Move: move(s.x, s.y); break;
                case Step::Up: up(s.x, s.y); break;
                case Step::Wait: wait_ms(static_cast<int>(s.x)); break;
            }
        }
        // Also runs the frames in which a final release lands. A single tap is reported only 250
        // ms after its release, so a shorter wait here would return before the tap is in events.
        wait_ms(400);  // past the tap timer
    }

    // The returned pointer belongs to the shown scene and must not be used once the director is
    // cleared.
    Recording<XTLayer>* show_probe() {
        auto probe = std::make_unique<Recording<XTLayer>>();
        probe->setTouchEnabled(true);
        return show_layer(std::move(probe));
    }
};

TEST_F(Gesture_Layer, RecognisesEachGestureFromTheFirstTouchOfTheEvent) {
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<std::string> expected;
    };
    // The rows sit on both sides of each limit. A swipe needs 24 points across or 31 up or down, a
    // larger component in one direction, and less than 500 ms; its speed is distance over time, so
    // 100 points in 250 ms give 0.4. Holding for 2000 ms gives a long tap at the release point. A
    // single tap is lost after any move, even one that returns to the start, while a double tap
    // tolerates movement. Y grows upwards, so 600 to 500 is a flick down.
    const std::vector<Case> cases = {
        {"flick right, 100 points in 200 ms", {D(300, 500), W(100), M(350, 500), W(100), U(400, 500)}, {"swipe 0 100 0.5"}},
        {"flick left", {D(400, 500), W(100), M(350, 500), W(100), U(300, 500)}, {"swipe 1 100 0.5"}},
        {"flick down, 100 points in 250 ms", {D(400, 600), W(250), U(400, 500)}, {"swipe 2 100 0.4"}},
        {"flick up, 60 points in 100 ms", {D(400, 500), W(100), U(400, 560)}, {"swipe 3 60 0.6"}},
        {"0 ms flick: infinite speed", {D(300, 500), M(350, 500), U(400, 500)}, {"swipe 0 100 inf"}},
        {"horizontal 24 points is long enough", {D(400, 500), W(100), M(424, 500), U(424, 500)}, {"swipe 0 24 0.24"}},
        {"horizontal 23 points is too short, and moved", {D(400, 500), W(100), M(423, 500), U(423, 500)}, {}},
        {"vertical 31 points is long enough", {D(400, 500), W(100), M(400, 531), U(400, 531)}, {"swipe 3 31 0.31"}},
        {"vertical 30 points is too short, and moved", {D(400, 500), W(100), M(400, 530), U(400, 530)}, {}},
        {"equal components are no swipe, and moved", {D(400, 500), W(100), M(450, 550), U(450, 550)}, {}},
        {"equal components held 2 s: long tap", {D(400, 500), M(450, 550), W(2000), U(450, 550)}, {"long 450,550"}},
        {"500 ms is too slow for a swipe, and moved", {D(300, 500), W(250), M(350, 500), W(250), U(400, 500)}, {}},
        {"held still 2.5 s: long tap, no tap", {D(400, 500), W(2500), U(400, 500)}, {"long 400,500"}},
        {"held exactly 2 s: long tap", {D(400, 500), W(2000), U(400, 500)}, {"long 400,500"}},
        {"tap", {D(400, 500), W(50), U(400, 500)}, {"tap 400,500"}},
        {"tap released elsewhere without a move", {D(400, 500), U(410, 505)}, {"tap 410,505"}},
        {"moved away and back: no tap", {D(400, 500), M(410, 500), M(400, 500), U(400, 500)}, {}},
        {"double tap: no single tap", {D(400, 500), U(400, 500), W(100), D(402, 498), U(402, 498)}, {"double 402,498"}},
        {"double tap ignores movement", {D(400, 500), M(405, 500), U(405, 500), W(50), D(400, 500), U(400, 500)},
         {"double 400,500"}},
        {"triple tap: nothing",
         {D(400, 500), U(400, 500), W(50), D(400, 500), U(400, 500), W(50), D(400, 500), U(400, 500)}, {}},
        {"two taps 300 ms apart", {D(400, 500), U(400, 500), W(300), D(300, 200), U(300, 200)}, {"tap 400,500", "tap 300,200"}},
        {"swipe then tap within 250 ms", {D(300, 500), W(100), U(400, 500), D(500, 500), U(500, 500)},
         {"swipe 0 100 1", "tap 500,500"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row gets a new layer, so no tap count or running timer carries over from the row
        // before.
        engine.director().clear();
        Recording<XTLayer>* probe = show_probe();
        play(c.steps);
        EXPECT_EQ(probe->events, c.expected);
        // The count must return to 0 even after a triple tap, which reports nothing; otherwise the
        // next tap would be counted as a later one of the same series.
        EXPECT_EQ(probe->Tap_Count, 0);
    }
}

TEST_F(Gesture_Layer, ForwardsThePointThenTheSetAndReportsGesturesBeforeTheEnd) {
    Recording<XTLayer>* probe = show_probe();
    probe->gestures_only = false;
    // The swipe is measured from the first point to the release, 100 points in 200 ms, so the
    // detour to y 510 does not show. It is reported before the ended callbacks, whereas the tap
    // further down comes after them because it waits for its timer.
    play({D(300, 500), W(100), M(350, 510), W(100), U(400, 500)});
    EXPECT_EQ(probe->events, (std::vector<std::string>{"began 300,500", "began set", "moved 350,510", "moved set",
                                                       "swipe 0 100 0.5", "ended 400,500", "ended set"}));
    EXPECT_EQ(probe->Swipe_Direction, XTTouchDirectionRight);

    probe->events.clear();
    play({D(200, 200), U(200, 200)});
    EXPECT_EQ(probe->events, (std::vector<std::string>{"began 200,200", "began set", "ended 200,200", "ended set",
                                                       "tap 200,200"}));
    EXPECT_EQ(probe->Swipe_Direction, XTTouchDirectionRight) << "kept until the next swipe";
}

TEST_F(Gesture_Layer, TheTapTimerFiresOnceAQuarterSecondAfterTheRelease) {
    Recording<XTLayer>* probe = show_probe();
    down(400, 500);
    up(400, 500);
    // With 10 ms frames, the last of these 25 comes 240 ms after the release. The single frame
    // that follows reaches 250 ms and fires the timer.
    wait_ms(250);  // the release lands in the first of these frames
    EXPECT_TRUE(probe->events.empty());
    EXPECT_EQ(probe->Tap_Count, 1);
    wait_ms(10);
    EXPECT_EQ(probe->events, (std::vector<std::string>{"tap 400,500"}));
    EXPECT_FALSE(probe->isScheduled("tapHandler"));
    // A timer that repeated would add more taps during this second.
    wait_ms(1000);
    EXPECT_EQ(probe->events.size(), 1u);
}

TEST_F(Gesture_Layer, TheOtherFingersOfAnEventAreIgnored) {
    Recording<XTLayer>* probe = show_probe();
    // Queued directly, because both fingers must be in one event. Finger 0 moves 100 points
    // sideways in 100 ms, hence speed 1; finger 1 moves 800 points vertically and would give
    // another direction if it were used.
    loop.queueInput({engine::InputEvent::Type::TouchesBegan, {{0, {300, 524}}, {1, {600, 124}}}});
    wait_ms(100);
    loop.queueInput({engine::InputEvent::Type::TouchesEnded, {{0, {400, 524}}, {1, {600, 924}}}});
    wait_ms(400);
    EXPECT_EQ(probe->events, (std::vector<std::string>{"swipe 0 100 1"}));
}

TEST_F(Gesture_Layer, MillisecondsAreTheClockInThirtyTwoBits) {
    struct Case {
        std::int64_t micros;
        std::int32_t ms;
    };
    // Microseconds are divided by 1000, dropping the rest, and the low 32 bits are read as a
    // signed number. So 1'999 gives 1, the count jumps from INT32_MAX to INT32_MIN at 2^31 ms, and
    // it is back at 0 at 2^32 ms.
    const Case cases[] = {
        {0, 0},
        {1'999, 1},
        {1'700'000'000'123'456, -807049093},             // 1700000000123 ms modulo 2^32
        {(std::int64_t{1} << 31) * 1000 - 1000, INT32_MAX},
        {(std::int64_t{1} << 31) * 1000, INT32_MIN},
        {(std::int64_t{1} << 32) * 1000, 0},
    };
    for (const Case& c : cases) {
        virtual_clock().setMicros(c.micros);
        EXPECT_EQ(millisecondNow(), c.ms) << c.micros;
    }
    // The later time comes first. The subtraction wraps as well, so one tick across the jump still
    // counts as 1.
    EXPECT_EQ(Millisecond_Difference(INT32_MIN, INT32_MAX), 1);
    EXPECT_EQ(Millisecond_Difference(5, -3), 8);
    // The true distance is 2^32 - 1 ms, which does not fit and reads as -1. Results are right only
    // for spans below 2^31 ms, about 24.8 days.
    EXPECT_EQ(Millisecond_Difference(INT32_MAX, INT32_MIN), -1);
}

TEST_F(Gesture_Layer, GesturesAreTimedRightWhenTheMillisecondsWrapAround) {
    // Both starts lie 100 ms before a jump, the first from the largest to the smallest value, the
    // second from -1 to 0. The 200 ms flick therefore begins before the jump and ends after it,
    // and must still give speed 0.5.
    const std::int64_t starts_ms[] = {(std::int64_t{1} << 31) - 100, (std::int64_t{1} << 32) - 100};
    for (std::int64_t start : starts_ms) {
        SCOPED_TRACE(start);
        engine.director().clear();
        Recording<XTLayer>* probe = show_probe();
        virtual_clock().setMicros(start * 1000 - 10'000);  // the next frame is at `start`
        play({D(300, 500), W(200), U(400, 500)});
        play({D(400, 500), W(2500), U(400, 500)});
        EXPECT_EQ(probe->events, (std::vector<std::string>{"swipe 0 100 0.5", "long 400,500"}));
    }
}

// The stomach room and the blood-pressure check take whole touch sets themselves.
template <class Room>
void Expect_No_Gestures(Recording<Room>* room, const std::function<void(const std::vector<Step>&)>& play) {
    // Records the forwarded touches too, so an empty list means that neither gestures nor plain
    // callbacks arrived.
    room->gestures_only = false;
    // The four scripts are a double tap, a single tap, a swipe and a long tap, each of which the
    // plain layer would report.
    play({D(100, 100), U(100, 100), W(50), D(100, 100), U(100, 100)});
    play({D(100, 100), U(100, 100)});
    play({D(100, 300), W(100), M(200, 300), U(200, 300)});
    play({D(100, 100), W(2500), U(100, 100)});
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(room->events.empty()) << room->events.front();
}

TEST_F(Gesture_Layer, TheStomachRoomAndTheBloodPressureCheckReceiveNoneOfIt) {
    // play() is a member of the fixture, so the free function template gets it wrapped in a
    // lambda.
    const auto player = [this](const std::vector<Step>& steps) { play(steps); };
    {
        auto room = std::make_unique<Recording<Stomuch_View>>();
        // The room is made with make_unique, so the test calls init() itself, before the layer is
        // shown.
        ASSERT_TRUE(room->init());
        Expect_No_Gestures(show_layer(std::move(room)), player);
    }
    // Removes the first room, so that the second one alone receives the touches.
    engine.director().clear();
    {
        auto room = std::make_unique<Recording<Blood_Pressure>>();
        ASSERT_TRUE(room->init());
        Expect_No_Gestures(show_layer(std::move(room)), player);
    }
}

}  // namespace
