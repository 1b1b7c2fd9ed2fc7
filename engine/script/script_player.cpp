/*
 * Plays commands against a frame counter: nextFrame() first advances a drag in progress, then
 * reads commands until one pushes resumeAt_ past frame_ or none is left. Touches and key events go
 * to the queue at once, while work for the runner is collected in the returned ScriptFrame. Waits
 * and drags both go through framesFor() and share its carry.
 */
#include "engine/script/script_player.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

ScriptPlayer::ScriptPlayer(Script script, double frameSeconds)
    : script_(std::move(script)), commands_(script_.reader()), frameSeconds_(frameSeconds > 0.0 ? frameSeconds : 1.0 / 60.0) {}

std::int64_t ScriptPlayer::framesFor(double seconds) {
    // Rounds half up and carries the error into the next wait, so a run of short waits adds up right.
    const double exact = seconds / frameSeconds_ + carry_;
    // At 1/60 s a wait of 0.01 is 0.6 frames: it rounds to 1 and carries -0.4, the next comes to
    // 0.2 and rounds to 0.
    const double whole = std::max(0.0, std::floor(exact + 0.5));
    carry_ = exact - whole;
    return static_cast<std::int64_t>(whole);
}

void ScriptPlayer::queueTouch(const InputQueue& queue, InputEvent::Type type, int finger, Vec2 point) {
    queue({type, {TouchInput{finger, point}}});
}

void ScriptPlayer::continueDrag(const InputQueue& queue) {
    --drag_.frames;
    // done counts from 1, so a drag over 3 frames moves to 1/3, 2/3 and then the end, where
    // drag_.to is used itself to keep float rounding out.
    const std::int64_t done = drag_.total - drag_.frames;
    const float f = static_cast<float>(static_cast<double>(done) / static_cast<double>(drag_.total));
    const Vec2 at = drag_.frames == 0 ? drag_.to : drag_.from + (drag_.to - drag_.from) * f;
    queueTouch(queue, InputEvent::Type::TouchesMoved, 0, at);
    if (drag_.frames == 0) {
        queueTouch(queue, InputEvent::Type::TouchesEnded, 0, drag_.to);
        dragging_ = false;
    }
}

ScriptFrame ScriptPlayer::nextFrame(FrameLoop& loop) {
    return nextFrame([&loop](InputEvent event) { loop.queueInput(std::move(event)); });
}

ScriptFrame ScriptPlayer::nextFrame(const InputQueue& queue) {
    ScriptFrame out;
    if (finished_) {
        out.done = true;
        return out;
    }
    ++frame_;
    if (dragging_) continueDrag(queue);
    // A drag begun in frame 5 over 3 frames moves in 6, 7 and 8 and has set resumeAt_ to 8, so
    // reading goes on in the frame that lifted the finger.
    if (dragging_ || frame_ < resumeAt_) return out;

    using Kind = ScriptCommand::Kind;
    using Type = InputEvent::Type;
    ScriptCommand cmd;
    while (commands_.next(cmd)) {
        switch (cmd.kind) {
            case Kind::Wait: resumeAt_ = frame_ + static_cast<std::uint64_t>(framesFor(cmd.seconds)); break;
            case Kind::Down: queueTouch(queue, Type::TouchesBegan, cmd.finger, cmd.point); break;
            case Kind::Move: queueTouch(queue, Type::TouchesMoved, cmd.finger, cmd.point); break;
            case Kind::Up: queueTouch(queue, Type::TouchesEnded, cmd.finger, cmd.point); break;
            case Kind::Tap:
                queueTouch(queue, Type::TouchesBegan, 0, cmd.point);
                queueTouch(queue, Type::TouchesEnded, 0, cmd.point);
                break;
            case Kind::Drag: {
                queueTouch(queue, Type::TouchesBegan, 0, cmd.point);
                const std::int64_t frames = framesFor(cmd.seconds);
                drag_ = {cmd.point, cmd.end, frames, frames};
                if (frames == 0) {
                    queueTouch(queue, Type::TouchesMoved, 0, cmd.end);
                    queueTouch(queue, Type::TouchesEnded, 0, cmd.end);
                } else {
                    dragging_ = true;
                    resumeAt_ = frame_ + static_cast<std::uint64_t>(frames);
                }
                break;
            }
            case Kind::Back: queue({Type::BackKey, {}}); break;
            case Kind::Background: queue({Type::EnterBackground, {}}); break;
            case Kind::Foreground: queue({Type::EnterForeground, {}}); break;
            case Kind::Host:
            case Kind::Surface:
            case Kind::Resize: out.before.push_back(cmd); break;
            case Kind::Screenshot:
            case Kind::Dump:
                out.after.push_back(cmd);
                // With nothing left to read, no further frame is asked for, and done comes back
                // together with this last dump or screenshot.
                if (commands_.left() > 0) resumeAt_ = frame_ + 1;
                break;
            case Kind::Quit:
                out.quit = true;
                finished_ = true;
                return out;
        }
        // A trailing wait still plays out: done is set only once next() finds nothing in the frame
        // it resumes at.
        if (frame_ < resumeAt_) return out;
    }
    out.done = true;
    finished_ = true;
    return out;
}

std::size_t ScriptPlayer::actionsLeft() const {
    std::size_t n = dragging_ ? 1 : 0;
    // Counting runs on a copy, so the play position stays put. A drag in progress was already
    // read, hence the 1 above.
    Script::Reader rest = commands_;
    for (ScriptCommand cmd; rest.next(cmd);)
        if (cmd.kind != ScriptCommand::Kind::Wait && cmd.kind != ScriptCommand::Kind::Quit) ++n;
    return n;
}

}  // namespace engine
