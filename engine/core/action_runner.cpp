#include "engine/core/action_runner.h"

#include <algorithm>  // Required for: std::max
#include <cassert>

#include "engine/core/log.h"
#include "engine/core/node.h"

namespace engine {

void ActionRunner::run(ActionPtr action, Node& target, std::uint64_t frame) {
    run(std::move(action), target, StartFrame(frame, !target.isRunning()));
}

void ActionRunner::run(ActionPtr action, Node& target, StartFrame start) {
    if (!action) {
        logWarning("Actions", "run: null action ignored");
        assert(false && "a null action was run");
        return;
    }
    action->start(target);
    // Whether an action ends is fixed when it is made.
    const bool endless = action->isEndless();
    // During a tick this may grow the vector; tick() reads entries by index and the actions themselves
    // live on the heap, so the one being stepped does not move.
    running_.push_back({std::move(action), &target, start, false, endless});
}

void ActionRunner::settleMade(std::uint64_t frame) {
    for (Running& r : running_) r.start.settleMade(frame);
}

void ActionRunner::stopAll() {
    for (Running& r : running_) {
        if (r.stopped) continue;
        r.stopped = true;
        anyStopped_ = true;
        r.action->stop();
    }
    if (!ticking_) {
        running_.clear();
        anyStopped_ = false;
    }
}

void ActionRunner::stopByTag(int tag) {
    for (Running& r : running_) {
        if (r.stopped || r.action->tag() != tag) continue;
        r.stopped = true;
        anyStopped_ = true;
        r.action->stop();
        break;
    }
    if (!ticking_) {
        std::erase_if(running_, [](const Running& r) { return r.stopped; });
        anyStopped_ = false;
    }
}

std::size_t ActionRunner::count() const {
    std::size_t n = 0;
    for (const Running& r : running_) n += r.stopped ? 0 : 1;
    return n;
}

inline bool ActionRunner::stepEntry(std::size_t i, double dt, std::uint64_t frame, std::uint64_t sceneStart,
                             bool wasOnStage) {
    Running& r = running_[i];
    const bool onStage = r.target->isRunning();
    // An action's callback may have taken the node out of the running tree: the rest wait for ever.
    if (wasOnStage && !onStage) return false;
    // A stopped entry goes at the end of this tick, so its start needs no settling.
    if (r.stopped || !r.start.counts(frame, onStage, sceneStart)) return true;
    Action* action = r.action.get();
    const bool endless = r.endless;
    action->step(dt);  // may grow running_: `r` is not used past this point
    if (!endless && !running_[i].stopped && action->isDone()) {
        running_[i].stopped = true;
        anyStopped_ = true;
        action->stop();
    }
    return true;
}

void ActionRunner::tick(double dt, std::uint64_t frame, std::uint64_t sceneStart) {
    if (ticking_) {
        logWarning("Actions", "tick: called from inside a tick of the same node; ignored");
        return;
    }
    ticking_ = true;
    dt = std::max(0.0, dt);
    // One action, the usual case, without the loop over several.
    if (running_.size() == 1) {
        stepEntry(0, dt, frame, sceneStart, running_.front().target->isRunning());
    } else {
        stepAll(dt, frame, sceneStart);
    }
    ticking_ = false;
    if (anyStopped_) removeStopped();
}

void ActionRunner::stepAll(double dt, std::uint64_t frame, std::uint64_t sceneStart) {
    // Actions run during this tick are appended beyond `count` and wait for the next one.
    const std::size_t count = running_.size();
    const bool wasOnStage = count > 0 && running_.front().target->isRunning();
    for (std::size_t i = 0; i < count; ++i) {
        if (!stepEntry(i, dt, frame, sceneStart, wasOnStage)) break;
    }
}

void ActionRunner::removeStopped() {
    anyStopped_ = false;
    std::erase_if(running_, [](const Running& r) { return r.stopped; });
}

}  // namespace engine
