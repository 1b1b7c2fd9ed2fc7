/*
 * Turns events stamped with a frame number into script lines. input(), resize() and finish() first
 * call waitUntil(), which writes the gap since at_ as one wait, and then add their own lines
 * through write(). begin() has to come before them, as it writes the header and sets the frame
 * length the waits are computed with. Frame numbers are expected not to go backwards.
 */
#include "engine/script/script_recorder.h"

#include "engine/core/log.h"
#include "engine/core/number_text.h"

namespace engine {

namespace {

constexpr const char* kTag = "Record";

// A coordinate as the double the float widens to: read back as a double and narrowed, it is the same float.
void appendCoordinate(std::string& line, float value) {
    line += ' ';
    appendNumber(line, static_cast<double>(value));
}

std::string touchLine(const char* verb, const TouchInput& touch) {
    std::string line = verb;
    appendCoordinate(line, touch.viewPoint.x);
    appendCoordinate(line, touch.viewPoint.y);
    // The id is left out for finger 0, the parser's default.
    if (touch.id != 0) line += " id=" + std::to_string(touch.id);
    return line;
}

// The casts drop any fraction, so 800.5 is written as 800.
std::string sizeText(Size size) {
    return std::to_string(static_cast<int>(size.width)) + " " + std::to_string(static_cast<int>(size.height));
}

}  // namespace

ScriptRecorder::ScriptRecorder(std::filesystem::path file, std::ofstream out)
    : file_(std::move(file)), out_(std::move(out)) {}

std::unique_ptr<ScriptRecorder> ScriptRecorder::open(const std::filesystem::path& file, std::string& error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot create the file (check the directory exists and is writable)";
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not reach it.
    return std::unique_ptr<ScriptRecorder>(new ScriptRecorder(file, std::move(out)));
}

void ScriptRecorder::begin(const Start& start) {
    frameSeconds_ = start.frameSeconds > 0.0 ? start.frameSeconds : 1.0 / 60.0;
    write("# A play recorded by " + start.program + " in a window of " + sizeText(start.window) + " pixels.");
    write("# Replay it with: pavrelo --headless --seed " + std::to_string(start.seed) +
          " --script FILE (add --trace T.jsonl to read what the game did)");
    // A replay starts at the player's default size; a window of another size is set before the first frame.
    if (!(start.window == start.replayWindow)) write("resize " + sizeText(start.window));
}

void ScriptRecorder::write(const std::string& line) {
    if (!healthy_) return;
    out_ << line << '\n';
    // Flushing before the check brings a failed write to light at this line instead of some lines
    // later, when the buffer fills.
    out_.flush();
    if (!out_) {
        healthy_ = false;
        logError(kTag, "cannot write to the recording %s; the recording stops here", file_.c_str());
    }
}

// at_ starts at 1, so at 1/60 s a first event in frame 91 gives 90 / 60, written as wait 1.5. An
// event in the frame already reached adds no wait and shares that frame with the lines before it.
void ScriptRecorder::waitUntil(std::uint64_t frame) {
    if (frame <= at_) return;
    std::string line = "wait ";
    appendNumber(line, static_cast<double>(frame - at_) * frameSeconds_);
    write(line);
    at_ = frame;
}

void ScriptRecorder::input(std::uint64_t frame, const InputEvent& event) {
    if (finished_) return;
    using Type = InputEvent::Type;
    waitUntil(frame);
    switch (event.type) {
        case Type::TouchesBegan:
            // Each touch gets a line of its own, so the player queues them as separate events
            // within the same frame.
            for (const TouchInput& t : event.touches) write(touchLine("down", t));
            break;
        case Type::TouchesMoved:
            for (const TouchInput& t : event.touches) write(touchLine("move", t));
            break;
        case Type::TouchesEnded:
            for (const TouchInput& t : event.touches) write(touchLine("up", t));
            break;
        case Type::TouchesCancelled:
            // A window never cancels a touch by itself (going to the background does, and is recorded).
            logWarning(kTag, "a cancelled touch in frame %llu has no script command; it is left out",
                       static_cast<unsigned long long>(frame));
            break;
        case Type::BackKey: write("back"); break;
        case Type::EnterBackground: write("background"); break;
        case Type::EnterForeground: write("foreground"); break;
    }
}

void ScriptRecorder::resize(std::uint64_t frame, Size size) {
    if (finished_) return;
    waitUntil(frame);
    write("resize " + sizeText(size));
}

void ScriptRecorder::finish(std::uint64_t frames) {
    if (finished_) return;
    // With no input at all, a run of 90 frames waits 89 frames from frame 1, and the player then
    // reports done in frame 90.
    waitUntil(frames);
    write("# the window closed after " + std::to_string(frames) + " frames");
    finished_ = true;
}

}  // namespace engine
