#include "engine/core/frame_loop.h"

#include <vector>

#include "engine/core/application.h"
#include "engine/core/engine.h"

namespace engine {

bool FrameLoop::post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    if (closed_) return false;
    if (work) posted_.push_back(std::move(work));
    return true;
}

bool FrameLoop::queueInput(InputEvent event) {
    std::lock_guard lock(mutex_);
    if (closed_) return false;
    input_.push_back(std::move(event));
    return true;
}

std::vector<std::function<void()>> FrameLoop::close() {
    std::vector<std::function<void()>> work;
    std::vector<InputEvent> input;
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        work.swap(posted_);
        input.swap(input_);
    }
    return work;
}

bool FrameLoop::closed() const {
    std::lock_guard lock(mutex_);
    return closed_;
}

void FrameLoop::step(double dt, Renderer* renderer) {
    if (auto* virtualClock = dynamic_cast<VirtualClock*>(&engine_.clock())) virtualClock->advanceSeconds(dt);
    Director& director = engine_.director();
    director.beginFrame();
    director.applyPendingSceneChange();

    // Work posted while this runs (from any thread, or by the work itself) waits for the next frame.
    {
        std::lock_guard lock(mutex_);
        running_.swap(posted_);
    }
    for (auto& work : running_) work();
    running_.clear();

    // Input queued while this runs (a handler queueing more) waits for the next frame too.
    {
        std::lock_guard lock(mutex_);
        inputRunning_.swap(input_);
    }
    TouchDispatcher& touches = engine_.touches();
    for (InputEvent& event : inputRunning_) {
        // Handlers read design points, converted with the view size of this moment.
        for (TouchInput& t : event.touches) t.designPoint = director.convertToGL(t.viewPoint);
        // In the background nothing on screen is seen: touches reaching the game then go nowhere (those in
        // progress were cancelled when it left).
        const bool touch = event.type == InputEvent::Type::TouchesBegan || event.type == InputEvent::Type::TouchesMoved ||
                           event.type == InputEvent::Type::TouchesEnded;
        if (touch && director.isPaused()) continue;
        // A finger put down on a letterbox bar touches nothing of the game, nor do its moves and its end
        // (the dispatcher ignores touches it never saw begin).
        if (event.type == InputEvent::Type::TouchesBegan) {
            const auto inBars =
                std::erase_if(event.touches, [&](const TouchInput& t) { return !director.showsDesignAt(t.viewPoint); });
            if (inBars > 0 && event.touches.empty()) continue;
        }
        switch (event.type) {
            case InputEvent::Type::TouchesBegan: touches.touchesBegan(event.touches); break;
            case InputEvent::Type::TouchesMoved: touches.touchesMoved(event.touches); break;
            case InputEvent::Type::TouchesEnded: touches.touchesEnded(event.touches); break;
            case InputEvent::Type::TouchesCancelled: touches.touchesCancelled(event.touches); break;
            case InputEvent::Type::BackKey: engine_.keys().dispatchBack(); break;
            case InputEvent::Type::EnterBackground:
                // A finger on the glass when the app leaves never ends for the game: cancel it.
                touches.cancelAll();
                if (backgroundListener_) backgroundListener_(true);
                if (Application* app = engine_.application()) app->didEnterBackground();
                break;
            case InputEvent::Type::EnterForeground:
                if (backgroundListener_) backgroundListener_(false);
                if (Application* app = engine_.application()) app->willEnterForeground();
                break;
        }
    }
    inputRunning_.clear();

    director.tick(dt);
    if (renderer) director.draw(*renderer);
    // Once the scene that took another's place has been drawn, the pictures nothing drew since are let go
    // of: those of the scene that left (the ones both show were drawn again). Memory stays near one
    // scene's pictures however many rooms a session visits.
    if (renderer && !director.isPaused() && director.sceneGoneFrame() > picturesKeptSince_) {
        picturesKeptSince_ = director.sceneGoneFrame();
        engine_.textures().removeUnused();
    }
    director.endFrame();
    // However many writes the frame made, the store is written once.
    engine_.defaults().flushIfRequested();
    ++frames_;
}

}  // namespace engine
