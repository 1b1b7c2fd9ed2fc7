/*
 * Compares random sources draw by draw and checks clock readings against known times. Sources with
 * fixed seeds give the same outcome on each run, so the statistical checks on them cannot fail by
 * chance from one run to the next. The unseeded sources and the real clock depend on the machine,
 * so they are held only to loose conditions.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/clock.h"
#include "engine/core/random.h"

TEST(Random, TheSameSeedGivesTheSameSequenceAndReseedingRestartsIt) {
    engine::Random a(42), b(42), c(43);
    std::vector<std::uint32_t> first, again, other;
    for (int i = 0; i < 100; ++i) {
        first.push_back(a.next());
        again.push_back(b.next());
        other.push_back(c.next());
    }
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    a.setSeed(42);
    EXPECT_EQ(a.next(), first[0]);
}

TEST(Random, DrawsCoverTheWhole32BitRange) {
    engine::Random r(7);
    std::uint32_t ored = 0, anded = 0xffffffffu;
    std::set<std::uint32_t> distinct;
    for (int i = 0; i < 1000; ++i) {
        const std::uint32_t v = r.next();
        ored |= v;
        anded &= v;
        distinct.insert(v);
    }
    EXPECT_EQ(ored, 0xffffffffu) << "every bit is set at least once";
    EXPECT_EQ(anded, 0u) << "every bit is clear at least once";
    // Among 1000 uniform draws from 2^32 values a repeat is already unlikely, so 995 leaves room
    // for a few.
    EXPECT_GT(distinct.size(), 995u);
}

TEST(Random, BelowChoosesAmongNAndEveryChoiceComesUp) {
    engine::Random r(1);
    for (std::uint32_t n : {1u, 2u, 3u, 4u, 16u}) {
        std::set<std::uint32_t> seen;
        // With n = 16, uniform draws would miss a given value 400 times running with a chance of
        // (15/16)^400, about 6e-12.
        for (int i = 0; i < 400; ++i) {
            const std::uint32_t v = r.below(n);
            ASSERT_LT(v, n);
            seen.insert(v);
        }
        EXPECT_EQ(seen.size(), n);
    }
    // There is nothing to choose from, and the answer is 0 rather than a division by zero.
    EXPECT_EQ(r.below(0), 0u);
}

TEST(Random, ALeapLandsWhereAsManyDrawsWouldWhereverItStarts) {
    for (const std::uint64_t seed : {1ull, 12345ull}) {
        for (const std::uint64_t draws : {0ull, 1ull, 2ull, 17ull, 18ull, 1000ull, 123457ull}) {
            engine::Random drawn(seed), leapt(seed);
            drawn.next();  // not at the start of the sequence
            leapt.next();
            for (std::uint64_t i = 0; i < draws; ++i) drawn.next();
            // The leap is built by the same source that then takes it, after its first draw.
            leapt.leap(leapt.leapOver(draws));
            EXPECT_EQ(leapt, drawn) << "seed " << seed << ", " << draws << " draws";
            EXPECT_EQ(leapt.next(), drawn.next());
        }
    }
}

TEST(Random, UnseededSourcesDiffer) {
    engine::Random a, b;
    EXPECT_NE(std::make_pair(a.next(), a.next()), std::make_pair(b.next(), b.next()));
}

TEST(Clock, VirtualClockAdvancesByWholeRoundedMicroseconds) {
    struct Case {
        double seconds;
        std::int64_t micros;
    };
    // A sixtieth is 16666.67 microseconds and rounds up; a negative step moves the clock back,
    // here from 1000 to -499000.
    const Case cases[] = {{1.0 / 60.0, 16667}, {0.25, 250000}, {1.5e-6, 2}, {0.4e-6, 0}, {-0.5, -500000}};
    for (const Case& c : cases) {
        engine::VirtualClock clock(1000);
        clock.advanceSeconds(c.seconds);
        EXPECT_EQ(clock.nowMicros(), 1000 + c.micros) << c.seconds;
    }
}

TEST(Clock, RealClockIsWallClockTimeInMicroseconds) {
    const std::int64_t now = engine::RealClock().nowMicros();
    // The bounds also catch a wrong unit: milliseconds would fall far below them and nanoseconds
    // far above.
    EXPECT_GT(now, 1'600'000'000'000'000);  // after 2020
    EXPECT_LT(now, 4'100'000'000'000'000);  // before 2100
}
