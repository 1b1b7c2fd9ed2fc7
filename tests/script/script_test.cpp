// Input scripts: what each line means, what a bad line says, and in which frame each input lands.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/frame_loop.h"
#include "engine/core/touch.h"
#include "engine/script/script.h"
#include "engine/script/script_player.h"

namespace {

using engine::InputEvent;
using engine::ScriptCommand;
using engine::Vec2;
using Kind = ScriptCommand::Kind;
using Type = InputEvent::Type;

// The last command of a script that must parse.
ScriptCommand lastCommand(const std::string& text) {
    // The second argument is a label that error messages start with; the script text itself is
    // passed in memory.
    const engine::ScriptParseResult r = engine::parseScript(text, "play.txt");
    EXPECT_TRUE(r.ok()) << text << " -> " << r.error;
    // EXPECT_TRUE records a failure but does not leave the function, so a script that failed to
    // parse still gets here with no commands. Calling back() on an empty list would be undefined
    // behaviour, so a default command is returned and the caller's comparisons fail instead.
    return r.script.empty() ? ScriptCommand{} : r.script.commands().back();
}

// `want` is written with designated initialisers, so a field that a row leaves out keeps its
// ScriptCommand default. The test compares those fields too, which means "wait 1.5" must also
// leave the finger, size, name and arguments untouched.
struct GoodCase {
    const char* text;
    ScriptCommand want;
};

// In a row of several lines, just the last command is compared. The earlier lines put the fingers
// into the state that the parser demands: "move 400 700 id=1" is an error unless finger 1 went
// down before it.
TEST(ScriptParse, ReadsEveryCommandWithItsValues) {
    const GoodCase cases[] = {
        {"wait 1.5", {.kind = Kind::Wait, .seconds = 1.5}},
        {"wait 0", {.kind = Kind::Wait, .seconds = 0.0}},
        {"wait +2", {.kind = Kind::Wait, .seconds = 2.0}},
        {"  down 398 788   # finger 0", {.kind = Kind::Down, .point = {398, 788}}},
        {"down 10.5 -3 id=2", {.kind = Kind::Down, .point = {10.5f, -3}, .finger = 2}},
        {"down 1 1 id=1\nmove 400 700 id=1", {.kind = Kind::Move, .point = {400, 700}, .finger = 1}},
        {"down 1 1\nup 400 700", {.kind = Kind::Up, .point = {400, 700}}},
        {"tap 398 788", {.kind = Kind::Tap, .point = {398, 788}}},
        {"drag 100 900 500 500 0.8", {.kind = Kind::Drag, .seconds = 0.8, .point = {100, 900}, .end = {500, 500}}},
        {"back", {.kind = Kind::Back}},
        {"background", {.kind = Kind::Background}},
        {"foreground", {.kind = Kind::Foreground}},
        {"host ScaleMyView 90", {.kind = Kind::Host, .name = "ScaleMyView", .args = {"90"}}},
        {"host ScaleMyView abc", {.kind = Kind::Host, .name = "ScaleMyView", .args = {"abc"}}},  // the game judges
        {"host saveShareCallback", {.kind = Kind::Host, .name = "saveShareCallback"}},
        {"host store Ad_Gravity_Bottom true", {.kind = Kind::Host, .name = "store", .args = {"Ad_Gravity_Bottom", "true"}}},
        {"host store Scale_Ratio 0.75", {.kind = Kind::Host, .name = "store", .args = {"Scale_Ratio", "0.75"}}},
        {"surface 1536 2048", {.kind = Kind::Surface, .width = 1536, .height = 2048}},
        {"resize 600 800", {.kind = Kind::Resize, .width = 600, .height = 800}},
        // Going to the background cancels the touches in progress: a new touch of the same finger follows.
        {"down 1 1\ndown 2 2 id=1\nbackground\nforeground\ndown 3 3", {.kind = Kind::Down, .point = {3, 3}}},
        // ... and a lift of a cancelled finger, which a hand-written script may still send, is no error.
        {"down 1 1\nbackground\nforeground\nup 3 3", {.kind = Kind::Up, .point = {3, 3}}},
        {"screenshot out.png", {.kind = Kind::Screenshot, .name = "out.png"}},
        {"dump", {.kind = Kind::Dump}},
        {"\tquit\r", {.kind = Kind::Quit}},
    };
    for (const GoodCase& c : cases) {
        // The field checks below do not print the script, so the trace adds its text to their
        // failure messages. The checks are EXPECTs, so one bad row does not hide the rows after
        // it.
        SCOPED_TRACE(c.text);
        const ScriptCommand got = lastCommand(c.text);
        EXPECT_EQ(got.kind, c.want.kind);
        // The comparison is exact. Parsing "0.8" must give the same value as the literal 0.8 in
        // the table, with no tolerance for rounding on the way.
        EXPECT_EQ(got.seconds, c.want.seconds);
        EXPECT_EQ(got.point, c.want.point);
        EXPECT_EQ(got.end, c.want.end);
        EXPECT_EQ(got.finger, c.want.finger);
        EXPECT_EQ(got.width, c.want.width);
        EXPECT_EQ(got.height, c.want.height);
        EXPECT_EQ(got.name, c.want.name);
        EXPECT_EQ(got.args, c.want.args);
    }
}

TEST(ScriptParse, SkipsCommentsAndBlankLinesAndKeepsLineNumbers) {
    const auto r = engine::parseScript("# a script\n\n   \nwait 1 # one second\r\n#tap 1 1\ntap 2 2", "play.txt");
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.script.size(), 2u);
    EXPECT_EQ(r.script.commands()[0].line, 4);
    EXPECT_EQ(r.script.commands()[1].line, 6);
    EXPECT_TRUE(engine::parseScript("", "empty.txt").script.empty());
    // The three leading bytes are the UTF-8 byte order mark that some editors put at the start of
    // a file. If they were taken as part of the first word, that word would no longer read "wait"
    // and the line would be refused.
    EXPECT_TRUE(engine::parseScript("\xEF\xBB\xBFwait 1\n", "bom.txt").ok());
}

