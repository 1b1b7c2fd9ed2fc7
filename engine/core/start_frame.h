#pragma once
// When an action or a schedule starts counting time; actions and schedules share this rule, so that a
// scene's actions and its schedules keep one timeline.
//
// Made in frame `made`, an entry counts from the first tick of a later frame. Made on a node outside the
// running tree, it is settled on the node's first tick on stage: if the running scene came on stage after
// `made` (a scene built in a handler and shown from the next frame, or a scene uncovered by a pop), it
// counts from the frame after that first one, so the scene's first frame shows its starting state.
// Added to the running scene in a later frame without a scene change, it keeps counting from `made`.

#include <cstdint>

namespace engine {

class StartFrame {
public:
    StartFrame(std::uint64_t made, bool offStage) : after_(made), offStage_(offStage) {}
    // True when the tick of `frame` counts; `onStage` says whether the owning node is in the running tree.
    bool counts(std::uint64_t frame, bool onStage);

private:
    std::uint64_t after_;  // ticks of later frames count
    bool offStage_;        // made off stage and not yet ticked on stage
};

}  // namespace engine
