#pragma once
// One frame, the same for every backend and the headless runner, in this order:
//   1. the scene change asked for during the frame before,
//   2. host work queued since (from any thread),
//   3. input events queued since (touches, back key, background and foreground),
//   4. schedules and actions of the running scene,
//   5. drawing, when a renderer is given (headless runs pass one only when pixels are wanted),
//   6. freeing the nodes removed during the frame,
//   7. one write of the settings store when a flush was asked for during the frame (or since the last).

#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/touch_dispatcher.h"

namespace engine {

class Engine;
class Renderer;

struct InputEvent {
    enum class Type { TouchesBegan, TouchesMoved, TouchesEnded, TouchesCancelled, BackKey, EnterBackground, EnterForeground };
    Type type;
    std::vector<TouchInput> touches;  // touch events only
};

class FrameLoop {
public:
    explicit FrameLoop(Engine& engine) : engine_(engine) {}

    // Thread-safe: work for the main thread, run at the start of the next frame (step 2).
    void post(std::function<void()> work);
    // Main thread: input for the next frame (step 3).
    void queueInput(InputEvent event);

    // Runs one frame of dt seconds. With a virtual clock installed, the clock advances by dt first.
    void step(double dt, Renderer* renderer);
    std::uint64_t framesRun() const { return frames_; }

private:
    Engine& engine_;
    std::mutex mutex_;
    std::vector<std::function<void()>> posted_, running_;
    std::vector<InputEvent> input_, inputRunning_;
    std::uint64_t frames_ = 0;
};

}  // namespace engine
