#pragma once
// The running actions of one node, owned by that node and dying with it.

#include <cstdint>
#include <vector>

#include "engine/core/action.h"

namespace engine {

class ActionRunner {
public:
    // Starts `action` on `target` (the node owning this runner). It first advances in the next tick whose
    // frame is later than `frame` (the frame in which it was run). Run on a node of a scene being built
    // (outside the running tree, coming on stage through a scene change), it first advances in the frame
    // after the one in which that scene starts running, so a new scene's first frame is its starting state.
    void run(ActionPtr action, Node& target, std::uint64_t frame);
    // Safe from inside an action's own callback: stopped actions are not stepped again, and their objects
    // live until the tick ends.
    void stopAll();
    // Stops the earliest-run action with this tag.
    void stopByTag(int tag);
    std::size_t count() const;  // running, not yet stopped or done
    // Steps every running action by dt; finished ones are removed. Actions run during the tick wait for
    // the next one.
    void tick(double dt, std::uint64_t frame);

private:
    struct Running {
        ActionPtr action;
        Node* target;
        std::uint64_t startFrame;
        bool offStage;  // run while the target was outside the running tree, not yet ticked on it
        const void* sceneAtRun;  // the running scene then, to tell a scene change from a plain addChild
        bool stopped = false;
    };
    std::vector<Running> running_;
    bool ticking_ = false;
};

}  // namespace engine
