#pragma once
// The process-wide uniform 32-bit random source. Seedable, so a run with --seed is repeatable.

#include <cstdint>

namespace engine {

class Random {
public:
    Random();  // seeded from the operating system's entropy
    explicit Random(std::uint64_t seed) { setSeed(seed); }
    void setSeed(std::uint64_t seed);
    // The seed set last (or drawn at construction): a run started with it again draws the same numbers.
    std::uint64_t seed() const { return seed_; }
    // Uniform over the full 32-bit range.
    std::uint32_t next() {
        // PCG32 (O'Neill's pcg32_random_r, XSH RR output).
        const std::uint64_t old = state_;
        state_ = old * kMultiplier + inc_;
        const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<std::uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
    // next() % n, the game's way of choosing among n (n > 0; 0 gives 0 and draws nothing).
    std::uint32_t below(std::uint32_t n) { return n == 0 ? 0 : next() % n; }

    // A jump over a fixed number of draws, worked out once: leap(leapOver(n)) leaves the source where n
    // calls of next() would, in a few multiplications whatever n is.
    struct Leap {
        std::uint64_t multiplier = 1, increment = 0;
    };
    Leap leapOver(std::uint64_t draws) const;
    void leap(const Leap& l) { state_ = state_ * l.multiplier + l.increment; }
    // Same seed and same place in the sequence.
    bool operator==(const Random&) const = default;

private:
    static constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
    std::uint64_t seed_ = 0;
    std::uint64_t state_ = 0;
    std::uint64_t inc_ = 0;
};

}  // namespace engine
