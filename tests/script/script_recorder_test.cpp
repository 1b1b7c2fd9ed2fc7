// Recording: what a window received, frame by frame, written as a script that a script player plays back
// as the same input in the same frames, for as many frames as the recorded run lasted.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/frame_loop.h"
#include "engine/script/script.h"
#include "engine/script/script_player.h"
#include "engine/script/script_recorder.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::InputEvent;
using engine::Size;
using engine::TouchInput;
using Type = InputEvent::Type;

// Feeds a hand-written list of window events to a recorder, parses the file it wrote and plays
// that script back, expecting the same events in the same frames. One record type holds both the
// recorded and the replayed side, so the two lists can be compared entry by entry. Frames count
// from 1, and the recorder must be opened, begun, fed in frame order and finished before its file
// is read.
struct Received {
    std::uint64_t frame;
    bool resize = false;
    // For a resize this is only a filler: both sides carry the same touchless event, so the
    // comparison of events holds trivially and `size` decides.
    InputEvent event{Type::BackKey, {}};
    Size size{};
};

Received touch(std::uint64_t frame, Type type, int id, float x, float y) {
    return {frame, false, {type, {TouchInput{id, {x, y}, {}}}}, {}};
}
Received key(std::uint64_t frame, Type type) { return {frame, false, {type, {}}, {}}; }
Received resize(std::uint64_t frame, float w, float h) { return {frame, true, {Type::BackKey, {}}, {w, h}}; }

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Finger 0 goes down in frame 101 and again in frame 250 with no end between them. Since the
// counts must match, the replay may not add a release of its own.
TEST(ScriptRecorder, ARecordingPlaysBackTheSameInputInTheSameFramesForAsLong) {
    // A mouse press dragged over frames, a touch screen's second finger at fractional pixels, the back key,
    // a press cut short by the background and pressed again, a resize, several events in one frame.
    const std::vector<Received> received = {
        touch(1, Type::TouchesBegan, 0, 398, 788),
        touch(2, Type::TouchesMoved, 0, 400, 780),
        touch(2, Type::TouchesMoved, 0, 401.5f, 779),
        touch(5, Type::TouchesBegan, 1, 0.1f * 768, 2.0f / 3.0f * 1024),
        touch(9, Type::TouchesEnded, 1, 300.333f, 500.25f),
        touch(9, Type::TouchesEnded, 0, 410, 770),
        key(100, Type::BackKey),
        touch(101, Type::TouchesBegan, 0, 5, 5),
        key(130, Type::EnterBackground),
        key(250, Type::EnterForeground),
        touch(250, Type::TouchesBegan, 0, 6, 6),
        resize(251, 600, 800),
        touch(4000, Type::TouchesEnded, 0, 7, 7),
    };
    // Lies 321 frames after the last event, in frame 4000, so the script must also keep the idle
    // time at the end.
    constexpr std::uint64_t kFrames = 4321;

    testing_support::TempDir dir;
    const auto file = dir / "play.txt";
    std::string error;
    auto recorder = engine::ScriptRecorder::open(file, error);
    ASSERT_TRUE(recorder) << error;
    // The two window sizes are equal, so the only resize expected in the replay is the one from
    // frame 251.
    recorder->begin({.seed = 77, .window = {768, 1024}, .replayWindow = {768, 1024}, .program = "pavrelo test"});
    for (const Received& r : received) {
        if (r.resize) {
            recorder->resize(r.frame, r.size);
        } else {
            recorder->input(r.frame, r.event);
        }
    }
    recorder->finish(kFrames);
    EXPECT_TRUE(recorder->healthy());
    const std::string text = readFile(file);
    EXPECT_NE(text.find("--seed 77 --script"), std::string::npos) << text;

    const auto parsed = engine::parseScript(text, "play.txt");
    ASSERT_TRUE(parsed.ok()) << parsed.error << "\n" << text;
    engine::ScriptPlayer player(parsed.script);
    std::vector<Received> played;
    std::uint64_t frames = 0;
    // The cap ends the loop if the script never stops; the frame count check below then fails
    // instead of the test hanging.
    for (bool stop = false; !stop && frames < 100000;) {
        // Counted before `nextFrame` so that the callback stamps its events with the current
        // frame, the first being 1.
        ++frames;
        const engine::ScriptFrame frame = player.nextFrame([&](InputEvent e) { played.push_back({frames, false, e, {}}); });
        // Resizes don't come through the input callback but as commands to run before the frame,
        // so they are collected here.
        for (const auto& cmd : frame.before)
            if (cmd.kind == engine::ScriptCommand::Kind::Resize)
                played.push_back(resize(frames, static_cast<float>(cmd.width), static_cast<float>(cmd.height)));
        stop = frame.stop();
    }
    EXPECT_EQ(frames, kFrames) << "the replay lasts as long as the recorded run";
    // A resize reaches the runner before its frame's input: compare resizes and input apart.
    const auto split = [](const std::vector<Received>& all, bool resizes) {
        std::vector<Received> out;
        for (const Received& r : all)
            if (r.resize == resizes) out.push_back(r);
        return out;
    };
    for (bool resizes : {false, true}) {
        const auto want = split(received, resizes), got = split(played, resizes);
        // Must abort on a mismatch, because the loop below indexes `got` by the size of `want`.
        ASSERT_EQ(got.size(), want.size()) << text;
        for (std::size_t i = 0; i < want.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(got[i].frame, want[i].frame);
            EXPECT_EQ(got[i].event.type, want[i].event.type);
            EXPECT_EQ(got[i].size, want[i].size);
            ASSERT_EQ(got[i].event.touches.size(), want[i].event.touches.size());
            for (std::size_t t = 0; t < want[i].event.touches.size(); ++t) {
                EXPECT_EQ(got[i].event.touches[t].id, want[i].event.touches[t].id);
                // Exact float equality: values such as 300.333f or 2/3 of 1024 survive only if the
                // script's text carries enough digits.
                EXPECT_EQ(got[i].event.touches[t].viewPoint, want[i].event.touches[t].viewPoint) << "bit for bit";
            }
        }
    }
}

TEST(ScriptRecorder, AWindowOfAnotherSizeThanTheReplaysIsSetBeforeTheFirstFrame) {
    testing_support::TempDir dir;
    std::string error;
    auto recorder = engine::ScriptRecorder::open(dir / "play.txt", error);
    ASSERT_TRUE(recorder) << error;
    // The recorded window is 600x900 but a replay would open at 768x1024, so the script itself has
    // to set the size.
    recorder->begin({.seed = 1, .window = {600, 900}, .replayWindow = {768, 1024}, .program = "pavrelo"});
    recorder->finish(1);
    const auto parsed = engine::parseScript(readFile(dir / "play.txt"), "play.txt");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const auto commands = parsed.script.commands();
    // The resize is the sole command: a run of one frame without input adds no wait.
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].kind, engine::ScriptCommand::Kind::Resize);
    EXPECT_EQ(commands[0].width, 600);
    EXPECT_EQ(commands[0].height, 900);
}

TEST(ScriptRecorder, AFileThatCannotBeCreatedIsAnErrorNotASilentLoss) {
    testing_support::TempDir dir;
    std::string error;
    // The parent directory is never created, so opening the file fails; the result tests false and
    // `error` holds the reason.
    EXPECT_FALSE(engine::ScriptRecorder::open(dir / "no-such-dir" / "play.txt", error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
}

}  // namespace
