/*
 * Runs an inner action along a curve: start and stop are passed on to it, and update hands it
 * curve_(t) in place of t. The make functions differ only in the type they build and the curve
 * they give the shared base. An ease owns its inner action, and a copy clones it.
 */
#include "engine/core/ease.h"

#include "engine/core/log.h"

namespace engine {

namespace easing {

double bounceOut(double t) {
    constexpr double k = 7.5625;
    if (t >= 1.0) return 1.0;
    if (t < 1.0 / 2.75) return k * t * t;
    if (t < 2.0 / 2.75) {
        // Moving t to the middle of its arc puts the low point there: t = 1.5/2.75 gives 0.75,
        // while both ends of the arc reach 1.
        t -= 1.5 / 2.75;
        return k * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return k * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return k * t * t + 0.984375;
}

double backOut(double t) {
    constexpr double s = 1.70158;
    const double u = t - 1.0;
    return u * u * ((s + 1.0) * u + s) + 1.0;
}

double none(double t) { return t; }

}  // namespace easing

// The duration is read before inner is moved into inner_, as the base class is built first.
EaseAction::EaseAction(ActionPtr inner, double (*curve)(double))
    : IntervalAction(inner ? inner->duration() : 0.0), inner_(std::move(inner)), curve_(curve) {
    if (!inner_) logWarning("Actions", "ease of a null action; it eases nothing");
}

EaseAction::EaseAction(const EaseAction& other)
    : IntervalAction(other), inner_(other.inner_ ? other.inner_->clone() : nullptr), curve_(other.curve_) {}

void EaseAction::start(Node& target) {
    IntervalAction::start(target);
    if (inner_) inner_->start(target);
}

void EaseAction::step(double dt) {
    // An endless action has no end to measure t against, so the curve is skipped and raw time
    // passed on. isEndless is true only with an inner action, so inner_ is not null here.
    if (isEndless()) {
        elapsed_ += dt;
        inner_->step(dt);
        return;
    }
    IntervalAction::step(dt);
}

void EaseAction::update(double t) {
    if (target_ && inner_) inner_->update(curve_(t));
}

void EaseAction::stop() {
    if (inner_) inner_->stop();
    IntervalAction::stop();
}

std::unique_ptr<EaseBounceOut> EaseBounceOut::make(ActionPtr inner) {
    return std::unique_ptr<EaseBounceOut>(new EaseBounceOut(std::move(inner), easing::bounceOut));
}
ActionPtr EaseBounceOut::clone() const { return ActionPtr(new EaseBounceOut(*this)); }

std::unique_ptr<EaseBounce> EaseBounce::make(ActionPtr inner) {
    return std::unique_ptr<EaseBounce>(new EaseBounce(std::move(inner), easing::none));
}
ActionPtr EaseBounce::clone() const { return ActionPtr(new EaseBounce(*this)); }

std::unique_ptr<EaseBackOut> EaseBackOut::make(ActionPtr inner) {
    return std::unique_ptr<EaseBackOut>(new EaseBackOut(std::move(inner), easing::backOut));
}
ActionPtr EaseBackOut::clone() const { return ActionPtr(new EaseBackOut(*this)); }

}  // namespace engine
