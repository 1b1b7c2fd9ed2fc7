#pragma once
// Scheduled callbacks of one node, keyed by name. A timer fires when its accumulated time reaches its
// interval and keeps the remainder, so long runs do not drift. Owned by the node; dies with it.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr unsigned kRepeatForever = 0xffffffffu;

class Timers {
public:
    using Callback = std::function<void(float dt)>;

    // Calls `fn` every `interval` seconds (every frame when 0), the first call after `delay` if delay > 0,
    // else after `interval`; `repeat` further calls after the first (kRepeatForever: endless). Scheduling
    // a key that is already scheduled only changes its interval. Counting starts with the tick after
    // `frame`.
    void schedule(std::string key, Callback fn, double interval, unsigned repeat, double delay, std::uint64_t frame);
    // Safe from inside any callback, including the timer's own.
    void unschedule(std::string_view key);
    void unscheduleAll();
    bool isScheduled(std::string_view key) const;
    std::size_t count() const;

    void tick(double dt, std::uint64_t frame);

private:
    struct Timer {
        std::string key;
        Callback fn;
        double interval;
        double delay;
        unsigned repeatsLeft;
        double accumulated = 0.0;
        bool firstCallDone = false;
        std::uint64_t startFrame;
        bool dead = false;
    };
    std::vector<Timer> timers_;
    bool ticking_ = false;
};

}  // namespace engine
