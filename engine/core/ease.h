#pragma once
// Easing: pure curves, and actions that run an inner interval action through a curve.

#include "engine/core/actions.h"

namespace engine {

namespace easing {
// Piecewise parabola 7.5625 t^2 with breaks at 1/2.75, 2/2.75, 2.5/2.75.
double bounceOut(double t);
// (t-1)^2 ((s+1)(t-1) + s) + 1 with s = 1.70158; overshoots past 1 before settling.
double backOut(double t);
// t unchanged.
double none(double t);
}  // namespace easing

// Lasts as long as its inner action and applies curve(t) to it. Both curves give exactly 0 at 0 and 1 at 1.
// Easing an endless action just runs it.
class EaseAction : public IntervalAction {
public:
    bool isEndless() const override { return inner_ && inner_->isEndless(); }
    void start(Node& target) override;
    void step(double dt) override;
    void update(double t) override;
    void stop() override;

protected:
    EaseAction(ActionPtr inner, double (*curve)(double));
    EaseAction(const EaseAction& other);
    ActionPtr inner_;
    double (*curve_)(double);
};

class EaseBounceOut : public EaseAction {
public:
    static std::unique_ptr<EaseBounceOut> make(ActionPtr inner);
    ActionPtr clone() const override;

protected:
    using EaseAction::EaseAction;
};

// The plain bounce ease passes time through unchanged.
class EaseBounce : public EaseAction {
public:
    static std::unique_ptr<EaseBounce> make(ActionPtr inner);
    ActionPtr clone() const override;

protected:
    using EaseAction::EaseAction;
};

class EaseBackOut : public EaseAction {
public:
    static std::unique_ptr<EaseBackOut> make(ActionPtr inner);
    ActionPtr clone() const override;

protected:
    using EaseAction::EaseAction;
};

}  // namespace engine