// `error` is the whole message, not a part of it, so a change to the wording, the quoting or the
// singular and plural forms in the parser has to be made in this table too.
struct BadCase {
    const char* text;
    const char* error;
};

TEST(ScriptParse, NamesFileLineAndReasonOfABadLine) {
    const BadCase cases[] = {
        {"jump 1 2", "play.txt:1: unknown command 'jump'"},
        {"wait 1\n\ndrag 1 2 3", "play.txt:3: drag needs 5 numbers, got 3"},
        {"wait", "play.txt:1: wait needs 1 number, got 0"},
        {"wait abc", "play.txt:1: wait: 'abc' is not a number"},
        {"wait nan", "play.txt:1: wait: 'nan' is not a number"},
        {"wait -1", "play.txt:1: wait: the time must not be negative, got -1"},
        {"wait 1e9", "play.txt:1: wait: the time must be at most 86400 s"},
        {"drag 0 0 1 1 -0.5", "play.txt:1: drag: the time must not be negative, got -0.5"},
        {"tap 1", "play.txt:1: tap needs 2 numbers, got 1"},
        {"tap 1 2x", "play.txt:1: tap: '2x' is not a number"},
        {"tap 1e300 2", "play.txt:1: tap: '1e300' is too far outside the window for a coordinate"},
        {"drag 0 0 0 -2e6 1", "play.txt:1: drag: '-2e6' is too far outside the window for a coordinate"},
        {"down 1 2 3", "play.txt:1: down needs 2 numbers and an optional id=N, got 3 values"},
        {"down 1 2 id=x", "play.txt:1: down: finger id 'x' is not a whole number of 0 or more"},
        {"down 1 2 id=-1", "play.txt:1: down: finger id '-1' is not a whole number of 0 or more"},
        {"back now", "play.txt:1: back takes no values, got 1"},
        {"quit 0", "play.txt:1: quit takes no values, got 1"},
        {"host", "play.txt:1: host needs a call name: ScaleMyView VALUE, saveShareCallback or store KEY VALUE"},
        {"host ScaleMyView", "play.txt:1: host ScaleMyView needs 1 value, got 0"},
        {"host saveShareCallback 1", "play.txt:1: host saveShareCallback takes no values, got 1"},
        {"host openShop",
         "play.txt:1: unknown host call 'openShop' (known: ScaleMyView VALUE, saveShareCallback or store KEY VALUE)"},
        {"host store Ad_Gravity_Bottom", "play.txt:1: host store needs a key and a value, got 1 value"},
        {"host store Ad_Gravity_Bottom true now", "play.txt:1: host store needs a key and a value, got 3 values"},
        {"host store Ad_Gravity_Bottom yes", "play.txt:1: host store: 'yes' is not true, false or a number"},
        {"host store Scale_Ratio inf", "play.txt:1: host store: 'inf' is not true, false or a number"},
        {"surface 100", "play.txt:1: surface needs 2 numbers, got 1"},
        {"surface 0 100", "play.txt:1: surface: '0' is not a size in pixels from 1 to 16384"},
        {"surface 100 1.5", "play.txt:1: surface: '1.5' is not a size in pixels from 1 to 16384"},
        {"resize 100", "play.txt:1: resize needs 2 numbers, got 1"},
        {"resize 100 99999", "play.txt:1: resize: '99999' is not a size in pixels from 1 to 16384"},
        {"screenshot", "play.txt:1: screenshot needs 1 file name, got 0"},
        // Touches a device could never send.
        {"# start\n\nmove 1 1", "play.txt:3: move: finger 0 is not down"},
        {"down 1 1\ndown 2 2", "play.txt:2: down: finger 0 is already down"},
        {"down 1 1 id=3\nup 1 1", "play.txt:2: up: finger 0 is not down"},
        {"down 1 1\ntap 3 3", "play.txt:2: tap uses finger 0, which is already down"},
        {"down 1 1\ndrag 1 1 2 2 1", "play.txt:2: drag uses finger 0, which is already down"},
        {"down 1 1\nbackground\nup 1 1\nup 1 1", "play.txt:4: up: finger 0 is not down"},
    };
    for (const BadCase& c : cases) {
        const auto r = engine::parseScript(c.text, "play.txt");
        EXPECT_EQ(r.error, c.error) << c.text;
        // One bad line discards the whole script, including good lines before it. In "wait
        // 1\n\ndrag 1 2 3" the wait is valid, yet no command is returned, so a caller cannot play
        // half a script by mistake.
        EXPECT_TRUE(r.script.empty()) << c.text;
    }
}

