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
    std::uint32_t next();
    // next() % n, the game's way of choosing among n (n > 0; 0 gives 0 and draws nothing).
    std::uint32_t below(std::uint32_t n) { return n == 0 ? 0 : next() % n; }

private:
    std::uint64_t seed_ = 0;
    std::uint64_t state_ = 0;
    std::uint64_t inc_ = 0;
};

}  // namespace engine
