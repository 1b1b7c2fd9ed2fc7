#include "engine/core/node.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <numbers>  // Required for: std::numbers::pi

#include "engine/core/director.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// Order of adding across all nodes; only its relative order matters.
std::uint64_t g_nextArrival = 1;

// Snapshots of child lists taken by tick, one per nesting level. A deque keeps the vectors of outer levels
// where they are while deeper levels are added, and each vector keeps its capacity, so a steady frame
// allocates nothing.
std::deque<std::vector<Node*>> g_tickScratch;
std::size_t g_tickDepth = 0;

bool drawsBefore(const Node& a, int z, std::uint64_t arrival, std::uint64_t aArrival) {
    return a.zOrder() < z || (a.zOrder() == z && aArrival < arrival);
}


}  // namespace

Node::Node() = default;

Node::~Node() = default;

void Node::attachChild(std::unique_ptr<Node> child, int z, int tag) {
    assert(child && "addChild needs a node");
    if (!child) return;
    assert(child->parent_ == nullptr);
    Node* raw = child.get();
    raw->parent_ = this;
    raw->z_ = z;
    if (tag != kNoTag) raw->tag_ = tag;
    raw->arrival_ = g_nextArrival++;
    if (director_) raw->joinDirector(*director_);
    // The newest child draws after every child of lower or equal z; one of lower z than the last child
    // leaves the list to be sorted later.
    if (!children_.empty() && z < children_.back()->z_) childrenUnsorted_ = true;
    children_.push_back(std::move(child));
    if (running_) raw->onEnter();
}

void Node::sortChildren() const {
    if (!childrenUnsorted_) return;
    childrenUnsorted_ = false;
    std::sort(children_.begin(), children_.end(), [](const std::unique_ptr<Node>& a, const std::unique_ptr<Node>& b) {
        return drawsBefore(*a, b->z_, b->arrival_, a->arrival_);
    });
}

std::vector<std::unique_ptr<Node>>::iterator Node::findChild(const Node* child) {
    // From the back: the latest added and the last in draw order (removeAllChildren's) are found first.
    auto it = std::find_if(children_.rbegin(), children_.rend(),
                           [&](const std::unique_ptr<Node>& c) { return c.get() == child; });
    return it == children_.rend() ? children_.end() : std::prev(it.base());
}

void Node::removeChild(Node* child) {
    if (child == nullptr || child->parent_ != this || findChild(child) == children_.end()) {
        logWarning("Node", "removeChild: the node is not a child of this %s; nothing removed", kind());
        return;
    }
    // onExit sees the node still attached; its callbacks may change the child list, so look again after.
    if (child->running_) child->onExit();
    auto it = findChild(child);
    if (it == children_.end()) return;  // already removed by its own onExit
    std::unique_ptr<Node> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    childRemoved(owned.get());
    if (director_) director_->release(std::move(owned));
    // Outside a director's tree there is no frame to outlive: the node dies here.
}

void Node::joinDirector(Director& director) {
    if (director_ == &director) return;
    director_ = &director;
    actions_.settleMade(director.frameIndex());
    timers_.settleMade(director.frameIndex());
    for (const auto& c : children_) c->joinDirector(director);
}

StartFrame Node::startNow() const {
    if (director_) return StartFrame(director_->frameIndex(), !running_);
    return StartFrame::unsettled(!running_);
}

void Node::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

void Node::removeAllChildren() {
    // Last in draw order first; each is found at the back, so the whole list goes in linear time.
    while (!children_.empty()) {
        sortChildren();
        removeChild(children_.back().get());
    }
}

void Node::reorderChild(Node* child, int z) {
    sortChildren();
    auto it = findChild(child);
    if (it == children_.end()) {
        logWarning("Node", "reorderChild: the node is not a child of this %s", kind());
        return;
    }
    child->z_ = z;
    // Move the child to its new place without allocating; it keeps its order of adding.
    auto target = std::find_if(children_.begin(), children_.end(), [&](const std::unique_ptr<Node>& c) {
        return c.get() != child && !drawsBefore(*c, z, child->arrival_, c->arrival_);
    });
    if (target > it) {
        std::rotate(it, it + 1, target);
    } else if (target < it) {
        std::rotate(target, it, it + 1);
    }
}

Node* Node::childByTag(int tag) const {
    sortChildren();
    for (const auto& c : children_) {
        if (c->tag_ == tag) return c.get();
    }
    return nullptr;
}

