#pragma once
// The concrete actions. Each has a static make(...) returning an owning pointer to a template.
// Durations are seconds; angles are degrees clockwise; positions are in the parent's space.

#include <cstdint>
#include <functional>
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

class MoveTo : public IntervalAction {
public:
    static std::unique_ptr<MoveTo> make(double duration, Vec2 position);
    ActionPtr clone() const override;
    void start(Node& target) override;
    void update(double t) override;

protected:
    MoveTo(double duration, Vec2 end) : IntervalAction(duration), end_(end) {}
    Vec2 end_, start_;
};

class MoveBy : public IntervalAction {
public:
    static std::unique_ptr<MoveBy> make(double duration, Vec2 delta);
    ActionPtr clone() const override;
    void start(Node& target) override;
    void update(double t) override;

protected:
    MoveBy(double duration, Vec2 delta) : IntervalAction(duration), delta_(delta) {}
    Vec2 delta_, start_;
};

class ScaleTo : public IntervalAction {
public:
    static std::unique_ptr<ScaleTo> make(double duration, float scale) { return make(duration, scale, scale); }
    static std::unique_ptr<ScaleTo> make(double duration, float scaleX, float scaleY);
    ActionPtr clone() const override;
    void start(Node& target) override;
    void update(double t) override;

protected:
    ScaleTo(double duration, float sx, float sy) : IntervalAction(duration), endX_(sx), endY_(sy) {}
    float endX_, endY_, startX_ = 1, startY_ = 1;
};

// Turns the shorter way: the difference is folded into -180..180.
class RotateTo : public IntervalAction {
public:
    static std::unique_ptr<RotateTo> make(double duration, float degrees);
    ActionPtr clone() const override;
    void start(Node& target) override;
    void update(double t) override;

protected:
    RotateTo(double duration, float degrees) : IntervalAction(duration), end_(degrees) {}
    float end_, start_ = 0, diff_ = 0;
};

class RotateBy : public IntervalAction {
public:
    static std::unique_ptr<RotateBy> make(double duration, float degrees);
    ActionPtr clone() const override;
    void start(Node& target) override;
    void update(double t) override;

protected:
    RotateBy(double duration, float degrees) : IntervalAction(duration), delta_(degrees) {}
    float delta_, start_ = 0;
};

// Opacity from its current value to `opacity`.
class FadeTo : public IntervalAction {
public:
    static std::unique_ptr<FadeTo> make(double duration, std::uint8_t opacity);
    ActionPtr clone() const override;
    void start(Node& target) override;
    void update(double t) override;

protected:
    FadeTo(double duration, std::uint8_t to) : IntervalAction(duration), end_(to) {}
    std::uint8_t end_, start_ = 255;
};

// Opacity 0 -> 255; the opacity is 0 from the moment the action starts.
class FadeIn : public IntervalAction {
public:
    static std::unique_ptr<FadeIn> make(double duration);
    ActionPtr clone() const override;
    void start(Node& target) override;
    void update(double t) override;

protected:
    using IntervalAction::IntervalAction;
};

// Opacity 255 -> 0; the opacity is 255 from the moment the action starts.
class FadeOut : public IntervalAction {
public:
    static std::unique_ptr<FadeOut> make(double duration);
    ActionPtr clone() const override;
    void start(Node& target) override;
    void update(double t) override;

protected:
    using IntervalAction::IntervalAction;
};

// position = start + delta * t, raised by height * 4 * f * (1 - f) with f the fraction of the current jump;
// `jumps` jumps (at least 1) over the duration, `height` in design points.
class JumpBy : public IntervalAction {
public:
    static std::unique_ptr<JumpBy> make(double duration, Vec2 delta, float height, int jumps);
    ActionPtr clone() const override;
    void start(Node& target) override;
    void update(double t) override;

protected:
    JumpBy(double duration, Vec2 delta, float height, int jumps)
        : IntervalAction(duration), delta_(delta), height_(height), jumps_(jumps < 1 ? 1 : jumps) {}
    Vec2 delta_, start_;
    float height_;
    int jumps_;
};

class JumpTo : public JumpBy {
public:
    static std::unique_ptr<JumpTo> make(double duration, Vec2 position, float height, int jumps);
    ActionPtr clone() const override;
    void start(Node& target) override;

protected:
    JumpTo(double duration, Vec2 end, float height, int jumps) : JumpBy(duration, {}, height, jumps), end_(end) {}
    Vec2 end_;
};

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