TEST(ScriptParse, LoadsAFileAndReportsOneThatCannotBeRead) {
    // The process id keeps test processes that run at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("pavrelo-script-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "play.txt";
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file, so the text is on disk before loadScript reads it on the next line.
    std::ofstream(file) << "tap 1 2\nwait x\n";
    // The message starts with the path as it was passed in, not with the bare file name, followed
    // by the line number in the same form that parseScript uses.
    EXPECT_EQ(engine::loadScript(file).error, file.string() + ":2: wait: 'x' is not a number");
    // Opening an output stream this way truncates the file, so the bad second line from before is
    // gone and one command remains.
    std::ofstream(file) << "tap 1 2\n";
    EXPECT_EQ(engine::loadScript(file).script.size(), 1u);

    EXPECT_EQ(engine::loadScript(dir / "absent.txt").error,
              (dir / "absent.txt").string() + ": cannot read: no such file or no permission");
    EXPECT_EQ(engine::loadScript(dir).error, dir.string() + ": cannot read: it is a directory");

    // Endless or huge input is refused after the limit, not read whole: a device, a script of blank lines.
    const std::string tooLarge = ": cannot read: a script is at most 64 MiB";
    // A device like this has no end and no useful size to ask for in advance, so the limit has to
    // hold for the bytes actually read.
    EXPECT_EQ(engine::loadScript("/dev/zero").error, "/dev/zero" + tooLarge);
    std::ofstream(file) << "tap 1 2\n";
    // Growing the file fills it with zero bytes without the test having to write them. One byte
    // over the limit is the smallest size that must be refused.
    std::filesystem::resize_file(file, engine::kMaxScriptBytes + 1);
    EXPECT_EQ(engine::loadScript(file).error, file.string() + tooLarge);
    std::filesystem::remove_all(dir);
}