void Node::refreshLinear() const {
    // Most nodes keep their angle from frame to frame: the cosine and sine are worked out when it changes
    // (compared bit for bit, so that -0 gets its own sine).
    if (std::memcmp(&rotation_, &trigRotation_, sizeof rotation_) != 0) {
        const float radians = rotation_ * static_cast<float>(std::numbers::pi) / 180.0f;
        trigCos_ = std::cos(radians);
        trigSin_ = std::sin(radians);
        trigRotation_ = rotation_;
    }
    const float cs = trigCos_;
    const float sn = trigSin_;
    // Clockwise rotation in a y-up space: x' = x cos + y sin, y' = -x sin + y cos.
    linearA_ = cs * scaleX_;
    linearB_ = -sn * scaleX_;
    linearC_ = sn * scaleY_;
    linearD_ = cs * scaleY_;
    const Vec2 ap{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    anchorPoint_ = ap;
    anchorCarried_ = {linearA_ * ap.x + linearC_ * ap.y, linearB_ * ap.x + linearD_ * ap.y};
    linearStale_ = false;
}

Affine Node::nodeToWorld() const {
    Affine t = nodeToParent();
    for (const Node* p = parent_; p != nullptr; p = p->parent_) t = t.then(p->nodeToParent());
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const { return nodeToWorld().inverted().apply(world); }

Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorld().apply(local); }

Rect Node::boundingBox() const {
    return nodeToParent().apply(Rect{{0.0f, 0.0f}, contentSize_});
}

void Node::runAction(const Action& action) { actions_.run(action.clone(), *this, startNow()); }

void Node::runAction(ActionPtr action) {
    if (!action) {
        // A bug of the caller: a debug build stops, a release build logs it and runs nothing.
        logWarning("Node", "runAction: null action ignored");
        assert(false && "a null action was run");
        return;
    }
    actions_.run(std::move(action), *this, startNow());
}

void Node::stopAllActions() { actions_.stopAll(); }

void Node::stopActionByTag(int tag) { actions_.stopByTag(tag); }

std::size_t Node::runningActionCount() const { return actions_.count(); }

void Node::schedule(std::string key, Timers::Callback fn, double interval, unsigned repeat, double delay) {
    timers_.schedule(std::move(key), std::move(fn), interval, repeat, delay, startNow());
}

void Node::scheduleOnce(std::string key, Timers::Callback fn, double delay) {
    timers_.schedule(std::move(key), std::move(fn), delay, 0, delay, startNow());
}

void Node::unschedule(std::string_view key) { timers_.unschedule(key); }

void Node::unscheduleAll() { timers_.unscheduleAll(); }

bool Node::isScheduled(std::string_view key) const { return timers_.isScheduled(key); }

void Node::onEnter() {
    running_ = true;
    sortChildren();
    // Callbacks of entering children may add or remove siblings; walk a snapshot and skip the departed.
    std::vector<Node*> snapshot;
    snapshot.reserve(children_.size());
    for (const auto& c : children_) snapshot.push_back(c.get());
    for (Node* c : snapshot) {
        if (!running_) break;
        if (c->parent_ == this && !c->running_) c->onEnter();
    }
}

void Node::onExit() {
    sortChildren();
    std::vector<Node*> snapshot;
    snapshot.reserve(children_.size());
    for (const auto& c : children_) snapshot.push_back(c.get());
    for (Node* c : snapshot) {
        if (c->parent_ == this && c->running_) c->onExit();
    }
    running_ = false;
}

void Node::tick(double dt, std::uint64_t frame) {
    const bool wasRunning = running_;
    const std::uint64_t sceneStart = director_ ? director_->sceneStartFrame() : 0;
    if (!advanceIsEmpty_) advance(dt);
    if (!timers_.empty()) timers_.tick(dt, frame, running_, sceneStart);
    // A schedule may have taken this node out of the running tree: it is done for the frame.
    if (wasRunning && !running_) return;
    if (!actions_.empty()) actions_.tick(dt, frame, sceneStart);
    // Apart, so that a leaf's tick stays small.
    if (!children_.empty()) tickChildren(dt, frame, wasRunning);
}

void Node::tickChildren(double dt, std::uint64_t frame, bool wasRunning) {
    const std::size_t depth = g_tickDepth++;
    if (g_tickScratch.size() <= depth) g_tickScratch.emplace_back();
    std::vector<Node*>& snapshot = g_tickScratch[depth];
    sortChildren();
    snapshot.resize(children_.size());
    for (std::size_t i = 0; i < children_.size(); ++i) snapshot[i] = children_[i].get();
    for (std::size_t i = 0; i < snapshot.size(); ++i) {
        // A callback may have taken this node out of the running tree: its subtree is done for the frame.
        if (wasRunning && !running_) break;
        Node* c = snapshot[i];
        // Removed nodes stay allocated until the end of the frame, so reading parent_ is safe. A child with
        // nothing to do is not called; one that only runs actions (most sprites) has them stepped here, which
        // is all its tick would do.
        if (c->parent_ != this || c->idle()) continue;
        if (c->onlyActions()) {
            c->actions_.tick(dt, frame, c->director_ ? c->director_->sceneStartFrame() : 0);
        } else {
            c->tick(dt, frame);
        }
    }
    snapshot.clear();
    --g_tickDepth;
}

inline void Node::visitHere(Renderer& renderer, const Affine& parentToWorld) const {
    if (!visible_) return;
    const Affine toWorld = nodeToParent().then(parentToWorld);
    // Apart, so that a leaf's visit stays small.
    if (children_.empty()) {
        draw(renderer, toWorld);
    } else {
        visitChildren(renderer, toWorld);
    }
}

void Node::visit(Renderer& renderer, const Affine& parentToWorld) const { visitHere(renderer, parentToWorld); }

void Node::visitChildren(Renderer& renderer, const Affine& toWorld) const {
    sortChildren();
    // Drawing changes no tree, so the child list can be walked directly.
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->z_ < 0; ++i) children_[i]->visitHere(renderer, toWorld);
    draw(renderer, toWorld);
    for (; i < children_.size(); ++i) children_[i]->visitHere(renderer, toWorld);
}

}  // namespace engine
