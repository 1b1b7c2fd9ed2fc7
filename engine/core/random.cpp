#include "engine/core/random.h"

#include <random>

namespace engine {

// PCG32 on a fixed stream.
namespace {
constexpr std::uint64_t kStream = 1442695040888963407ULL;
}  // namespace

Random::Random() {
    std::random_device device;
    const std::uint64_t seed = (static_cast<std::uint64_t>(device()) << 32) | device();
    setSeed(seed);
}

void Random::setSeed(std::uint64_t seed) {
    seed_ = seed;
    state_ = 0;
    inc_ = kStream | 1u;
    next();
    state_ += seed;
    next();
}

Random::Leap Random::leapOver(std::uint64_t draws) const {
    // The state steps as s -> m s + c; n steps compose to s -> M s + C, built up by squaring (Brown's
    // "random number generation with arbitrary stride", as PCG's advance does it).
    Leap total;
    std::uint64_t m = kMultiplier, c = inc_;
    for (; draws > 0; draws >>= 1) {
        if (draws & 1u) {
            total.multiplier *= m;
            total.increment = total.increment * m + c;
        }
        c = (m + 1) * c;
        m *= m;
    }
    return total;
}

}  // namespace engine
