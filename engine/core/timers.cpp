#include "engine/core/timers.h"

#include <algorithm>  // Required for: std::max
#include <cmath>      // Required for: std::fmod

#include "engine/core/action.h"
#include "engine/core/log.h"

namespace engine {

namespace {

double nonNegative(double seconds) { return seconds > 0.0 ? seconds : 0.0; }  // NaN too

}  // namespace

Timers::Timer* Timers::find(std::string_view key) {
    for (Timer& t : timers_)
        if (!t.dead && t.key == key) return &t;
    for (Timer& t : added_)
        if (!t.dead && t.key == key) return &t;
    return nullptr;
}

const Timers::Timer* Timers::find(std::string_view key) const { return const_cast<Timers*>(this)->find(key); }

void Timers::schedule(std::string key, Callback fn, double interval, unsigned repeat, double delay,
                      StartFrame start) {
    if (Timer* existing = find(key)) {
        existing->interval = nonNegative(interval);
        return;
    }
    if (!fn) {
        logWarning("Timers", "schedule '%s': empty callback ignored", key.c_str());
        return;
    }
    Timer t;
    t.key = std::move(key);
    t.fn = std::move(fn);
    t.interval = nonNegative(interval);
    t.delay = nonNegative(delay);
    t.callsLeft = repeat == kRepeatForever ? kEndless : std::uint64_t{repeat} + 1;
    t.start = start;
    // A callback may be running from timers_ right now: growing it would move that callback.
    (ticking_ ? added_ : timers_).push_back(std::move(t));
}

void Timers::unschedule(std::string_view key) {
    if (Timer* t = find(key)) t->dead = true;
    if (!ticking_) std::erase_if(timers_, [](const Timer& t) { return t.dead; });
}

void Timers::unscheduleAll() {
    for (Timer& t : timers_) t.dead = true;
    added_.clear();  // none of these is running
    if (!ticking_) timers_.clear();
}

bool Timers::isScheduled(std::string_view key) const { return find(key) != nullptr; }

std::size_t Timers::count() const {
    std::size_t n = 0;
    for (const Timer& t : timers_) n += t.dead ? 0 : 1;
    for (const Timer& t : added_) n += t.dead ? 0 : 1;
    return n;
}

void Timers::settleMade(std::uint64_t frame) {
    for (Timer& t : timers_) t.start.settleMade(frame);
    for (Timer& t : added_) t.start.settleMade(frame);
}

void Timers::tick(double dt, std::uint64_t frame, bool onStage, std::uint64_t sceneStart) {
    if (ticking_) {
        logWarning("Timers", "tick: called from inside a tick of the same node; ignored");
        return;
    }
    ticking_ = true;
    dt = std::max(0.0, dt);
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        if (timers_[i].start.counts(frame, onStage, sceneStart) && !timers_[i].dead) tickOne(i, dt);
    }
    ticking_ = false;
    std::erase_if(timers_, [](const Timer& t) { return t.dead; });
    for (Timer& t : added_)
        if (!t.dead) timers_.push_back(std::move(t));
    added_.clear();
}

// Fires timer `index` as often as its accumulated time allows. Its callback may unschedule or reschedule
// anything, itself included; timers_ does not grow meanwhile, so the entry stays put.
void Timers::tickOne(std::size_t index, double dt) {
    Timer& t = timers_[index];
    t.accumulated += dt;
    auto fire = [&](double elapsed) {
        t.firstCallDone = true;
        if (t.callsLeft != kEndless && --t.callsLeft == 0) t.dead = true;  // gone before its last call
        t.fn(static_cast<float>(elapsed));
    };
    for (int calls = 0; !t.dead; ++calls) {
        const double due = (!t.firstCallDone && t.delay > 0.0) ? t.delay : t.interval;
        if (due <= 0.0) {
            // Every frame: one call a tick, never a second one in the tick of a delayed first call.
            if (calls == 0) fire(dt);
            t.accumulated = 0.0;
            return;
        }
        if (t.accumulated + kTimeEpsilon < due) return;
        if (calls == kMaxCatchUp) {
            logWarning("Timers", "'%s' fell more than %d calls behind in one frame; the backlog is dropped",
                       t.key.c_str(), kMaxCatchUp);
            t.accumulated = std::fmod(t.accumulated, due);
            return;
        }
        t.accumulated = std::max(0.0, t.accumulated - due);
        fire(due);
    }
}

}  // namespace engine