// One frame as the player handed it out: its input and what else was due.
struct Frame {
    // Events in the order in which the player handed them to the callback during this one
    // nextFrame call.
    std::vector<InputEvent> input;
    engine::ScriptFrame due;
};

// Plays a script to its end (or `limit` frames).
std::vector<Frame> play(const std::string& text, std::size_t limit = 100000) {
    // A script that does not parse is reported here but still played, as an empty one, so callers
    // get at least one frame and may use back() on the result.
    const auto parsed = engine::parseScript(text, "play.txt");
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    engine::ScriptPlayer player(parsed.script);
    std::vector<Frame> frames;
    // The limit ends the loop should the player never report a stop. 100000 frames at 60 per
    // second is about 1667 seconds of script, far more than these tests need.
    while (frames.size() < limit) {
        Frame f;
        // One call stands for one frame: input events go to the callback while the call runs, and
        // everything else that is due comes back as the return value.
        f.due = player.nextFrame([&](InputEvent e) { f.input.push_back(std::move(e)); });
        frames.push_back(std::move(f));
        // The test reads the stored frame because `f` has just been moved from. Checking after
        // push_back keeps the stopping frame in the result, and the tests count on finding `done`
        // there.
        if (frames.back().due.stop()) break;
    }
    return frames;
}

// Index of the first frame whose input holds an event of `type` (-1 when none does).
long frameOf(const std::vector<Frame>& frames, Type type, std::size_t nth = 0) {
    // `nth` counts matching events from zero, not frames. The && evaluates nth-- just for events
    // of the wanted type: with nth = 1 the first match sees 1 and lowers it, and the second sees 0
    // and returns. Two taps in one frame therefore give the same index for 0 and 1.
    for (std::size_t i = 0; i < frames.size(); ++i)
        for (const InputEvent& e : frames[i].input)
            if (e.type == type && nth-- == 0) return static_cast<long>(i);
    return -1;
}

// A wait is its seconds times 60, rounded to whole frames, with the remainder passed on to the
// next wait. Ten waits of 0.01 s are 0.6 of a frame each: rounding them one by one would give 10
// frames, while carrying the remainder gives the correct 6.
TEST(ScriptPlayer, WaitsWholeFramesWithTheRoundingCarriedOver) {
    struct Case {
        const char* waits;
        long frames;  // between the two taps
    } cases[] = {
        {"wait 1.5", 90},
        {"wait 0.1", 6},
        {"wait 0", 0},
        {"wait 0.5\nwait 0.5", 60},
        {"wait 0.008", 0},  // 0.48 of a frame
        {"wait 0.009", 1},  // 0.54 of a frame
        {"wait 0.01\nwait 0.01\nwait 0.01\nwait 0.01\nwait 0.01\n"
         "wait 0.01\nwait 0.01\nwait 0.01\nwait 0.01\nwait 0.01",
         6},
        {"wait 0.25\nwait 0.25\nwait 0.25\nwait 0.25", 60},
    };
    for (const Case& c : cases) {
        const auto frames = play(std::string("tap 1 1\n") + c.waits + "\ntap 2 2");
        EXPECT_EQ(frameOf(frames, Type::TouchesBegan, 1) - frameOf(frames, Type::TouchesBegan, 0), c.frames) << c.waits;
        EXPECT_TRUE(frames.back().due.done) << c.waits;
        // Frames are indexed from 0, so "wait 1.5" plays frames 0 to 90, which is 91 in number.
        // The second tap is the last command, and it must not cost an extra frame to find that the
        // script has ended.
        EXPECT_EQ(static_cast<long>(frames.size()) - 1, c.frames) << c.waits << ": done in the frame of the last tap";
    }
}

