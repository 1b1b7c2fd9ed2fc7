#include "engine/core/director.h"

#include <cassert>

#include "engine/core/log.h"
#include "engine/core/renderer.h"
#include "engine/core/touch_dispatcher.h"

namespace engine {

const char* sceneOpName(SceneOp op) {
    switch (op) {
        case SceneOp::Run: return "run";
        case SceneOp::Replace: return "replace";
        case SceneOp::Push: return "push";
        case SceneOp::Pop: return "pop";
    }
    return "unknown";
}

Director::Director(TouchDispatcher& touches, KeyDispatcher& keys) : touches_(touches), keys_(keys) {}

Director::~Director() { clear(); }

void Director::clear() {
    // Destructors of nodes may release further nodes; keep going until nothing is left.
    while (!stack_.empty() || !pending_.empty() || !applying_.empty() || !released_.empty() || !freeing_.empty()) {
        while (!stack_.empty()) stack_.pop_back();  // top first
        pending_.clear();
        applying_.clear();
        released_.clear();
        freeing_.clear();
    }
}

namespace {

// A null scene is a bug of the caller: it stops a debug build, and a release build logs it and goes on
// with the scene it has.
bool refuseNull(const std::unique_ptr<Scene>& scene, const char* what) {
    if (scene) return false;
    logWarning("Director", "%s: null scene ignored (check that the scene's create() succeeded)", what);
    assert(false && "a null scene was passed to the director");
    return true;
}

}  // namespace

void Director::runWithScene(std::unique_ptr<Scene> scene) {
    if (refuseNull(scene, "runWithScene")) return;
    queue(SceneOp::Run, std::move(scene), false);
}

void Director::replaceScene(std::unique_ptr<Scene> scene) {
    if (refuseNull(scene, "replaceScene")) return;
    queue(SceneOp::Replace, std::move(scene), false);
}

void Director::pushScene(std::unique_ptr<Scene> scene) {
    if (refuseNull(scene, "pushScene")) return;
    queue(SceneOp::Push, std::move(scene), false);
}

void Director::queue(SceneOp op, std::unique_ptr<Scene> scene, bool wholeStack) {
    // From now on the scene's nodes belong to this director: they register, count frames and are freed here.
    scene->joinDirector(*this);
    pending_.push_back({op, std::move(scene), wholeStack});
}

void Director::popScene() { pending_.push_back({SceneOp::Pop, nullptr, false}); }

void Director::replaceSceneStack(std::unique_ptr<Scene> scene) {
    if (refuseNull(scene, "replaceSceneStack")) return;
    queue(SceneOp::Replace, std::move(scene), true);
}

Scene* Director::runningScene() const { return stack_.empty() ? nullptr : stack_.back().get(); }

void Director::applyPendingSceneChange() {
    if (pending_.empty()) return;
    // Changes asked for while these are applied (in onEnter, say) wait for the next frame.
    applying_.swap(pending_);
    for (Pending& p : applying_) {
        // The scene that stops running leaves the stage first: its layers unregister, so cancelling the
        // touches in progress reaches none of them, and the new scene never sees the rest of those touches.
        auto leaveTop = [&] {
            if (Scene* top = runningScene(); top && top->isRunning()) top->onExit();
            touches_.cancelAll();
        };
        switch (p.op) {
            case SceneOp::Run:
            case SceneOp::Replace:
                leaveTop();
                if (!stack_.empty()) sceneGoneFrame_ = frame_;
                if (p.wholeStack) {
                    while (!stack_.empty()) {
                        release(std::move(stack_.back()));
                        stack_.pop_back();
                    }
                } else if (!stack_.empty()) {
                    release(std::move(stack_.back()));
                    stack_.pop_back();
                }
                stack_.push_back(std::move(p.scene));
                break;
            case SceneOp::Push:
                leaveTop();
                stack_.push_back(std::move(p.scene));
                break;
            case SceneOp::Pop:
                if (stack_.empty()) {
                    logWarning("Director", "popScene with no scene running; ignored");
                    continue;
                }
                leaveTop();
                release(std::move(stack_.back()));
                stack_.pop_back();
                sceneGoneFrame_ = frame_;
                if (stack_.empty()) {
                    ended_ = true;
                    continue;
                }
                break;
        }
        Scene& running = *stack_.back();
        sceneStartFrame_ = frame_;
        running.onEnter();
        if (listener_) listener_(running, p.op);
    }
    applying_.clear();
}

void Director::pause() { paused_ = true; }

void Director::resume() { paused_ = false; }

void Director::setFrameSize(Size pixels) {
    if (pixels.width <= 0.0f || pixels.height <= 0.0f) {
        logWarning("Director", "frame size %gx%g ignored: both sides must be positive", pixels.width, pixels.height);
        return;
    }
    frameSize_ = pixels;
    hasView_ = true;
}

void Director::setDesignResolution(Size design) {
    if (design.width <= 0.0f || design.height <= 0.0f) {
        logWarning("Director", "design resolution %gx%g ignored: both sides must be positive", design.width,
                   design.height);
        return;
    }
    design_ = design;
}

bool Director::showsDesignAt(Vec2 viewPoint) const {
    if (fit_ == ViewFit::Stretch) return true;
    // Pixel (x, y) covers x..x+1: the viewport's right and bottom edges are outside it.
    const Rect vp = viewport();
    return viewPoint.x >= vp.minX() && viewPoint.x < vp.maxX() && viewPoint.y >= vp.minY() && viewPoint.y < vp.maxY();
}

Vec2 Director::convertToGL(Vec2 viewPoint) const {
    // Each axis scales on its own (they are equal when letterboxed); the view's y runs downwards.
    const Rect vp = viewport();
    const float sx = design_.width / vp.size.width;
    const float sy = design_.height / vp.size.height;
    return {(viewPoint.x - vp.origin.x) * sx, design_.height - (viewPoint.y - vp.origin.y) * sy};
}

Vec2 Director::convertToUI(Vec2 designPoint) const {
    const Rect vp = viewport();
    const float sx = vp.size.width / design_.width;
    const float sy = vp.size.height / design_.height;
    return {vp.origin.x + designPoint.x * sx, vp.origin.y + (design_.height - designPoint.y) * sy};
}

void Director::tick(double dt) {
    time_ += dt;
    if (paused_) return;
    if (Scene* scene = runningScene()) scene->tick(dt, frame_);
}

void Director::draw(Renderer& renderer) {
    if (paused_) return;
    if (Scene* scene = runningScene()) scene->visit(renderer, Affine::identity());
}

void Director::endFrame() {
    // Freeing may release more nodes (a destructor removing a child); those go in the next round.
    while (!released_.empty()) {
        freeing_.swap(released_);
        freeing_.clear();
    }
}

void Director::release(std::unique_ptr<Node> node) {
    if (node) released_.push_back(std::move(node));
}

}  // namespace engine
