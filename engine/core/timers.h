#pragma once
// Scheduled callbacks of one node, keyed by name. A timer fires when its accumulated time reaches its
// interval and keeps the remainder, so long runs do not drift. Owned by the node; dies with it.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/start_frame.h"

namespace engine {

inline constexpr unsigned kRepeatForever = 0xffffffffu;
inline constexpr int kMaxCatchUp = 8;  // calls a timer may catch up on in one tick

class Timers {
public:
    using Callback = std::function<void(float dt)>;

    // Calls `fn` every `interval` seconds (every frame when 0), the first call after `delay` if delay > 0,
    // else after `interval`; `repeat` further calls after the first (kRepeatForever: endless). Scheduling
    // a key that is already scheduled only changes its interval (a timer in its last call counts as gone,
    // so a once-timer may schedule itself again). Counting starts with a tick after `frame`, by the rule
    // of StartFrame, the same as for actions; `offStage` says the owning node is outside the running tree.
    // The callback gets the time since its previous call (the frame's dt for every-frame timers). A timer
    // that falls more than kMaxCatchUp calls behind in one tick (a long stall) drops the backlog.
    void schedule(std::string key, Callback fn, double interval, unsigned repeat, double delay, std::uint64_t frame,
                  bool offStage = false) {
        schedule(std::move(key), std::move(fn), interval, repeat, delay, StartFrame(frame, offStage));
    }
    void schedule(std::string key, Callback fn, double interval, unsigned repeat, double delay, StartFrame start);
    // Safe from inside any callback, including the timer's own.
    void unschedule(std::string_view key);
    void unscheduleAll();
    bool isScheduled(std::string_view key) const;
    std::size_t count() const;
    bool empty() const { return timers_.empty() && added_.empty(); }

    // Advances every timer by dt seconds; `onStage` says the owning node is in the running tree,
    // `sceneStart` the frame in which the running scene came on stage.
    void tick(double dt, std::uint64_t frame, bool onStage = false, std::uint64_t sceneStart = 0);
    // The owning node joined a director in `frame`: timers made before, outside any director, count from it.
    void settleMade(std::uint64_t frame);

private:
    struct Timer {
        std::string key;
        Callback fn;
        double interval = 0.0;
        double delay = 0.0;
        std::uint64_t callsLeft = 1;  // kEndless for ever
        double accumulated = 0.0;
        bool firstCallDone = false;
        StartFrame start{0, false};
        bool dead = false;
    };
    static constexpr std::uint64_t kEndless = ~std::uint64_t{0};
    Timer* find(std::string_view key);
    const Timer* find(std::string_view key) const;
    void tickOne(std::size_t index, double dt);
    std::vector<Timer> timers_;
    std::vector<Timer> added_;  // scheduled during a tick; joins timers_ when it ends
    bool ticking_ = false;
};

}  // namespace engine
