#pragma once
// Plays a parsed script into a frame loop, one frame at a time. The runner calls nextFrame() once per
// frame, before FrameLoop::step(); it queues that frame's input (touches, back key, background and
// foreground) into the loop and returns what else the runner has to do around the frame. The player
// knows nothing of windows or of the game: host calls, surface changes, screenshots and dumps are only
// handed back.
//
// Timing. Commands run one after the other within a frame until a `wait`, a `drag` or a `dump` /
// `screenshot` moves on to a later frame:
//  - `wait S` resumes S seconds later, counted in whole frames with the rounding error carried over, so
//    wait 1.5 is 90 frames at 1/60 s and ten waits of 0.01 s make 6 frames, not 10;
//  - `drag ... S` puts the finger down in this frame, moves it once in each of the next n frames (n = S in
//    frames, the last move on the end point) and lifts it in the frame of the last move, where the next
//    command runs; with n = 0 the move and the lift follow the down in the same frame;
//  - `tap` is a down and an up in the same frame;
//  - a dump or a screenshot shows the frame once it ran, so the commands after it run in the next frame;
//  - host calls, surface changes and window resizes go to the runner before the frame, whatever their
//    place in it.
// A script that ends, or says quit, asks the runner to stop after the frame that carries its last input.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/frame_loop.h"
#include "engine/script/script.h"

namespace engine {

struct ScriptFrame {
    std::vector<ScriptCommand> before;  // host calls, surface changes and resizes to carry out before the frame
    std::vector<ScriptCommand> after;   // dumps and screenshots to take once the frame ran
    bool quit = false;                  // the script said quit: stop after this frame
    bool done = false;                  // no command is left: stop after this frame
    bool stop() const { return quit || done; }
};

class ScriptPlayer {
public:
    explicit ScriptPlayer(Script script, double frameSeconds = 1.0 / 60.0);

    using InputQueue = std::function<void(InputEvent event)>;

    // Call once per frame before the frame runs. After the frame that reported quit or done, every
    // later call returns an empty frame that says done again.
    ScriptFrame nextFrame(FrameLoop& loop);
    // The same, handing this frame's input events, in order, to `queue`.
    ScriptFrame nextFrame(const InputQueue& queue);

    bool finished() const { return finished_; }
    // Commands not run yet that would do something (waits and quit do not count), for a run that ends early.
    std::size_t actionsLeft() const;
    const Script& script() const { return script_; }

private:
    struct Drag {
        Vec2 from, to;
        std::int64_t frames = 0;  // moves still to make: the last one lifts the finger
        std::int64_t total = 0;
    };
    std::int64_t framesFor(double seconds);
    static void queueTouch(const InputQueue& queue, InputEvent::Type type, int finger, Vec2 point);
    void continueDrag(const InputQueue& queue);

    Script script_;
    Script::Reader commands_;       // the commands not run yet
    double frameSeconds_;
    std::uint64_t frame_ = 0;       // frames played
    std::uint64_t resumeAt_ = 1;    // frame in which the next command runs
    double carry_ = 0.0;            // rounding error of the waits so far, in frames
    Drag drag_;
    bool dragging_ = false;
    bool finished_ = false;
};

}  // namespace engine
