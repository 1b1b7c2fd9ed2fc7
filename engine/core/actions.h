#pragma once
// The concrete actions. Each has a static make(...) returning an owning pointer to a template.
// Durations are seconds; angles are degrees clockwise; positions are in the parent's space.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/action.h"
#include "engine/core/math.h"

namespace engine {

// Base of actions with a duration: step() advances elapsed and calls update(elapsed / duration), which is
// exactly 1 once elapsed is within kTimeEpsilon of the duration. Composites drive their inner actions
// through update(t) alone, so an inner action's own elapsed time stays 0; t may leave 0..1 under an
// overshooting ease.
class IntervalAction : public Action {
public:
    double duration() const override { return duration_; }
    void step(double dt) override;
    bool isDone() const override;

protected:
    // Progress 0..1 of the elapsed time.
    double progress() const;
    explicit IntervalAction(double duration) : duration_(duration > 0.0 ? duration : 0.0) {}  // NaN too
    IntervalAction(const IntervalAction&) = default;
    double duration_;
};

// A tween of one node property over the duration. `Tween` is made from what make() is given after the
// duration (its first part of the type `Tween::First`, so that it may be a braced point: {x, y}); begin()
// reads the node when the action starts (and may set the start value), apply() sets the value at progress t.
template <class Tween>
class PropertyTween final : public IntervalAction {
public:
    static std::unique_ptr<PropertyTween> make(double duration) { return made(duration, Tween()); }
    template <class T = Tween, class... Rest>
    static std::unique_ptr<PropertyTween> make(double duration, typename T::First first, Rest&&... rest) {
        return made(duration, Tween(first, std::forward<Rest>(rest)...));
    }
    ActionPtr clone() const override { return ActionPtr(new PropertyTween(*this)); }
    void start(Node& target) override {
        IntervalAction::start(target);
        tween_.begin(target);
    }
    void update(double t) override {
        if (target_) tween_.apply(*target_, t);
    }

private:
    static std::unique_ptr<PropertyTween> made(double duration, Tween tween) {
        return std::unique_ptr<PropertyTween>(new PropertyTween(duration, tween));
    }
    PropertyTween(double duration, Tween tween) : IntervalAction(duration), tween_(tween) {}
    PropertyTween(const PropertyTween&) = default;
    Tween tween_;
};

// What each property tween keeps and how it reads and sets its property (actions.cpp).
namespace tweens {

struct MoveTo {
    using First = Vec2;
    explicit MoveTo(Vec2 position) : end(position) {}
    void begin(Node& node);
    void apply(Node& node, double t) const;
    Vec2 end, from;
};

struct MoveBy {
    using First = Vec2;
    explicit MoveBy(Vec2 delta) : delta(delta) {}
    void begin(Node& node);
    void apply(Node& node, double t) const;
    Vec2 delta, from;
};

struct ScaleTo {
    using First = float;
    explicit ScaleTo(float scale) : ScaleTo(scale, scale) {}
    ScaleTo(float scaleX, float scaleY) : endX(scaleX), endY(scaleY) {}
    void begin(Node& node);
    void apply(Node& node, double t) const;
    float endX, endY, fromX = 1, fromY = 1;
};

struct RotateTo {
    using First = float;
    explicit RotateTo(float degrees) : end(degrees) {}
    void begin(Node& node);
    void apply(Node& node, double t) const;
    float end, from = 0, diff = 0;
};

struct RotateBy {
    using First = float;
    explicit RotateBy(float degrees) : delta(degrees) {}
    void begin(Node& node);
    void apply(Node& node, double t) const;
    float delta, from = 0;
};

struct FadeTo {
    using First = std::uint8_t;
    explicit FadeTo(std::uint8_t opacity) : end(opacity) {}
    void begin(Node& node);
    void apply(Node& node, double t) const;
    std::uint8_t end, from = 255;
};

struct FadeIn {
    void begin(Node& node);
    void apply(Node& node, double t) const;
};

struct FadeOut {
    void begin(Node& node);
    void apply(Node& node, double t) const;
};

struct JumpBy {
    using First = Vec2;
    JumpBy(Vec2 delta, float height, int jumps) : delta(delta), height(height), jumps(jumps < 1 ? 1 : jumps) {}
    void begin(Node& node);
    void apply(Node& node, double t) const;
    Vec2 delta, from;
    float height;
    int jumps;
};

struct JumpTo : JumpBy {
    using First = Vec2;
    JumpTo(Vec2 position, float height, int jumps) : JumpBy({}, height, jumps), end(position) {}
    void begin(Node& node);
    Vec2 end;
};

}  // namespace tweens

using MoveTo = PropertyTween<tweens::MoveTo>;    // make(duration, position)
using MoveBy = PropertyTween<tweens::MoveBy>;    // make(duration, delta)
using ScaleTo = PropertyTween<tweens::ScaleTo>;  // make(duration, scale) or make(duration, scaleX, scaleY)
// make(duration, degrees); turns the shorter way: the difference is folded into -180..180.
using RotateTo = PropertyTween<tweens::RotateTo>;
using RotateBy = PropertyTween<tweens::RotateBy>;  // make(duration, degrees)
// make(duration, opacity): opacity from its current value to `opacity`.
using FadeTo = PropertyTween<tweens::FadeTo>;
// make(duration): opacity 0 -> 255; the opacity is 0 from the moment the action starts.
using FadeIn = PropertyTween<tweens::FadeIn>;
// make(duration): opacity 255 -> 0; the opacity is 255 from the moment the action starts.
using FadeOut = PropertyTween<tweens::FadeOut>;
// make(duration, delta, height, jumps): position = start + delta * t, raised by height * 4 * f * (1 - f) with
// f the fraction of the current jump; `jumps` jumps (at least 1) over the duration, `height` in design points.
using JumpBy = PropertyTween<tweens::JumpBy>;
using JumpTo = PropertyTween<tweens::JumpTo>;  // make(duration, position, height, jumps)

class Delay : public IntervalAction {
public:
    static std::unique_ptr<Delay> make(double duration);
    ActionPtr clone() const override;
    void update(double) override {}

protected:
    using IntervalAction::IntervalAction;
};

// Runs its steps one after the other; each starts the moment the one before ends, carrying the leftover
// time, and the whole ends exactly at the sum of the durations. Several steps may end in one frame; instant
// steps (CallFunc) run when reached, in order. The first step starts with the sequence. An endless step
// makes the sequence endless: it runs for ever once reached, and steps after it never run. Null steps are
// dropped.
class Sequence : public IntervalAction {
public:
    static std::unique_ptr<Sequence> make(std::vector<ActionPtr> steps);
    template <class... A>
    static std::unique_ptr<Sequence> make(A&&... steps) {
        std::vector<ActionPtr> v;
        (v.push_back(std::forward<A>(steps)), ...);
        return make(std::move(v));
    }
    ActionPtr clone() const override;
    bool isEndless() const override { return endlessAt_ < steps_.size(); }
    void start(Node& target) override;
    void step(double dt) override;
    void update(double t) override;
    void stop() override;

protected:
    explicit Sequence(std::vector<ActionPtr> steps);
    // Finishes every step that ends by `time` (the last finite step only when `finishLast`) and starts the
    // one after. Returns false when a step's callback stopped the sequence.
    bool advanceTo(double time, bool finishLast);
    // Keeps the running step while it is a finite one not followed by an endless one (else forgets it), so
    // that a frame inside it reads only these: the step, where it begins and ends, its length, and whether
    // it is the last step.
    void keepCurrent();
    Action* kept_ = nullptr;
    double keptBegin_ = 0.0, keptEnd_ = 0.0, keptLength_ = 0.0;
    bool keptLast_ = false;
    std::vector<ActionPtr> steps_;
    std::vector<double> ends_;  // end time of each step (finite steps only)
    std::size_t endlessAt_;     // index of the first endless step, steps_.size() when none
    std::size_t current_ = 0;   // first step not yet finished
    bool started_ = false;      // current_ has been started
};

// Runs its actions together; lasts as long as the longest. A shorter action is finished (set to its end)
// once the spawn passes its duration and not touched again. An endless action makes the spawn endless.
class Spawn : public IntervalAction {
public:
    static std::unique_ptr<Spawn> make(std::vector<ActionPtr> actions);
    template <class... A>
    static std::unique_ptr<Spawn> make(A&&... actions) {
        std::vector<ActionPtr> v;
        (v.push_back(std::forward<A>(actions)), ...);
        return make(std::move(v));
    }
    ActionPtr clone() const override;
    bool isEndless() const override { return endless_; }
    void start(Node& target) override;
    void step(double dt) override;
    void update(double t) override;
    void stop() override;

protected:
    explicit Spawn(std::vector<ActionPtr> actions);
    std::vector<ActionPtr> actions_;
    std::vector<bool> finished_;
    bool endless_ = false;
};

// Runs the inner action `times` times back to back, restarting it (new start values) each time. An
// endless inner action simply runs for ever.
class Repeat : public IntervalAction {
public:
    static std::unique_ptr<Repeat> make(ActionPtr inner, unsigned times);
    ActionPtr clone() const override;
    bool isEndless() const override { return inner_ && inner_->isEndless(); }
    void start(Node& target) override;
    void step(double dt) override;
    void update(double t) override;
    void stop() override;

protected:
    Repeat(ActionPtr inner, unsigned times);
    ActionPtr inner_;
    unsigned times_;
    unsigned done_ = 0;           // runs finished
    bool innerStarted_ = false;   // the run after done_ has been started
};

// Restarts the inner action each time it ends, carrying the leftover time. Never done. An instant inner
// action runs once a frame.
class RepeatForever : public Action {
public:
    static std::unique_ptr<RepeatForever> make(ActionPtr inner);
    ActionPtr clone() const override;
    bool isEndless() const override { return true; }
    void start(Node& target) override;
    void step(double dt) override;
    void update(double) override {}
    bool isDone() const override { return false; }
    void stop() override;

protected:
    explicit RepeatForever(ActionPtr inner) : inner_(std::move(inner)) {}
    // Ends and restarts the inner run as often as the elapsed time passes its duration `d`. False when a
    // callback stopped this action.
    bool restartEnded(double d);
    ActionPtr inner_;
    double innerElapsed_ = 0.0;  // time into the current run of the inner action
    // The inner action's, read once at start: an action's duration does not change once it is made.
    double innerDuration_ = 0.0;
    bool innerEndless_ = false;
};

// Calls a function once, when reached. The function may stop or run actions, unschedule, or remove the
// node; it is called at most once per start.
class CallFunc : public Action {
public:
    static std::unique_ptr<CallFunc> make(std::function<void()> fn);
    ActionPtr clone() const override;
    void start(Node& target) override;
    void step(double dt) override;
    void update(double t) override;
    bool isDone() const override { return called_; }

protected:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    std::function<void()> fn_;
    bool called_ = false;
};

}  // namespace engine