TEST(ScriptPlayer, TapIsDownAndUpInOneFrameAtTheScriptPixels) {
    const auto frames = play("tap 398 788");
    // The size checks are ASSERTs because the lines after them index into the vectors; going on
    // with too few elements would read out of range.
    ASSERT_EQ(frames.size(), 1u);
    ASSERT_EQ(frames[0].input.size(), 2u);
    EXPECT_EQ(frames[0].input[0].type, Type::TouchesBegan);
    EXPECT_EQ(frames[0].input[1].type, Type::TouchesEnded);
    for (const InputEvent& e : frames[0].input) {
        ASSERT_EQ(e.touches.size(), 1u);
        EXPECT_EQ(e.touches[0].id, 0);
        // The player passes the script's pixels through unchanged. Turning them into design points
        // with the origin at the bottom happens later, on the way to the dispatcher.
        EXPECT_EQ(e.touches[0].viewPoint, (Vec2{398, 788}));
    }
    EXPECT_TRUE(frames[0].due.done);
}

// The down takes frame 0 by itself. Six moves follow in frames 1 to 6, each adding 400 / 6 to x
// and taking 100 from y, so the move in frame 3 is at (300, 600). The lift shares frame 6 with the
// last move, and the next script line starts in that frame as well.
TEST(ScriptPlayer, DragMovesOncePerFrameEvenlyAndLiftsOnTheLastMove) {
    const auto frames = play("drag 100 900 500 300 0.1\ntap 7 7");  // 0.1 s = 6 frames
    ASSERT_EQ(frames.size(), 7u);
    ASSERT_EQ(frames[0].input.size(), 1u);
    EXPECT_EQ(frames[0].input[0].type, Type::TouchesBegan);
    EXPECT_EQ(frames[0].input[0].touches[0].viewPoint, (Vec2{100, 900}));
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        ASSERT_GE(frames[k].input.size(), 1u);
        EXPECT_EQ(frames[k].input[0].type, Type::TouchesMoved);
        const Vec2 at = frames[k].input[0].touches[0].viewPoint;
        // Positions in between are floats worked out by division, so they get a small tolerance.
        // The end point is compared exactly further down, because rounding must not leave the
        // finger beside its target.
        EXPECT_NEAR(at.x, 100 + 400 * k / 6.0, 1e-3);
        EXPECT_NEAR(at.y, 900 - 600 * k / 6.0, 1e-3);
    }
    EXPECT_EQ(frames[6].input[0].touches[0].viewPoint, (Vec2{500, 300}));  // exactly on the end point
    ASSERT_EQ(frames[6].input.size(), 4u);  // the move, the lift, then the tap of the next line
    EXPECT_EQ(frames[6].input[1].type, Type::TouchesEnded);
    EXPECT_EQ(frames[6].input[1].touches[0].viewPoint, (Vec2{500, 300}));
    EXPECT_EQ(frames[6].input[2].type, Type::TouchesBegan);
    // The frames before the last hold the move and nothing else: no early lift and no second move.
    for (int k = 1; k < 6; ++k) EXPECT_EQ(frames[k].input.size(), 1u);
}

// Zero seconds leave no frames to spread the path over, yet the move is still sent. A handler thus
// sees the finger reach (3, 4) before the lift instead of a lift far from where it went down.
TEST(ScriptPlayer, DragOfNoTimeIsDownMoveAndUpInOneFrame) {
    const auto frames = play("drag 1 2 3 4 0");
    ASSERT_EQ(frames.size(), 1u);
    ASSERT_EQ(frames[0].input.size(), 3u);
    EXPECT_EQ(frames[0].input[0].type, Type::TouchesBegan);
    EXPECT_EQ(frames[0].input[1].type, Type::TouchesMoved);
    EXPECT_EQ(frames[0].input[2].type, Type::TouchesEnded);
    EXPECT_EQ(frames[0].input[2].touches[0].viewPoint, (Vec2{3, 4}));
}

// Both fingers go down in frame 0, and the other three commands land in frame 3 in script order.
// The last "up" names no id and so means finger 0, which is why the final event carries id 0.
TEST(ScriptPlayer, FingersKeepTheirIds) {
    const auto frames = play("down 10 10\ndown 20 20 id=1\nwait 0.05\nmove 25 25 id=1\nup 25 25 id=1\nup 10 10");
    ASSERT_EQ(frames.size(), 4u);  // 0.05 s = 3 frames
    ASSERT_EQ(frames[0].input.size(), 2u);
    EXPECT_EQ(frames[0].input[1].touches[0].id, 1);
    ASSERT_EQ(frames[3].input.size(), 3u);
    EXPECT_EQ(frames[3].input[0].type, Type::TouchesMoved);
    EXPECT_EQ(frames[3].input[0].touches[0].id, 1);
    EXPECT_EQ(frames[3].input[2].touches[0].id, 0);
}

