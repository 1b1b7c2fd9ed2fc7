/*
 * Implements property tweens, a function call, and the composites that chain, group and repeat
 * other actions. A frame enters through step(), which adds dt to the elapsed time; finite actions
 * turn that into progress and pass it to update(), and composites hand each inner action its own
 * local progress. Endless inner actions have no progress, so they are driven by step() instead.
 * Start values are read in start(), so it must come before any update. A callback may stop the
 * composite running it, which nulls target_; the loops therefore test target_ after running an
 * inner action.
 */
#include "engine/core/actions.h"

#include <algorithm>  // Required for: std::clamp, std::max
#include <cmath>      // Required for: std::fmod, std::lround

#include "engine/core/log.h"
#include "engine/core/node.h"

namespace engine {

namespace {

// Exact at both ends: lerp(a, b, 0) == a and lerp(a, b, 1) == b.
float lerp(float a, float b, double t) {
    // Progress outside 0..1 extrapolates: from 0 to 10, t = 1.2 gives 12.
    return static_cast<float>(static_cast<double>(a) * (1.0 - t) + static_cast<double>(b) * t);
}

Vec2 lerp(Vec2 a, Vec2 b, double t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }

// The clamp comes before the narrowing because eased progress can overshoot: 255 * 1.1 rounds to
// 281, which would wrap to 25 in eight bits.
std::uint8_t toOpacity(double value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 255.0)));
}

// Steps of a composite without the null ones, which are a caller's mistake.
std::vector<ActionPtr> withoutNulls(std::vector<ActionPtr> actions, const char* owner) {
    const auto nulls = std::erase(actions, nullptr);
    if (nulls > 0) logWarning("Actions", "%s: %zu null action(s) dropped", owner, static_cast<std::size_t>(nulls));
    return actions;
}

// Each entry is dereferenced unchecked, which relies on the composites' constructors having
// dropped the nulls.
std::vector<ActionPtr> cloneAll(const std::vector<ActionPtr>& actions) {
    std::vector<ActionPtr> copies;
    copies.reserve(actions.size());
    for (const ActionPtr& a : actions) copies.push_back(a->clone());
    return copies;
}

// A composite made through its constructor keeps the template's tag.
template <class T>
ActionPtr withTag(T* copy, int tag) {
    // The tag has to be set by hand here, as a composite's clone does not go through Action's copy
    // constructor, which carries it for Delay and the tweens.
    copy->setTag(tag);
    return ActionPtr(copy);
}

}  // namespace

// Snaps to exactly 1 near the end, so that 60 frames of 1/60 s summing to just under 1 still
// finish, and tests such as t == 1.0 in RotateTo hold. A zero duration also gives 1, which avoids
// the division.
double IntervalAction::progress() const {
    if (duration_ <= 0.0 || elapsed_ + kTimeEpsilon >= duration_) return 1.0;
    return std::max(0.0, elapsed_ / duration_);
}

void IntervalAction::step(double dt) {
    elapsed_ += dt;
    update(progress());
}

// An endless composite can still have a duration_, that of its finite part, so elapsed time alone
// would end it too early.
bool IntervalAction::isDone() const { return !isEndless() && elapsed_ + kTimeEpsilon >= duration_; }

