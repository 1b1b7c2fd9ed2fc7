#include "engine/core/random.h"

#include <random>

namespace engine {

// PCG32 (O'Neill's pcg32_random_r, XSH RR output) on a fixed stream.
namespace {
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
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

std::uint32_t Random::next() {
    const std::uint64_t old = state_;
    state_ = old * kMultiplier + inc_;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

}  // namespace engine
