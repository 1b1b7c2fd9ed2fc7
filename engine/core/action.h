#pragma once
// Actions change a node's properties over time. An action object is a template: running it on a node
// clones it (Node::runAction), so one template kept by a layer can be run again and again, on any node.
//
// Timing: an action's elapsed time advances by each frame's dt, starting with the frame after the one in
// which it was run (on a scene built before it comes on stage, after the scene's first frame; see
// StartFrame, which schedules follow too). Finite actions end exactly when their elapsed time reaches their
// duration (within kTimeEpsilon, so that sums of 1/60 s frames land on the intended second).

#include <memory>

namespace engine {

class Node;

inline constexpr double kTimeEpsilon = 1e-7;

class Action {
public:
    virtual ~Action() = default;

    // A fresh, unstarted copy with the same parameters (inner actions cloned too).
    virtual std::unique_ptr<Action> clone() const = 0;

    // Seconds; 0 for instant actions. Meaningless for endless actions (isEndless()).
    virtual double duration() const { return 0.0; }
    virtual bool isEndless() const { return false; }

    // Binds the action to a node and captures start values; resets elapsed time.
    virtual void start(Node& target);
    // Advances by dt seconds and applies the new progress.
    virtual void step(double dt);
    // Applies progress t (0..1) of this action to the target.
    virtual void update(double t) = 0;
    virtual bool isDone() const;
    // Unbinds from the target; a stopped action changes nothing more.
    virtual void stop() { target_ = nullptr; }

    Node* target() const { return target_; }
    double elapsed() const { return elapsed_; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    Action(const Action& other) : tag_(other.tag_) {}
    Action& operator=(const Action&) = delete;

    Node* target_ = nullptr;
    double elapsed_ = 0.0;
    int tag_ = -1;
};

using ActionPtr = std::unique_ptr<Action>;

}  // namespace engine