namespace tweens {

void MoveTo::begin(Node& node) { from = node.position(); }
void MoveTo::apply(Node& node, double t) const { node.setPosition(lerp(from, end, t)); }

void MoveBy::begin(Node& node) { from = node.position(); }
// Computed from the captured start each time rather than added to the current position, so
// rounding does not pile up; any other change of position made meanwhile is overwritten.
void MoveBy::apply(Node& node, double t) const { node.setPosition(lerp(from, from + delta, t)); }

void ScaleTo::begin(Node& node) {
    fromX = node.scaleX();
    fromY = node.scaleY();
}
void ScaleTo::apply(Node& node, double t) const { node.setScale(lerp(fromX, endX, t), lerp(fromY, endY, t)); }

void RotateTo::begin(Node& node) {
    from = node.rotation();
    // fmod leaves a value strictly between -360 and 360, so one correction is enough. From 350 to
    // 10 the difference is -340, which becomes 20: the node turns on through 360 instead of back.
    float d = std::fmod(end - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    diff = d;
}
void RotateTo::apply(Node& node, double t) const {
    // The end lands on the asked angle itself rather than an equal one a turn away (370 for 10).
    node.setRotation(t == 1.0 ? end : static_cast<float>(from + diff * t));
}

void RotateBy::begin(Node& node) { from = node.rotation(); }
void RotateBy::apply(Node& node, double t) const { node.setRotation(lerp(from, from + delta, t)); }

void FadeTo::begin(Node& node) { from = node.opacity(); }
void FadeTo::apply(Node& node, double t) const { node.setOpacity(toOpacity(lerp(from, end, t))); }

// Inside a Sequence this happens when the step is reached, not when the sequence starts; in a
// Spawn it happens at once.
void FadeIn::begin(Node& node) { node.setOpacity(0); }
void FadeIn::apply(Node& node, double t) const { node.setOpacity(toOpacity(255.0 * t)); }

void FadeOut::begin(Node& node) { node.setOpacity(255); }
void FadeOut::apply(Node& node, double t) const { node.setOpacity(toOpacity(255.0 * (1.0 - t))); }

void JumpBy::begin(Node& node) { from = node.position(); }
void JumpBy::apply(Node& node, double t) const {
    // With 2 jumps, t = 0.25 gives f = 0.5, the top of the first jump, where lift equals height.
    // At t = 1, f wraps to 0, so the node lands with no lift left.
    const double f = std::fmod(t * jumps, 1.0);
    const double lift = static_cast<double>(height) * 4.0 * f * (1.0 - f);
    const Vec2 along = lerp(from, from + delta, t);
    node.setPosition(along.x, static_cast<float>(along.y + lift));
}

void JumpTo::begin(Node& node) {
    JumpBy::begin(node);
    // The base must have captured `from` first. With delta derived at each start, JumpBy::apply
    // serves unchanged and the jump ends at `end` from any starting point.
    delta = end - from;
}

}  // namespace tweens

std::unique_ptr<Delay> Delay::make(double duration) { return std::unique_ptr<Delay>(new Delay(duration)); }
// The copy carries the duration and tag but starts unbound with no elapsed time, since Action's
// copy constructor takes only the tag.
ActionPtr Delay::clone() const { return ActionPtr(new Delay(*this)); }

// endlessAt_ reads steps_.size(), so steps_ must stay declared before it. Finite steps of 1 s and
// 2 s give ends_ {1, 3} and duration_ 3; a following endless step adds no entry and leaves
// duration_ at 3.
Sequence::Sequence(std::vector<ActionPtr> steps)
    : IntervalAction(0.0), steps_(withoutNulls(std::move(steps), "Sequence")), endlessAt_(steps_.size()) {
    double end = 0.0;
    for (std::size_t i = 0; i < steps_.size(); ++i) {
        if (steps_[i]->isEndless()) {
            endlessAt_ = i;
            if (i + 1 < steps_.size())
                logWarning("Actions", "Sequence: step %zu never ends, so the %zu step(s) after it never run", i,
                           steps_.size() - i - 1);
            break;
        }
        end += steps_[i]->duration();
        ends_.push_back(end);
    }
    duration_ = end;
}

std::unique_ptr<Sequence> Sequence::make(std::vector<ActionPtr> steps) {
    return std::unique_ptr<Sequence>(new Sequence(std::move(steps)));
}

ActionPtr Sequence::clone() const { return withTag(new Sequence(cloneAll(steps_)), tag_); }

// Only the first step is started here. Later ones start when reached, so that they capture the
// values left by the steps before them.
void Sequence::start(Node& target) {
    IntervalAction::start(target);
    current_ = 0;
    started_ = false;
    kept_ = nullptr;
    if (!steps_.empty()) {
        steps_[0]->start(target);
        started_ = true;
    }
    keepCurrent();
}

void Sequence::keepCurrent() {
    const bool last = current_ + 1 == steps_.size();
    // A step right before an endless one is not kept, nor is the endless step itself, which has no
    // entry in ends_.
    if (!started_ || current_ >= endlessAt_ || (current_ + 1 >= endlessAt_ && !last)) {
        kept_ = nullptr;
        return;
    }
    kept_ = steps_[current_].get();
    keptLast_ = last;
    keptBegin_ = current_ == 0 ? 0.0 : ends_[current_ - 1];
    keptEnd_ = ends_[current_];
    keptLength_ = keptEnd_ - keptBegin_;
}

bool Sequence::advanceTo(double time, bool finishLast) {
    // The running step may change below, so the shortcut is dropped until keepCurrent() sets it
    // again.
    kept_ = nullptr;
    while (current_ < endlessAt_) {
        if (!started_) {
            steps_[current_]->start(*target_);
            started_ = true;
        }
        // The last step is left to update() before the end, so that an overshooting ease reaches it.
        if (current_ + 1 == steps_.size() && !finishLast) return true;
        // With ends_ {1, 1, 3} and time 1.1, the first step and the instant second one both finish
        // in this call, and the third is started.
        if (time + kTimeEpsilon < ends_[current_]) return true;
        // Full progress is applied before the next step starts, so the next one reads exact end
        // values, even if no frame landed on the end.
        steps_[current_]->update(1.0);
        if (!target_) return false;  // the step's callback stopped us
        ++current_;
        started_ = false;
    }
    // Reached with current_ at the endless step, which is started here, or past the last step,
    // where nothing is left to start.
    if (current_ < steps_.size() && !started_) {
        steps_[current_]->start(*target_);
        started_ = true;
    }
    return true;
}

void Sequence::update(double t) {
    if (!target_) return;
    const double time = t * duration_;
    // Most frames stay inside the step already running: nothing to advance. The last step runs on until
    // the end (t = 1), and is not clamped, so that an overshooting ease reaches it.
    if (kept_ && (keptLast_ ? t < 1.0 : time + kTimeEpsilon < keptEnd_)) {
        double local = keptLength_ > 0.0 ? (time - keptBegin_) / keptLength_ : 1.0;
        if (!keptLast_) local = std::clamp(local, 0.0, 1.0);
        kept_->update(local);
        return;
    }
    if (steps_.empty()) return;
    // False for the last finite step too, which sends it through advanceTo() to be finished once t
    // reaches 1.
    const bool inCurrent = started_ && current_ + 1 < endlessAt_ && time + kTimeEpsilon < ends_[current_];
    // Past the finite steps there is nothing to apply: either all is done or the endless step has
    // taken over, and that one moves through step() only.
    if (!inCurrent && (!advanceTo(time, t >= 1.0) || current_ >= endlessAt_)) return;
    keepCurrent();
    const double begin = current_ == 0 ? 0.0 : ends_[current_ - 1];
    const double length = ends_[current_] - begin;
    // A step running from 1 to 3 at time 1.1 gets local progress 0.05. An instant step has no
    // length to divide by and goes straight to 1.
    double local = length > 0.0 ? (time - begin) / length : 1.0;
    if (current_ + 1 < steps_.size()) local = std::clamp(local, 0.0, 1.0);
    steps_[current_]->update(local);
}

// Once endless, the finite steps are still driven by progress over duration_, then the endless one
// by raw dt.
void Sequence::step(double dt) {
    if (!isEndless()) {
        IntervalAction::step(dt);
        return;
    }
    elapsed_ += dt;
    if (!target_) return;
    if (current_ >= endlessAt_) {
        steps_[current_]->step(dt);
        return;
    }
    const double reachedAt = duration_;  // the endless step starts where the finite ones end
    if (!advanceTo(elapsed_, true)) return;
    if (current_ < endlessAt_) {
        if (duration_ > 0.0) update(std::min(1.0, elapsed_ / duration_));
        return;
    }
    // In the frame that reaches the endless step, it gets only the leftover: with 1 s of finite
    // steps and elapsed time at 1.25, it advances by 0.25. Later frames pass the whole dt above.
    steps_[current_]->step(std::max(0.0, elapsed_ - reachedAt));
}

void Sequence::stop() {
    // Steps not yet reached are stopped as well, which is harmless as they are merely unbound.
    for (ActionPtr& s : steps_) s->stop();
    IntervalAction::stop();
}

// finished_ takes its size from actions_ after the nulls are dropped, so actions_ must stay
// declared first. Actions of 1 s and 3 s beside an endless one give duration_ 3, which then covers
// only the finite part.
Spawn::Spawn(std::vector<ActionPtr> actions)
    : IntervalAction(0.0), actions_(withoutNulls(std::move(actions), "Spawn")), finished_(actions_.size(), false) {
    for (const ActionPtr& a : actions_) {
        if (a->isEndless())
            endless_ = true;
        else
            duration_ = std::max(duration_, a->duration());
    }
}

std::unique_ptr<Spawn> Spawn::make(std::vector<ActionPtr> actions) {
    return std::unique_ptr<Spawn>(new Spawn(std::move(actions)));
}

ActionPtr Spawn::clone() const { return withTag(new Spawn(cloneAll(actions_)), tag_); }

void Spawn::start(Node& target) {
    IntervalAction::start(target);
    // Clearing the flags lets a spawn run again, as inside a Repeat.
    std::fill(finished_.begin(), finished_.end(), false);
    for (ActionPtr& a : actions_) a->start(target);
}

void Spawn::update(double t) {
    if (!target_) return;
    const double time = t * duration_;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i] || actions_[i]->isEndless()) continue;
        const double d = actions_[i]->duration();
        double local = t;  // the longest follow the spawn's own progress, overshoot included
        // In a 2 s spawn at t = 0.5, a 0.5 s action is past its end and gets exactly 1, while a 2
        // s action gets 0.5.
        if (d + kTimeEpsilon < duration_) {
            local = d > 0.0 ? std::min(1.0, time / d) : 1.0;
            if (time + kTimeEpsilon >= d) local = 1.0;
        }
        // One of the longest actions is not marked in a finite spawn, since eased progress may
        // pass 1 and come back. In an endless spawn progress stays at 1, and the mark keeps the
        // end value from being written again each frame. The mark is set before the update, so a
        // callback that re-enters does not finish the action twice.
        if (local >= 1.0 && (d + kTimeEpsilon < duration_ || endless_)) finished_[i] = true;
        actions_[i]->update(local);
        if (!target_) return;  // a callback stopped us
    }
}

