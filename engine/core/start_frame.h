#pragma once
// When an action or a schedule starts counting time; actions and schedules share this rule, so that a
// scene's actions and its schedules keep one timeline.
//
// Made in frame `made`, an entry counts from the first tick of a later frame. Made on a node outside the
// running tree, it is settled on the node's first tick on stage: if the running scene came on stage after
// `made` (a scene built in a handler and shown from the next frame, or a scene uncovered by a pop), it
// counts from the frame after that first one, so the scene's first frame shows its starting state.
// Added to the running scene in a later frame without a scene change, it keeps counting from `made`.
// An entry made on a node that no director knows yet has no frame: it takes the frame in which the node's
// tree is handed to a director (settleMade), and counts as made in frame 0 until then.

#include <cstdint>

namespace engine {

class StartFrame {
public:
    StartFrame(std::uint64_t made, bool offStage) : after_(made), offStage_(offStage) {}
    // An entry of a node outside every director's tree, made in an unknown frame.
    static StartFrame unsettled(bool offStage) {
        StartFrame s(0, offStage);
        s.unsettled_ = true;
        return s;
    }
    // Gives an unsettled entry the frame in which its node joined a director; settled entries keep theirs.
    void settleMade(std::uint64_t made) {
        if (!unsettled_) return;
        after_ = made;
        unsettled_ = false;
    }
    // True when the tick of `frame` counts; `onStage` says whether the owning node is in the running tree,
    // `sceneStart` is the frame in which the running scene came on stage (0 outside a director).
    bool counts(std::uint64_t frame, bool onStage, std::uint64_t sceneStart) {
        if (offStage_ && onStage) {
            offStage_ = false;
            // Frame numbers rather than scene identities: a freed scene's address may come back for a new one.
            if (after_ < sceneStart && after_ < frame) after_ = frame;
        }
        return after_ < frame;
    }

private:
    std::uint64_t after_;  // ticks of later frames count
    bool offStage_;        // made off stage and not yet ticked on stage
    bool unsettled_ = false;
};

}  // namespace engine
