#pragma once
// One frame, the same for every backend and the headless runner, in this order:
//   1. the scene change asked for during the frame before,
//   2. host work posted since (from any thread),
//   3. input events queued since (from any thread: touches, back key, background and foreground),
//   4. schedules and actions of the running scene,
//   5. drawing, when a renderer is given (headless runs pass one only when pixels are wanted), and after
//      the first drawing of a scene that replaced another, letting go of the pictures it did not draw,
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
    bool post(std::function<void()> work);
    // Thread-safe: input for the next frame (step 3), in the order it was handed in from every thread.
    // Work of step 2 may queue input too; it is dispatched in the same frame.
    bool queueInput(InputEvent event);
    // Thread-safe: the game is ending. Work and input handed in from now on are refused (post and
    // queueInput return false and drop them), so a host that goes on calling cannot pile up work that never
    // runs. The input that waited is dropped; the work that waited is handed back, for the caller to run
    // while the game still stands (a value the host stored just before the end is kept) or to drop.
    [[nodiscard]] std::vector<std::function<void()>> close();
    bool closed() const;

    // Called on the main thread as the game goes to the background (true) or comes back (false), before
    // the game hears of it: a platform's own part of pausing (the app library's host pauses its music).
    void setBackgroundListener(std::function<void(bool background)> listener) { backgroundListener_ = std::move(listener); }

    // Runs one frame of dt seconds. With a virtual clock installed, the clock advances by dt first.
    void step(double dt, Renderer* renderer);
    std::uint64_t framesRun() const { return frames_; }

private:
    Engine& engine_;
    mutable std::mutex mutex_;
    bool closed_ = false;  // guarded by mutex_
    std::vector<std::function<void()>> posted_, running_;  // posted_ guarded by mutex_
    std::vector<InputEvent> input_, inputRunning_;          // input_ guarded by mutex_
    std::function<void(bool)> backgroundListener_;
    std::uint64_t frames_ = 0;
    std::uint64_t picturesKeptSince_ = 0;  // the scene change whose leftover pictures were last dropped
};

}  // namespace engine