void Spawn::step(double dt) {
    if (!endless_) {
        IntervalAction::step(dt);
        return;
    }
    elapsed_ += dt;
    update(progress());
    for (ActionPtr& a : actions_) {
        // Tested on each turn, as the update above or an earlier endless action may have stopped
        // the spawn.
        if (!target_) return;
        if (a->isEndless()) a->step(dt);
    }
}

void Spawn::stop() {
    for (ActionPtr& a : actions_) a->stop();
    IntervalAction::stop();
}

// The base is initialised before inner_, so `inner` can still be read for the duration before it
// is moved from.
Repeat::Repeat(ActionPtr inner, unsigned times)
    : IntervalAction(inner && !inner->isEndless() ? inner->duration() * times : 0.0),
      inner_(std::move(inner)),
      times_(times) {
    if (!inner_) logWarning("Actions", "Repeat: null action; it repeats nothing");
}

std::unique_ptr<Repeat> Repeat::make(ActionPtr inner, unsigned times) {
    return std::unique_ptr<Repeat>(new Repeat(std::move(inner), times));
}

ActionPtr Repeat::clone() const { return withTag(new Repeat(inner_ ? inner_->clone() : nullptr, times_), tag_); }

void Repeat::start(Node& target) {
    IntervalAction::start(target);
    done_ = 0;
    innerStarted_ = false;
    if (inner_ && times_ > 0) {
        inner_->start(target);
        innerStarted_ = true;
    }
}