// None of these commands takes time, so they share a single frame and keep their script order.
// With no finger down, going to the background adds no further events.
TEST(ScriptPlayer, KeysAndAppStatesBecomeTheirEvents) {
    const auto frames = play("back\nbackground\nforeground");
    ASSERT_EQ(frames.size(), 1u);
    ASSERT_EQ(frames[0].input.size(), 3u);
    EXPECT_EQ(frames[0].input[0].type, Type::BackKey);
    EXPECT_EQ(frames[0].input[1].type, Type::EnterBackground);
    EXPECT_EQ(frames[0].input[2].type, Type::EnterForeground);
}

// These commands do not pass through the input callback. They are returned in due.before, in
// script order, for whoever drives the player to carry out, so frame 0 still has just the two
// events of the tap. The 30 frames of "wait 0.5" put the last host call into frame 30, the 31st.
TEST(ScriptPlayer, HandsHostCallsSurfacesAndResizesOverBeforeTheFrame) {
    const auto frames =
        play("tap 1 1\nhost ScaleMyView 90\nsurface 800 600\nresize 600 800\nwait 0.5\nhost saveShareCallback");
    ASSERT_EQ(frames.size(), 31u);
    ASSERT_EQ(frames[0].due.before.size(), 3u);
    EXPECT_EQ(frames[0].due.before[2].kind, Kind::Resize);
    EXPECT_EQ(frames[0].due.before[2].height, 800);
    EXPECT_EQ(frames[0].due.before[0].kind, Kind::Host);
    EXPECT_EQ(frames[0].due.before[0].args, std::vector<std::string>{"90"});
    EXPECT_EQ(frames[0].due.before[1].kind, Kind::Surface);
    EXPECT_EQ(frames[0].due.before[1].width, 800);
    EXPECT_EQ(frames[0].input.size(), 2u);
    EXPECT_EQ(frames[30].due.before.size(), 1u);
    EXPECT_EQ(frames[30].due.before[0].name, "saveShareCallback");
}

// A dump or screenshot closes its frame, so two of them in a row cannot share one. Frame 0 has the
// first tap and the dump, frame 1 the second tap and a.png, and frame 2 has b.png alone.
TEST(ScriptPlayer, DumpsAndScreenshotsShowTheirFrameAndWhatFollowsRunsInTheNext) {
    const auto frames = play("tap 1 1\ndump\ntap 2 2\nscreenshot a.png\nscreenshot b.png");
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].input.size(), 2u);
    ASSERT_EQ(frames[0].due.after.size(), 1u);
    EXPECT_EQ(frames[0].due.after[0].kind, Kind::Dump);
    EXPECT_EQ(frames[1].input.size(), 2u);
    ASSERT_EQ(frames[1].due.after.size(), 1u);
    EXPECT_EQ(frames[1].due.after[0].name, "a.png");
    // The last command needs no frame of its own after it.
    ASSERT_EQ(frames[2].due.after.size(), 1u);
    EXPECT_EQ(frames[2].due.after[0].name, "b.png");
    EXPECT_TRUE(frames[2].due.done);
}

TEST(ScriptPlayer, QuitStopsInItsFrameAndNothingAfterItRuns) {
    engine::ScriptPlayer player(engine::parseScript("tap 1 1\nquit\ntap 2 2", "play.txt").script);
    std::vector<InputEvent> input;
    // The same vector collects the events of both calls, so an unchanged size after the second
    // call shows that nothing was queued.
    const auto queue = [&](InputEvent e) { input.push_back(std::move(e)); };
    const engine::ScriptFrame first = player.nextFrame(queue);
    EXPECT_TRUE(first.quit);
    // The quitting frame reports `quit` and not `done`, although the player already counts as
    // finished. A later call reports `done` and still does not run the second tap.
    EXPECT_FALSE(first.done);
    EXPECT_EQ(input.size(), 2u);
    EXPECT_TRUE(player.finished());
    const engine::ScriptFrame later = player.nextFrame(queue);
    EXPECT_TRUE(later.done);
    EXPECT_EQ(input.size(), 2u);
}

