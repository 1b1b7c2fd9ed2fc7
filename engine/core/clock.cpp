#include "engine/core/clock.h"

#include <chrono>
#include <cmath>

namespace engine {

std::int64_t RealClock::nowMicros() const {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

void VirtualClock::advanceSeconds(double seconds) {
    // Rounded to the nearest whole microsecond; game time itself is kept exactly by the frame loop.
    if (!std::isfinite(seconds)) return;
    now_ += static_cast<std::int64_t>(std::llround(seconds * 1e6));
}

}  // namespace engine