void Repeat::update(double t) {
    if (!target_ || !inner_ || isEndless()) return;
    const double d = inner_->duration();
    const double time = t * duration_;
    // For 4 runs of 0.5 s, t = 0.6 is time 1.2: the runs ending at 0.5 and 1.0 are finished here,
    // and the third gets local progress 0.4 below.
    while (done_ < times_) {
        if (!innerStarted_) {
            // Starting again reads new start values, so a repeated MoveBy goes on from where the
            // last run ended.
            inner_->start(*target_);
            innerStarted_ = true;
        }
        const bool lastRun = done_ + 1 == times_;
        if (lastRun && t < 1.0) break;  // left to the update below, for an overshooting ease
        if (time + kTimeEpsilon < (done_ + 1) * d) break;
        inner_->update(1.0);
        if (!target_) return;  // a callback stopped us
        ++done_;
        innerStarted_ = false;
    }
    if (done_ >= times_) return;
    if (!innerStarted_) {
        inner_->start(*target_);
        innerStarted_ = true;
    }
    double local = d > 0.0 ? (time - done_ * d) / d : 1.0;
    if (done_ + 1 < times_) local = std::clamp(local, 0.0, 1.0);
    inner_->update(local);
}

void Repeat::step(double dt) {
    if (!isEndless()) {
        IntervalAction::step(dt);
        return;
    }
    elapsed_ += dt;
    // An endless inner action never finishes its first run, so times_ matters only in being zero
    // or not. inner_ is not null here, as isEndless() requires it.
    if (target_ && times_ > 0) inner_->step(dt);
}