TEST(ScriptPlayer, ATrailingWaitIsPlayedOut) {
    const auto frames = play("wait 1");
    EXPECT_EQ(frames.size(), 61u);  // the wait's 60 frames, then the frame that finds nothing left
    EXPECT_TRUE(frames.back().due.done);
    // An empty script gives one frame that is already done, so a driver that checks for the stop
    // after each frame ends by itself.
    EXPECT_TRUE(play("").back().due.done);
}

// Records touches as the dispatcher delivers them, with the frame they arrived in.
struct TouchRecorder : engine::StandardTouchHandler {
    // Plain values are copied out of the touch, so the checks can run after the loop without
    // holding on to touch objects.
    struct Seen {
        char phase;
        Vec2 location;
        std::uint64_t frame;
    };
    // Must be set before the first touch arrives, since record() uses it without a check.
    engine::Engine* engine = nullptr;
    std::vector<Seen> seen;
    void record(char phase, const engine::TouchSet& set) {
        for (const engine::Touch* t : set) seen.push_back({phase, t->location(), engine->director().frameIndex()});
    }
    void touchesBegan(const engine::TouchSet& s) override { record('b', s); }
    void touchesMoved(const engine::TouchSet& s) override { record('m', s); }
    void touchesEnded(const engine::TouchSet& s) override { record('e', s); }
};

TEST(ScriptPlayer, TouchesReachTheDispatcherInDesignPointsThroughAFrameLoop) {
    engine::Engine engine;
    engine::FrameLoop loop(engine);
    TouchRecorder recorder;
    recorder.engine = &engine;
    engine.touches().addStandardHandler(&recorder, 0);

    engine::ScriptPlayer player(engine::parseScript("tap 100 24\nwait 0.5\ndrag 0 1024 768 0 0.05", "play.txt").script);
    for (int guard = 0; guard < 1000; ++guard) {
        // The player queues its events into the loop first, and step() then runs the frame that
        // delivers them. The stop is tested after step(), or the last move and the lift of the
        // drag would be queued but not delivered. The script needs 34 frames, well below the
        // guard.
        const engine::ScriptFrame f = player.nextFrame(loop);
        loop.step(1.0 / 60.0, nullptr);
        if (f.stop()) break;
    }
    // The recorder is declared after the engine and so is destroyed before it. Removing it here
    // keeps the dispatcher from holding a pointer to an object that is gone.
    engine.touches().removeHandler(&recorder);

    ASSERT_EQ(recorder.seen.size(), 7u);  // tap: 2; drag: down, 3 moves, up
    EXPECT_EQ(recorder.seen[0].phase, 'b');
    // The height is 1024, so y becomes 1024 - 24 = 1000. In the same way the drag from (0, 1024)
    // to (768, 0) arrives as (0, 0) to (768, 1024).
    EXPECT_EQ(recorder.seen[0].location, (Vec2{100, 1000}));  // window pixels, origin top left -> design points
    EXPECT_EQ(recorder.seen[1].phase, 'e');
    EXPECT_EQ(recorder.seen[0].frame, recorder.seen[1].frame);
    EXPECT_EQ(recorder.seen[2].frame - recorder.seen[0].frame, 30u);
    EXPECT_EQ(recorder.seen[2].location, (Vec2{0, 0}));
    EXPECT_EQ(recorder.seen[5].phase, 'm');
    EXPECT_EQ(recorder.seen[5].location, (Vec2{768, 1024}));
    EXPECT_EQ(recorder.seen[6].phase, 'e');
    // The drag's down is in frame 30 after the tap, and 0.05 s is three frames of moves. The lift
    // comes with the third move, three frames after the down.
    EXPECT_EQ(recorder.seen[6].frame - recorder.seen[2].frame, 3u);
}

}  // namespace
