/*
 * Gives actions their default, instant behaviour: a step applies full progress, whatever dt is.
 */
#include "engine/core/action.h"

namespace engine {

void Action::start(Node& target) {
    target_ = &target;
    elapsed_ = 0.0;
}

void Action::step(double dt) {
    elapsed_ += dt;
    update(1.0);
}

bool Action::isDone() const { return elapsed_ + kTimeEpsilon >= duration(); }

}  // namespace engine