void Repeat::stop() {
    if (inner_) inner_->stop();
    IntervalAction::stop();
}

std::unique_ptr<RepeatForever> RepeatForever::make(ActionPtr inner) {
    if (!inner) logWarning("Actions", "RepeatForever: null action; it repeats nothing");
    return std::unique_ptr<RepeatForever>(new RepeatForever(std::move(inner)));
}

ActionPtr RepeatForever::clone() const { return withTag(new RepeatForever(inner_ ? inner_->clone() : nullptr), tag_); }

void RepeatForever::start(Node& target) {
    Action::start(target);
    innerElapsed_ = 0.0;
    if (!inner_) return;
    innerDuration_ = inner_->duration();
    innerEndless_ = inner_->isEndless();
    inner_->start(target);
}

void RepeatForever::step(double dt) {
    if (!target_ || !inner_) return;
    elapsed_ += dt;
    if (innerEndless_) {
        inner_->step(dt);
        return;
    }
    const double d = innerDuration_;
    // An instant inner action runs once per step and is then started again, which re-arms a
    // CallFunc for the next frame.
    if (d <= 0.0) {
        inner_->update(1.0);
        if (target_) inner_->start(*target_);
        return;
    }
    innerElapsed_ += dt;
    // With d = 0.5 and 0.55 s elapsed, one restart leaves 0.05 s, so the new run shows progress
    // 0.1 in this same frame.
    if (innerElapsed_ + kTimeEpsilon >= d && !restartEnded(d)) return;
    inner_->update(innerElapsed_ / d);
}

bool RepeatForever::restartEnded(double d) {
    // A run shorter than a frame restarts several times; a bound keeps a tiny duration from spinning.
    constexpr int kMaxRestartsPerStep = 64;
    for (int restarts = 0; innerElapsed_ + kTimeEpsilon >= d; ++restarts) {
        inner_->update(1.0);
        if (!target_) return false;  // a callback stopped us
        // kTimeEpsilon can end a run slightly early, which would leave a tiny negative time
        // without the max.
        innerElapsed_ = std::max(0.0, innerElapsed_ - d);
        inner_->start(*target_);
        // Whole runs still owed are skipped and just the remainder is kept. For a duration within
        // kTimeEpsilon the loop condition holds even at zero elapsed time, so this break is what
        // ends the loop.
        if (restarts == kMaxRestartsPerStep) {
            innerElapsed_ = std::fmod(innerElapsed_, d);
            break;
        }
    }
    return true;
}

void RepeatForever::stop() {
    if (inner_) inner_->stop();
    Action::stop();
}

std::unique_ptr<CallFunc> CallFunc::make(std::function<void()> fn) {
    return std::unique_ptr<CallFunc>(new CallFunc(std::move(fn)));
}

ActionPtr CallFunc::clone() const { return withTag(new CallFunc(fn_), tag_); }

void CallFunc::start(Node& target) {
    Action::start(target);
    // Re-arming here is what lets a Repeat or RepeatForever call the function again on each run.
    called_ = false;
}

void CallFunc::step(double dt) {
    elapsed_ += dt;
    update(1.0);
}

// Fires at any progress, even 0, so a composite must not update it before its turn.
void CallFunc::update(double /*t*/) {
    if (!target_ || called_) return;
    called_ = true;  // first, so that a callback reaching this action again cannot call twice
    // An empty std::function would throw if called. Nothing is read after the call, as the
    // function may stop this action.
    if (fn_) fn_();
}

}  // namespace engine
