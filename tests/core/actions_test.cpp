/*
 * Runs the engine's timed actions on nodes and compares positions, scales, rotations, opacities,
 * images, call order and running counts with values worked out by hand. Most tests share a stage
 * that ticks one sprite directly with rising frame numbers; two tables of cases feed parameterised
 * tests, one reading a value at a chosen frame and one checking the exact frame in which a
 * composite ends. Later tests drive a bare runner, then whole scenes through the frame loop, where
 * pausing, joining the tree and leaving it matter. The frame number decides when an action may
 * first advance, so a tick that reuses the number an action was run in must not move it.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/action_runner.h"
#include "engine/core/actions.h"
#include "engine/core/animation.h"
#include "engine/core/ease.h"
#include "engine/core/engine.h"
#include "engine/core/frame_loop.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "tests/core/service_test_support.h"
#include "tests/support/allocation_counter.h"

using namespace engine;
using testing_support::allocationsDuring;

namespace {

// One second is 60 of these, so a duration times 60 gives the frame in which an action should end:
// 0.1 s ends in frame 6.
constexpr double kFrame = 1.0 / 60.0;

// A node at (100, 100), scale 1, rotation 0, opacity 255, ticked frame by frame at 1/60 s. Actions run on
// it before the first tick start in frame 0 and first advance in frame 1.
struct Stage : testing::Test {
    // Declared ahead of the node, so it is constructed first and destroyed last, and exists for
    // the node's whole life.
    Engine engine;
    // A sprite rather than a plain node, so that the animation tests have an image to read.
    Sprite node{""};
    // The number of the last tick given to the node; 0 means none yet.
    std::uint64_t frame = 0;

    void SetUp() override { node.setPosition(100, 100); }
    // Increments before ticking, so the first tick is frame 1 and after n calls the counter equals
    // the frame just shown. A count of 0 ticks nothing, which the tests use to read the state that
    // runAction itself leaves. A larger dt makes one long frame, still with a single frame number.
    void frames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i) node.tick(dt, ++frame);
    }
};

// What a case reads off the node once the frames have run.
enum class Read { X, Y, ScaleX, ScaleY, Rotation, Opacity };

double read(const Node& n, Read what) {
    switch (what) {
        case Read::X: return n.position().x;
        case Read::Y: return n.position().y;
        case Read::ScaleX: return n.scaleX();
        case Read::ScaleY: return n.scaleY();
        case Read::Rotation: return n.rotation();
        case Read::Opacity: return n.opacity();
    }
    // Reached only by a value outside the enumerators; the switch returns for each named one.
    return 0;
}

// One row of the value table: prepare the node, run one action, tick, read one property.
struct ValueCase {
    const char* name;
    std::function<void(Node&)> setup;  // may be empty
    // A factory, not an action, so the action is built while the test runs, with the stage's
    // engine alive, and not when the static table is initialised.
    std::function<ActionPtr()> make;
    // Zero reads the node straight after runAction, before any tick: this is how the fades are
    // shown to set their first opacity at once.
    int frames;
    Read what;
    // Opacities are whole numbers: a quarter of the way into a fade-in is 63.75 and is expected as
    // 64, a quarter into a fade-out is 191.25 and is expected as 191.
    double expected;
};

// Values are read at chosen frames of 1/60 s; the last frame of every action must land exactly on its end.
const ValueCase kValueCases[] = {
    {"move-to halfway", {}, [] { return MoveTo::make(1.0, {200, 300}); }, 30, Read::X, 150},
    {"move-to end is exact", {}, [] { return MoveTo::make(1.0, {200, 300.3f}); }, 60, Read::Y, 300.3f},
    {"move-by end", {}, [] { return MoveBy::make(1.0, {50, -20}); }, 60, Read::Y, 80},
    {"scale-to a quarter", {}, [] { return ScaleTo::make(0.5, 2.0f, 3.0f); }, 15, Read::ScaleX, 1.5},
    {"scale-to end y", {}, [] { return ScaleTo::make(0.5, 2.0f, 3.0f); }, 30, Read::ScaleY, 3},
    {"rotate-to 350 -> 10 goes up through 360", [](Node& n) { n.setRotation(350); },
     [] { return RotateTo::make(1.0, 10); }, 30, Read::Rotation, 360},
    {"rotate-to 350 -> 10 ends on 10", [](Node& n) { n.setRotation(350); }, [] { return RotateTo::make(1.0, 10); },
     60, Read::Rotation, 10},
    {"rotate-to 10 -> 350 goes down through 0", [](Node& n) { n.setRotation(10); },
     [] { return RotateTo::make(1.0, 350); }, 30, Read::Rotation, 0},
    {"rotate-to 0 -> 270 turns -90", {}, [] { return RotateTo::make(1.0, 270); }, 30, Read::Rotation, -45},
    {"rotate-to 720 -> 10 turns +10", [](Node& n) { n.setRotation(720); }, [] { return RotateTo::make(1.0, 10); },
     30, Read::Rotation, 725},
    {"rotate-by adds to the start", [](Node& n) { n.setRotation(30); }, [] { return RotateBy::make(1.0, 720); }, 15,
     Read::Rotation, 210},
    {"rotate-by end", [](Node& n) { n.setRotation(30); }, [] { return RotateBy::make(1.0, 720); }, 60,
     Read::Rotation, 750},
    {"fade-in starts from 0 whatever the opacity", {}, [] { return FadeIn::make(1.0); }, 0, Read::Opacity, 0},
    {"fade-in a quarter", {}, [] { return FadeIn::make(1.0); }, 15, Read::Opacity, 64},
    {"fade-in end", [](Node& n) { n.setOpacity(0); }, [] { return FadeIn::make(1.0); }, 60, Read::Opacity, 255},
    {"fade-out starts from 255", [](Node& n) { n.setOpacity(10); }, [] { return FadeOut::make(1.0); }, 0,
     Read::Opacity, 255},
    {"fade-out a quarter", {}, [] { return FadeOut::make(1.0); }, 15, Read::Opacity, 191},
    {"fade-out end", {}, [] { return FadeOut::make(1.0); }, 60, Read::Opacity, 0},
    {"fade-to from the current opacity", [](Node& n) { n.setOpacity(100); }, [] { return FadeTo::make(1.0, 200); },
     15, Read::Opacity, 125},
    {"fade-to down", [](Node& n) { n.setOpacity(200); }, [] { return FadeTo::make(1.0, 0); }, 60, Read::Opacity, 0},
    {"jump-by top of the first of two jumps", {}, [] { return JumpBy::make(1.0, {100, 0}, 50, 2); }, 15, Read::Y,
     150},
    {"jump-by along x", {}, [] { return JumpBy::make(1.0, {100, 0}, 50, 2); }, 15, Read::X, 125},
    {"jump-by between jumps is on the line", {}, [] { return JumpBy::make(1.0, {100, 0}, 50, 2); }, 30, Read::Y,
     100},
    {"jump-by (0, 0) ends where it started", {}, [] { return JumpBy::make(4.0, {0, 0}, 15, 2); }, 240, Read::Y, 100},
    {"jump-to top", {}, [] { return JumpTo::make(1.0, {300, 60}, 40, 1); }, 30, Read::Y, 80 + 40},
    {"jump-to end", {}, [] { return JumpTo::make(1.0, {300, 60}, 40, 1); }, 60, Read::X, 300},
    {"delay changes nothing", {}, [] { return Delay::make(1.0); }, 30, Read::X, 100},
    {"ease bounce-out first parabola", [](Node& n) { n.setPosition(0, 0); },
     [] { return EaseBounceOut::make(MoveTo::make(1.0, {100, 0})); }, 15, Read::X, 100 * 7.5625 * 0.0625},
    {"ease bounce-out second parabola", [](Node& n) { n.setPosition(0, 0); },
     [] { return EaseBounceOut::make(MoveTo::make(1.0, {100, 0})); }, 30, Read::X, 76.5625},
    {"ease bounce-out end", [](Node& n) { n.setPosition(0, 0); },
     [] { return EaseBounceOut::make(MoveTo::make(1.0, {100, 0})); }, 60, Read::X, 100},
    {"ease bounce passes time through", [](Node& n) { n.setPosition(0, 0); },
     [] { return EaseBounce::make(MoveTo::make(1.0, {100, 0})); }, 15, Read::X, 25},
    {"ease back-out overshoots", [](Node& n) { n.setPosition(0, 0); },
     [] { return EaseBackOut::make(MoveTo::make(1.0, {100, 0})); }, 30, Read::X, 108.76975},
    {"ease back-out end", [](Node& n) { n.setPosition(0, 0); },
     [] { return EaseBackOut::make(MoveTo::make(1.0, {100, 0})); }, 60, Read::X, 100},
    // The bounce reaches the last step (from 0.8 s) early and dips back to 0.75 s of it at frame 33: the last
    // step is not clamped, so it runs back before its start (x = 80 + 100 * (bounce-out(0.55) - 0.8)).
    {"ease bounce-out of a sequence dips back before its last step's start", [](Node& n) { n.setPosition(0, 0); },
     [] { return EaseBounceOut::make(Sequence::make(MoveTo::make(0.8, {80, 0}), MoveTo::make(0.2, {100, 0}))); }, 33,
     Read::X, 75.015625},
    {"ease bounce-out of a sequence end", [](Node& n) { n.setPosition(0, 0); },
     [] { return EaseBounceOut::make(Sequence::make(MoveTo::make(0.8, {80, 0}), MoveTo::make(0.2, {100, 0}))); }, 60,
     Read::X, 100},
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name in a
// failure in place of the struct's raw bytes.
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

// Takes the parameter interface beside the stage instead of TestWithParam, since the stage already
// derives from testing::Test and a second such base would be ambiguous.
class ActionValues : public Stage, public testing::WithParamInterface<ValueCase> {};

// Worked example: rotating from 350 to 10 takes the short way, +20, so frame 30 reads 360; at
// frame 60 the value must be the 10 that was asked for, not 370.
TEST_P(ActionValues, ReadAtTheChosenFrame) {
    const ValueCase& c = GetParam();
    // Calling an empty std::function throws, so rows that start from the stage's defaults skip
    // this.
    if (c.setup) c.setup(node);
    // The made pointer dies at the end of this statement while the ticks come later, so the node
    // has to run a copy of its own and not keep a reference to this action.
    node.runAction(*c.make());
    frames(c.frames);
    EXPECT_NEAR(read(node, c.what), c.expected, 1e-3);
}

// Turns a row's description into a legal GoogleTest name, letters, digits and underscores only:
// "350 -> 10" becomes "350____10". Names must also be unique within a suite, so two rows may not
// differ in punctuation alone.
std::string testName(std::string s) {
    // The cast matters because std::isalnum is undefined for negative values, which a plain char
    // can hold.
    for (char& ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return s;
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ActionValues, testing::ValuesIn(kValueCases),
                         [](const auto& info) { return testName(info.param.name); });

// Tests the curves as bare functions, apart from any action. The first bounce gives 7.5625 * (1 /
// 2.75)^2 = 1, and the back curve at 0.5 gives 1.0876975, which is the 108.76975 the value table
// expects on a move of 100.
TEST(EasingCurves, HitTheirDefiningPointsAndEndExactlyOnOne) {
    struct Case {
        double (*curve)(double);
        double t, expected;
    } const cases[] = {
        {easing::bounceOut, 0.0, 0.0},
        {easing::bounceOut, 1.0 / 2.75, 1.0},  // the first parabola reaches 1 at its break
        {easing::bounceOut, 1.5 / 2.75, 0.75},
        {easing::bounceOut, 2.25 / 2.75, 0.9375},
        {easing::bounceOut, 2.625 / 2.75, 0.984375},
        {easing::backOut, 0.0, 0.0},
        {easing::backOut, 0.5, 1.0876975},
        {easing::none, 0.3, 0.3},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve(c.t), c.expected, 1e-9) << "t = " << c.t;
    // Exact equality, unlike the points above: a curve that ended a rounding error away from 1
    // would leave an eased move beside its target.
    EXPECT_EQ(easing::bounceOut(1.0), 1.0);
    EXPECT_EQ(easing::backOut(1.0), 1.0);
}

struct EndCase {
    const char* name;
    std::function<ActionPtr()> make;
    // The total duration times 60. The title hop lasts 2 + 3 + 4 = 9 s, so 540.
    int lastFrame;  // the frame in which it ends
    Read what;
    double end;
};

// Several totals are sums that binary fractions can't hold exactly, such as 1/3 + 2/3 s or eleven
// steps of 0.1 s. Rounding must not push the end into the next frame, nor pull it into the one
// before.
const EndCase kEndCases[] = {
    {"press pulse: sequence of two 0.1 s scale-tos",
     [] { return Sequence::make(ScaleTo::make(0.1, 0.8f), ScaleTo::make(0.1, 1.0f)); }, 12, Read::ScaleX, 1.0},
    {"sequence of thirds", [] { return Sequence::make(MoveBy::make(1.0 / 3, {1, 0}), MoveBy::make(2.0 / 3, {2, 0})); },
     60, Read::X, 103},
    {"title hop: eased move, delay, jump",
     [] {
         // The phases end in frames 120, 300 and 540. The last jump has no offset, so y returns to
         // the 860 that the eased move reached.
         return Sequence::make(EaseBounceOut::make(MoveTo::make(2.0, {384, 860})), Delay::make(3.0),
                               JumpBy::make(4.0, {0, 0}, 15, 2));
     },
     540, Read::Y, 860},
    {"spawn lasts as long as the longest", [] { return Spawn::make(ScaleTo::make(0.5, 2.0f), RotateBy::make(1.0, 720)); },
     60, Read::Rotation, 720},
    {"repeat of a 0.25 s move-by", [] { return Repeat::make(MoveBy::make(0.25, {10, 0}), 4); }, 60, Read::X, 140},
    {"tissue wipe: five swings then away",
     [] {
         // Five swings of 0.2 s and one last move of 0.1 s make 1.1 s, or 66 frames.
         return Sequence::make(
             Repeat::make(Sequence::make(MoveTo::make(0.1, {75, 100}), MoveTo::make(0.1, {125, 100})), 5),
             MoveTo::make(0.1, {900, 100}));
     },
     66, Read::X, 900},
    {"delay then call", [] { return Sequence::make(Delay::make(0.8), CallFunc::make([] {})); }, 48, Read::X, 100},
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class EndsOnTime : public Stage, public testing::WithParamInterface<EndCase> {};

// Brackets the end from both sides: still running one frame before the total time, gone from the
// node in the very tick that reaches it. The value is read after removal, so the end state has to
// outlast the action.
TEST_P(EndsOnTime, RunsUntilItsTotalTimeAndNotAFrameLonger) {
    const EndCase& c = GetParam();
    node.runAction(*c.make());
    frames(c.lastFrame - 1);
    EXPECT_EQ(node.runningActionCount(), 1u) << "ended early";
    frames(1);
    EXPECT_EQ(node.runningActionCount(), 0u) << "did not end on its total time";
    EXPECT_NEAR(read(node, c.what), c.end, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Composites, EndsOnTime, testing::ValuesIn(kEndCases),
                         [](const auto& info) { return testName(info.param.name); });

// Records calls with the frame in which they happened.
struct CallLog {
    std::vector<std::pair<std::string, std::uint64_t>> calls;
    // Points at the stage's counter, so each entry gets the frame current when the call happens,
    // not when the action was built.
    const std::uint64_t* frame;
    // The returned action holds a pointer to this log, so the log must not move or go out of scope
    // while the action can still be ticked. The name is copied into the call.
    ActionPtr call(std::string name) {
        return CallFunc::make([this, name] { calls.emplace_back(name, *frame); });
    }
};

using Calls = std::vector<std::pair<std::string, std::uint64_t>>;

// Calls take no time: "a" waits only for the first tick, the 0.1 s delay ends in frame 6 and lets
// "b" and "c" both run there, and the second delay brings "d" in frame 12.
TEST_F(Stage, ASequenceStartsEachStepTheMomentTheOneBeforeEndsAcrossStepsAndCalls) {
    CallLog log{{}, &frame};
    node.runAction(Sequence::make(log.call("a"), Delay::make(0.1), log.call("b"), log.call("c"), Delay::make(0.1),
                                  log.call("d")));
    // Eight frames more than the sequence needs, so a call made twice would show in the log.
    frames(20);
    EXPECT_EQ(log.calls, (Calls{{"a", 1}, {"b", 6}, {"c", 6}, {"d", 12}}));
}

TEST_F(Stage, LeftoverTimeCarriesIntoLaterStepsWithinOneLongFrame) {
    node.setPosition(0, 0);
    node.runAction(Sequence::make(MoveTo::make(0.1, {10, 0}), MoveTo::make(0.1, {20, 0}), MoveTo::make(0.1, {30, 0})));
    // 0.25 s covers two whole moves and half of the third: 20 + 5 = 25. A sequence that dropped
    // the remainder at each step would stop at 10.
    frames(1, 0.25);
    EXPECT_NEAR(node.position().x, 25, 1e-4);

    node.setPosition(0, 0);
    // The sequence above still has 0.05 s left and finishes in the next tick too, so the expected
    // 25 needs this repeat to be the last to write x in that tick.
    node.runAction(RepeatForever::make(MoveBy::make(0.1, {10, 0})));
    frames(1, 0.25);
    EXPECT_NEAR(node.position().x, 25, 1e-4);
    frames(45);  // 0.75 s more: ten runs in all, no time lost at the restarts
    EXPECT_NEAR(node.position().x, 100, 1e-3);
}

// The seven images take 2.1 s, or 126 frames, and the rest 180, so a cycle is 306 frames. Frame
// 125 is the last of the animation, 306 shows the first image of the second cycle, and 324 its
// second image, 18 frames on.
TEST_F(Stage, RepeatForeverOfAnAnimationAndARestKeepsItsRhythm) {
    auto anim = std::make_shared<Animation>();
    anim->frames = {"A1", "A2", "A1", "A2", "A1", "A2", "A1"};
    anim->delayPerFrame = 0.3;
    node.runAction(RepeatForever::make(Sequence::make(Animate::make(anim), Delay::make(3.0))));
    struct Check {
        int frame;
        const char* image;
    } const checks[] = {{0, "A1"}, {17, "A1"}, {18, "A2"}, {36, "A1"}, {125, "A1"}, {306, "A1"}, {324, "A2"}};
    for (const Check& c : checks) {
        // Runs only the ticks still missing since the previous row, so the rows must be in rising
        // frame order.
        frames(c.frame - static_cast<int>(frame));
        EXPECT_EQ(node.image(), c.image) << "frame " << c.frame;
    }
}

// Each image holds for 0.3 s, or 18 frames, so changes fall on frames 18 and 36. The action ends
// in frame 54 and leaves the last image showing.
TEST_F(Stage, AnimateShowsFrameKDuringItsSliceAndTheLastAtTheEnd) {
    auto anim = std::make_shared<Animation>();
    anim->frames = {"f0", "f1", "f2"};
    anim->delayPerFrame = 0.3;
    node.runAction(Animate::make(anim));
    const std::pair<int, const char*> checks[] = {{0, "f0"}, {17, "f0"}, {18, "f1"}, {35, "f1"}, {36, "f2"}, {54, "f2"}};
    for (const auto& [at, image] : checks) {
        frames(at - static_cast<int>(frame));
        EXPECT_EQ(node.image(), image) << "frame " << at;
    }
    EXPECT_EQ(node.runningActionCount(), 0u);

    Node plain;  // not a sprite: it only takes its time
    plain.runAction(Animate::make(anim));
    // The animation lasts 0.9 s in all, so after 0.5 s it must still count as running even though
    // there is no image to change.
    plain.tick(0.5, 1);
    EXPECT_EQ(plain.runningActionCount(), 1u);
    plain.runAction(Animate::make(nullptr));  // logged, harmless
}

TEST_F(Stage, OneTemplateRunsOnTwoNodesIndependentlyAndStaysUnbound) {
    int calls = 0;
    // The lambda captures the counter by reference, so the copies run from this template all add
    // to the same total.
    const auto pulse = Sequence::make(MoveBy::make(0.5, {10, 0}), CallFunc::make([&] { ++calls; }));
    Sprite other("");
    other.setPosition(0, 0);
    node.runAction(*pulse);
    frames(15);
    other.runAction(*pulse);
    for (int i = 0; i < 60; ++i) {
        node.tick(kFrame, ++frame);
        // Reuses the number incremented for the first node, so both are ticked in the same frame.
        // The second started 15 frames later, and each move needs 30, so 60 rounds finish both.
        other.tick(kFrame, frame);
    }
    EXPECT_NEAR(node.position().x, 110, 1e-4);
    EXPECT_NEAR(other.position().x, 10, 1e-4);
    EXPECT_EQ(calls, 2);
    // Running by reference must leave the template without a target; otherwise the second node's
    // run could disturb the first's.
    EXPECT_EQ(pulse->target(), nullptr);

    // A move-by takes its start afresh on each run: 110 + 10 = 120.
    node.runAction(*pulse);  // again on the same node, from where it is now
    frames(30);
    EXPECT_NEAR(node.position().x, 120, 1e-4);
    EXPECT_EQ(calls, 3);
}

TEST_F(Stage, AStoppedActionChangesNothingMore) {
    auto move = MoveTo::make(1.0, {200, 100});
    move->setTag(7);
    node.runAction(std::move(move));
    node.runAction(RotateBy::make(1.0, 90));
    frames(30);
    // Halfway through the move, at x = 150; the next 30 frames would carry it to 200 if the stop
    // failed.
    node.stopActionByTag(7);
    frames(30);
    EXPECT_NEAR(node.position().x, 150, 1e-4);
    EXPECT_NEAR(node.rotation(), 90, 1e-4);  // the untagged one ran on

    node.runAction(RepeatForever::make(Sequence::make(MoveBy::make(0.1, {1, 0}), FadeOut::make(0.1))));
    // Three frames are 0.05 s, the middle of the first move, so a stop that let the step finish or
    // the fade begin would change the values saved below.
    frames(3);
    node.stopAllActions();
    const Vec2 at = node.position();
    const auto opacity = node.opacity();
    frames(60);
    EXPECT_EQ(node.position(), at);
    EXPECT_EQ(node.opacity(), opacity);
    EXPECT_EQ(node.runningActionCount(), 0u);
}

// Frame 6 ends the first move at x = 10 and fires the call, which stops the very sequence it runs
// in. The third step must never start, so x stays 10, and only the upward move added by the call
// goes on.
TEST_F(Stage, StoppingEverythingFromInsideAnActionsOwnCallIsSafeAndFinal) {
    CallLog log{{}, &frame};
    node.setPosition(0, 0);
    node.runAction(RepeatForever::make(Sequence::make(
        MoveBy::make(0.1, {10, 0}), CallFunc::make([&] {
            log.calls.emplace_back("stop", frame);
            // The running lambda belongs to an action being stopped here and still uses its
            // captures on the next statement, so that action must stay alive until the call
            // returns.
            node.stopAllActions();
            // Run during the tick: waits for the next one, so it has not moved when this tick ends.
            node.runAction(MoveBy::make(0.1, {0, 10}));
        }),
        MoveBy::make(0.1, {10, 0}))));
    // Would log in frame 30, well inside the 60 frames ticked below, so a log of one entry proves
    // it was stopped.
    node.runAction(Sequence::make(Delay::make(0.5), log.call("other")));  // stopped too
    frames(6);
    EXPECT_EQ(log.calls, (Calls{{"stop", 6}}));
    EXPECT_NEAR(node.position().x, 10, 1e-4);
    EXPECT_NEAR(node.position().y, 0, 1e-4);
    EXPECT_EQ(node.runningActionCount(), 1u);
    frames(60);
    EXPECT_EQ(log.calls.size(), 1u);
    EXPECT_NEAR(node.position().x, 10, 1e-4);
    EXPECT_NEAR(node.position().y, 10, 1e-4);
}

// The first action removes itself in the middle of the tick. The one after it must be neither
// skipped nor stepped twice in that frame, hence exactly 3 calls in 3 frames.
TEST_F(Stage, ACallThatStopsOnlyItsOwnActionLetsTheOthersStepOnce) {
    int a = 0, b = 0;
    auto first = Sequence::make(CallFunc::make([&] { ++a; node.stopActionByTag(1); }), Delay::make(1.0));
    first->setTag(1);
    node.runAction(std::move(first));
    // An instant action uses up no time, so the repeat has to give way after one round a tick or
    // the tick would never return.
    node.runAction(RepeatForever::make(CallFunc::make([&] { ++b; })));
    frames(3);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);  // an instant action repeated for ever runs once a frame
    EXPECT_EQ(node.runningActionCount(), 1u);
}

// Within one tick the actions finish one after another in the order they were run, and a counted
// repeat of an instant action makes all its rounds at once, unlike an endless one.
TEST_F(Stage, InstantAndZeroLengthActionsFinishInOneFrameInOrder) {
    CallLog log{{}, &frame};
    node.runAction(Repeat::make(log.call("r"), 3));
    node.runAction(Sequence::make(log.call("s1"), MoveTo::make(0.0, {5, 5}), log.call("s2")));
    node.runAction(Spawn::make(log.call("p"), ScaleTo::make(-1.0, 3.0f)));  // a negative duration is none
    frames(1);
    EXPECT_EQ(log.calls, (Calls{{"r", 1}, {"r", 1}, {"r", 1}, {"s1", 1}, {"s2", 1}, {"p", 1}}));
    EXPECT_EQ(node.position(), (Vec2{5, 5}));
    EXPECT_EQ(node.scale(), 3.0f);
    EXPECT_EQ(node.runningActionCount(), 0u);
}

// The first tick leaves 0.05 s after the delay, half a move, so x = 5; the next 0.45 s bring the
// moving time to 0.5 s, five moves, so x = 50. The spawn's scale is done in the first tick, yet
// its endless turn keeps the spawn itself running.
TEST_F(Stage, AnEndlessStepRunsForEverOnceReachedWithTheLeftoverTime) {
    node.setPosition(0, 0);
    node.runAction(Sequence::make(Delay::make(0.5), RepeatForever::make(MoveBy::make(0.1, {10, 0}))));
    node.runAction(Spawn::make(ScaleTo::make(0.5, 2.0f), RepeatForever::make(RotateBy::make(1.0, 360))));
    frames(1, 0.55);
    EXPECT_NEAR(node.position().x, 5, 1e-3);
    frames(1, 0.45);
    EXPECT_NEAR(node.position().x, 50, 1e-3);
    EXPECT_FLOAT_EQ(node.scale(), 2.0f);
    EXPECT_NEAR(node.rotation(), 360, 1e-3);
    EXPECT_EQ(node.runningActionCount(), 2u);
}

// Passes frame numbers by hand: the tick carrying the same number, 5, is ignored, and number 6
// moves the node by 60 / 60 = 1.
TEST(ActionRunnerFrames, AnActionRunInAFrameFirstAdvancesInTheNextFrame) {
    Engine engine;
    Node node;
    ActionRunner runner;
    runner.run(MoveBy::make(1.0, {60, 0}), node, 5);
    runner.tick(kFrame, 5);
    EXPECT_EQ(node.position().x, 0);
    runner.tick(kFrame, 6);
    EXPECT_NEAR(node.position().x, 1, 1e-4);
    EXPECT_EQ(runner.count(), 1u);
}

// In a debug build the death checks run each statement in a child process and expect it to abort
// with the message; in a release build the statement simply runs here, so its log lines can be
// read afterwards.
TEST(ActionRunnerFrames, ANullActionStopsADebugBuildAndIsIgnoredWithALogLineInARelease) {
    Engine engine;
    Node node;
    node.runAction(MoveBy::make(1.0, {60, 0}));
    ActionRunner runner;
    testing_support::LogCapture logs;
    EXPECT_DEBUG_DEATH(node.runAction(ActionPtr{}), "null action");
    EXPECT_DEBUG_DEATH(runner.run(nullptr, node, 6), "null action");
#ifdef NDEBUG
    EXPECT_TRUE(logs.anyContains("Node", "runAction: null action ignored"));
    EXPECT_TRUE(logs.anyContains("Actions", "run: null action ignored"));
#endif
    // Holds in both builds: the valid action run earlier is untouched and the runner has taken
    // nothing.
    EXPECT_EQ(node.runningActionCount(), 1u);
    EXPECT_EQ(runner.count(), 0u);
}

// The loop goes on stepping during the pause, but those 0.5 s must not be made up on resuming: 30
// frames before and 30 after give exactly 60.
TEST(ActionsThroughTheDirector, PausingStopsActionsAndResumingGoesOnFromWhereTheyWere) {
    Engine engine;
    FrameLoop loop(engine);
    auto scene = Scene::create();
    // The scene owns the node, and moving the scene into the director hands over the whole tree,
    // so this raw pointer stays usable while the node remains in it.
    Node* node = scene->addChild(Node::create());
    engine.director().runWithScene(std::move(scene));
    loop.step(kFrame, nullptr);  // the scene starts running
    node->runAction(MoveBy::make(1.0, {60, 0}));
    for (int i = 0; i < 30; ++i) loop.step(kFrame, nullptr);
    EXPECT_NEAR(node->position().x, 30, 1e-3);
    engine.director().pause();
    for (int i = 0; i < 30; ++i) loop.step(kFrame, nullptr);
    EXPECT_NEAR(node->position().x, 30, 1e-3);
    engine.director().resume();
    for (int i = 0; i < 30; ++i) loop.step(kFrame, nullptr);
    EXPECT_NEAR(node->position().x, 60, 1e-3);
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST(ActionsThroughTheDirector, ASceneBuiltBeforeItRunsShowsItsStartingStateInItsFirstFrame) {
    Engine engine;
    FrameLoop loop(engine);
    auto scene = Scene::create();
    Node* node = scene->addChild(Node::create());
    node->runAction(MoveBy::make(1.0, {60, 0}));  // built in frame 0, shown in frame 1
    engine.director().runWithScene(std::move(scene));
    loop.step(kFrame, nullptr);
    EXPECT_EQ(node->position().x, 0);
    // The first step only showed the start, so these bring the move to 59 of its 60 frames, and
    // the step after them ends it.
    for (int i = 0; i < 59; ++i) loop.step(kFrame, nullptr);
    EXPECT_EQ(node->runningActionCount(), 1u);
    loop.step(kFrame, nullptr);
    EXPECT_EQ(node->position().x, 60);
    EXPECT_EQ(node->runningActionCount(), 0u);

    // Added to the running tree in the frame it was run in: the usual next-frame start.
    auto late = Node::create();
    late->runAction(MoveBy::make(1.0, {60, 0}));
    Node* lateNode = engine.director().runningScene()->addChild(std::move(late));
    loop.step(kFrame, nullptr);
    EXPECT_NEAR(lateNode->position().x, 1, 1e-4);

    // Kept outside every tree for some frames, it counts from the frame in which it joins the director's.
    auto kept = Node::create();
    kept->runAction(MoveBy::make(1.0, {60, 0}));
    // Time spent outside the tree must not count; otherwise the node would jump ahead on joining.
    for (int i = 0; i < 5; ++i) loop.step(kFrame, nullptr);
    Node* keptNode = engine.director().runningScene()->addChild(std::move(kept));
    // Ticks without beginning a new frame, so the node meets the same frame number it joined in
    // and must stay at 0.
    engine.director().tick(kFrame);  // the rest of the frame it joined in
    EXPECT_EQ(keptNode->position().x, 0);
    loop.step(kFrame, nullptr);
    EXPECT_NEAR(keptNode->position().x, 1, 1e-4);
}

TEST(ActionsThroughTheDirector, ANodeTakenOutOfTheTreeByItsOwnCallRunsNoMoreActions) {
    Engine engine;
    FrameLoop loop(engine);
    engine.director().runWithScene(Scene::create());
    loop.step(kFrame, nullptr);
    Node* node = engine.director().runningScene()->addChild(Node::create());
    // Runs first in the tick and detaches the node, so the move and the second call behind it must
    // be skipped in that same tick.
    node->runAction(CallFunc::make([node] { node->removeFromParent(); }));
    node->runAction(MoveBy::make(1.0, {60, 0}));
    bool stepped = false;
    node->runAction(CallFunc::make([&] { stepped = true; }));
    engine.director().beginFrame();  // the next frame by hand, to look at the node before it is freed
    engine.director().tick(kFrame);
    // The reads through the raw pointer must stay ahead of endFrame, after which the node may be
    // gone.
    EXPECT_FALSE(node->isRunning());
    EXPECT_EQ(node->position().x, 0);
    EXPECT_FALSE(stepped);
    engine.director().endFrame();
}

// One round lasts 0.2 + 0.2 + 0.1 + 0.1 + 0.1 = 0.7 s, or 42 frames, so the 240 measured frames
// include several restarts, which must not allocate either.
TEST_F(Stage, SteadyTicksOfRunningActionsAllocateNothing) {
    auto anim = std::make_shared<Animation>();
    anim->frames = {"a", "b"};
    anim->delayPerFrame = 0.1;
    int calls = 0;
    node.runAction(RepeatForever::make(Sequence::make(
        Spawn::make(MoveBy::make(0.2, {1, 0}), EaseBackOut::make(ScaleTo::make(0.1, 2.0f))), Animate::make(anim),
        JumpBy::make(0.1, {0, 0}, 5, 1), CallFunc::make([&] { ++calls; }), FadeTo::make(0.1, 10),
        Repeat::make(RotateBy::make(0.05, 5), 2))));
    frames(120);  // every step has run at least once
    EXPECT_EQ(allocationsDuring([&] { frames(240); }), 0);
    // Guards against an empty result: a cycle that had stalled would allocate nothing too. Six
    // seconds in all give 8 calls.
    EXPECT_GT(calls, 5);
}

}  // namespace
