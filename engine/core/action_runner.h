#pragma once
// The running actions of one node, owned by that node and dying with it.

#include <cstdint>
#include <vector>

#include "engine/core/action.h"
#include "engine/core/start_frame.h"

namespace engine {

class ActionRunner {
public:
    // Starts `action` on `target` (the node owning this runner), made in `frame`: it first advances in a
    // later frame, by the rule of StartFrame (a scene built before it runs shows its starting state first).
    void run(ActionPtr action, Node& target, std::uint64_t frame);
    // The same with the start given (a node outside any director has no frame yet: StartFrame::unsettled).
    void run(ActionPtr action, Node& target, StartFrame start);
    // The owning node joined a director in `frame`: actions run before, outside any director, count from it.
    void settleMade(std::uint64_t frame);
    // Safe from inside an action's own callback: stopped actions are not stepped again, and their objects
    // live until the tick ends.
    void stopAll();
    // Stops the earliest-run action with this tag.
    void stopByTag(int tag);
    std::size_t count() const;  // running, not yet stopped or done
    bool empty() const { return running_.empty(); }
    // Steps every running action by dt seconds; finished ones are removed. Actions run during the tick
    // wait for the next one; once a callback takes the node out of the running tree, the rest are not
    // stepped.
    // `sceneStart` is the frame in which the running scene came on stage.
    void tick(double dt, std::uint64_t frame, std::uint64_t sceneStart = 0);

private:
    struct Running {
        ActionPtr action;
        Node* target;
        StartFrame start;
        bool stopped = false;
        bool endless = false;  // never done: not asked
    };
    // The tick's parts: every entry in turn; one entry (false once the owner has left the running tree and
    // the rest must wait); taking out the stopped ones.
    void stepAll(double dt, std::uint64_t frame, std::uint64_t sceneStart);
    bool stepEntry(std::size_t i, double dt, std::uint64_t frame, std::uint64_t sceneStart, bool wasOnStage);
    void removeStopped();
    std::vector<Running> running_;
    bool ticking_ = false;
    bool anyStopped_ = false;  // an entry stopped during the tick, to be taken out at its end
};

}  // namespace engine
