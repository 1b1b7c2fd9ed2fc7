#pragma once
// Time sources. Game logic never reads the system clock directly: it asks the engine's clock, which is
// the wall clock in a window and the frame loop's virtual clock in headless runs and tests.

#include <cstdint>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Microseconds since an arbitrary fixed epoch (the Unix epoch for the real clock).
    virtual std::int64_t nowMicros() const = 0;
};

// Wall-clock time of day (gettimeofday-like).
class RealClock final : public Clock {
public:
    std::int64_t nowMicros() const override;
};

// Advances only when told to; the headless frame loop moves it by exactly one frame per step.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(std::int64_t startMicros = 1'700'000'000'000'000) : now_(startMicros) {}
    std::int64_t nowMicros() const override { return now_; }
    void advanceSeconds(double seconds);
    void setMicros(std::int64_t micros) { now_ = micros; }

private:
    std::int64_t now_;
};

}  // namespace engine
