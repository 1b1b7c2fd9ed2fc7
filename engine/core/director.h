#pragma once
// The director runs scenes. A replace, push or pop asked for during a frame is applied at the start of the
// next frame (handlers run to their end first); from then on the old scene gets no input, schedule or
// action calls. Push and pop keep the scene below alive and paused. Scenes are owned by the director.
// Several changes asked for in one frame are applied in the order asked, each reported to the listener.
// The scene that stops running gets onExit before the touches in progress are cancelled, so neither it
// nor the next scene hears the rest of those touches.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/core/view_fit.h"

namespace engine {

class KeyDispatcher;
class Renderer;
class TouchDispatcher;

enum class SceneOp { Run, Replace, Push, Pop };
const char* sceneOpName(SceneOp op);  // "run", "replace", "push", "pop"

class Director {
public:
    // The dispatchers are the engine's; they outlive the director.
    Director(TouchDispatcher& touches, KeyDispatcher& keys);
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // Where the nodes of this director's scenes register for input.
    TouchDispatcher& touches() const { return touches_; }
    KeyDispatcher& keys() const { return keys_; }

    void runWithScene(std::unique_ptr<Scene> scene);  // the first scene; applied at the next frame too
    void replaceScene(std::unique_ptr<Scene> scene);  // replaces the top of the stack
    void pushScene(std::unique_ptr<Scene> scene);
    void popScene();  // popping the only scene ends the run (hasEnded)
    // Replaces the whole stack with one scene (leaving a pushed scene without returning below it).
    void replaceSceneStack(std::unique_ptr<Scene> scene);
    Scene* runningScene() const;
    std::size_t sceneCount() const { return stack_.size(); }
    bool hasPendingSceneChange() const { return !pending_.empty(); }
    bool hasEnded() const { return ended_; }

    // Called when a scene change has been applied, with the scene running from now on.
    void setSceneListener(std::function<void(Scene& running, SceneOp op)> listener) { listener_ = std::move(listener); }

    // Pause stops actions, schedules and drawing; resume restarts them.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // View (window or surface) size in pixels, and the design resolution, which fills it (stretch, each
    // axis its own factor) or keeps its shape between bars (letterbox), as the host chooses.
    bool hasView() const { return hasView_; }
    void setFrameSize(Size pixels);
    Size frameSize() const { return frameSize_; }
    void setDesignResolution(Size design);
    void setViewFit(ViewFit fit) { fit_ = fit; }
    ViewFit viewFit() const { return fit_; }
    // The view pixels that show the design area.
    Rect viewport() const { return designViewport(frameSize_, design_, fit_); }
    // Whether a view point shows the design area rather than a letterbox bar (a touch starting in a bar
    // reaches nothing). Stretched, every point does, also beyond the view's edges.
    bool showsDesignAt(Vec2 viewPoint) const;
    // What scenes read as the window size: the design resolution.
    Size winSize() const { return design_; }
    // View pixels (origin top left) <-> design points (origin bottom left).
    Vec2 convertToGL(Vec2 viewPoint) const;
    Vec2 convertToUI(Vec2 designPoint) const;

    double animationInterval() const { return animationInterval_; }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }

    // Frame steps, called by the frame loop. beginFrame starts frame frameIndex() + 1.
    void beginFrame() { ++frame_; }
    void applyPendingSceneChange();
    void tick(double dt);  // dt seconds of schedules and actions of the running scene; nothing when paused
    void draw(Renderer& renderer);  // the running scene; nothing when paused
    void endFrame();  // frees nodes released during the frame
    std::uint64_t frameIndex() const { return frame_; }
    // The frame in which the running scene last came on stage (run, replace, push, or uncovered by a pop).
    std::uint64_t sceneStartFrame() const { return sceneStartFrame_; }
    // The frame in which a scene last left the stack for good (replaced, or popped); 0 when none has.
    std::uint64_t sceneGoneFrame() const { return sceneGoneFrame_; }
    double time() const { return time_; }  // game seconds passed to tick() so far, paused or not

    // Keeps a removed node alive until the end of the frame.
    void release(std::unique_ptr<Node> node);
    // Frees every scene, pending or running, and every released node, without onExit calls; the engine
    // calls it when it shuts down, while its services still exist.
    void clear();

private:
    struct Pending {
        SceneOp op;
        std::unique_ptr<Scene> scene;
        bool wholeStack = false;
    };
    void queue(SceneOp op, std::unique_ptr<Scene> scene, bool wholeStack);

    TouchDispatcher& touches_;
    KeyDispatcher& keys_;
    std::vector<std::unique_ptr<Scene>> stack_;
    std::vector<Pending> pending_;
    std::vector<std::unique_ptr<Node>> released_;
    std::vector<std::unique_ptr<Node>> freeing_;  // released_ of the frame being ended; keeps its capacity
    std::vector<Pending> applying_;               // pending_ of the frame being started
    std::function<void(Scene&, SceneOp)> listener_;
    bool paused_ = false;
    bool ended_ = false;
    bool hasView_ = false;
    Size frameSize_{768, 1024};
    Size design_{768, 1024};
    ViewFit fit_ = ViewFit::Stretch;
    double animationInterval_ = 1.0 / 60.0;
    std::uint64_t frame_ = 0;
    std::uint64_t sceneStartFrame_ = 0;
    std::uint64_t sceneGoneFrame_ = 0;
    double time_ = 0.0;
};

}  // namespace engine
