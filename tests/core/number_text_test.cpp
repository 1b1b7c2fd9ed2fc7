/*
 * Holds the engine's number writer and parsers against std::to_chars and std::from_chars. Values
 * go through expectSameAsStandard, which compares the text and then reads it back to the same
 * bits; the edge cases and the random values both take that path. The last test starts from text
 * instead, and also requires malformed or out-of-range input to be refused exactly where the
 * standard reader refuses it.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <system_error>

#include "engine/core/number_text.h"

// The desktop's standard library brings the floating-point std::to_chars and from_chars; the helper must
// write and read exactly as they do, so they are the reference here.
namespace {

// Without a format or precision, to_chars writes the shortest text that reads back to the same
// value, which fits easily in 64 bytes. It adds no terminator, so the string ends at the returned
// pointer.
template <class Floating>
std::string standardText(Floating value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Returns a value only if the whole text was used. For "1.5e5x" from_chars succeeds but stops at
// the x, which counts as a refusal here; "1e400" is out of range and is refused through the error
// code.
template <class Floating>
std::optional<Floating> standardRead(std::string_view text) {
    Floating value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Copies the bytes instead of converting the number. Bits must be as wide as Floating, since
// sizeof value bytes are read from it.
template <class Floating, class Bits>
Floating fromBits(Bits bits) {
    Floating value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

template <class Floating>
void expectSameAsStandard(Floating value) {
    const std::string text = engine::numberText(value);
    ASSERT_EQ(text, standardText(value)) << "bits of the value differ in the text";
    // A NaN is checked by its text alone, because the text need not carry all of its bits.
    if (std::isnan(value)) return;
    // A float has to go through parseFloat: reading it as a double and narrowing would round
    // twice. If a parser refuses the text, value() throws and the test fails.
    const auto back = sizeof(Floating) == 4 ? std::optional<Floating>(engine::parseFloat(text).value())
                                            : std::optional<Floating>(engine::parseDouble(text).value());
    // Comparing bits also tells -0 from 0, which == would not.
    ASSERT_EQ(std::memcmp(&*back, &value, sizeof value), 0) << text << " reads back as another value";
}

}  // namespace

TEST(NumberText, WritesTheEdgesAsTheStandardLibraryDoes) {
    const float floats[] = {0.0f, -0.0f, 1.0f, -1.5f, 0.1f, 100.0f, 1e-4f, 1e-5f, 123456.0f, 1234567.0f, 16777216.0f,
                            1.2345e9f, 1.23e8f, 1e10f, 3.4028235e38f, 1.17549435e-38f, 1.4e-45f, 2.0f, 0.5f,
                            std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
                            -std::numeric_limits<float>::quiet_NaN(), 384.0f, 0.016666668f, 8589934592.0f};
    for (const float f : floats) expectSameAsStandard(f);
    const double doubles[] = {0.0, -0.0, 0.1, 1.0 / 60.0, 1e22, 1e21, 1e23, 123456789012.0, 5e-324, 2.2250738585072014e-308,
                              1.7976931348623157e308, 1e-7, 123456789012345680000.0, 9007199254740993.0,
                              std::numeric_limits<double>::infinity(), 0.3, 2.5, 1e100, 1e-100};
    for (const double d : doubles) expectSameAsStandard(d);
    // Powers of two, whose lower neighbour is nearer than the upper one.
    for (int e = -149; e <= 127; ++e) expectSameAsStandard(std::ldexp(1.0f, e));
    // Both loops run from the smallest subnormal to the largest power of two of their type, and
    // each step is exactly representable.
    for (int e = -1074; e <= 1023; ++e) expectSameAsStandard(std::ldexp(1.0, e));
}

TEST(NumberText, WritesAndReadsRandomValuesOfEveryMagnitudeAsTheStandardLibraryDoes) {
    // The fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937_64 random(20261226);
    // Random bits rather than random numbers reach every exponent about equally, along with
    // subnormals and NaNs.
    for (int i = 0; i < 30000; ++i) expectSameAsStandard(fromBits<float>(static_cast<std::uint32_t>(random())));
    for (int i = 0; i < 8000; ++i) expectSameAsStandard(fromBits<double>(static_cast<std::uint64_t>(random())));
    // Values of the game's own size: design points, seconds, volumes.
    std::uniform_real_distribution<float> near(-2000.0f, 2000.0f);
    for (int i = 0; i < 20000; ++i) expectSameAsStandard(near(random));
}

TEST(NumberText, ReadsWhatTheStandardLibraryReadsAndRefusesTheRest) {
    const char* cases[] = {"1", "-1", "1.", ".5", "-.5", "0", "-0", "00012", "1e5", "1E+5", "1.5e-3", "inf", "-INFINITY",
                           "nan", "NaN(123)", "1e400", "1e-400", "1e-310", "4.9e-324", "1e-45", "1e-50", "3.5e38",
                           "1e39", "1e0000000000000000000000005", "1e-99999999999999999999", "0.1000000000000000055511151231257827",
                           "2.4703282292062328e-324", "1.00000005960464477539062", "3.4028235677973366e38",
                           "", "-", ".", "  1", "1 ", "+1", "1e", "1e+", "0x10", "1.5e5x", "e5", "nan(", "nan()x", "infx",
                           "1,5", "--1"};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        const auto f = engine::parseFloat(text);
        // Each type has its own reference because their ranges differ: "1e39" is too large for a
        // float but an ordinary double.
        const auto expectedF = standardRead<float>(text);
        // Stops the test on a mismatch, since the lines below dereference both results after
        // checking only one.
        ASSERT_EQ(f.has_value(), expectedF.has_value());
        if (f && !std::isnan(*f)) {
            EXPECT_EQ(std::memcmp(&*f, &*expectedF, sizeof(float)), 0);
        }
        const auto d = engine::parseDouble(text);
        const auto expectedD = standardRead<double>(text);
        ASSERT_EQ(d.has_value(), expectedD.has_value());
        if (d && !std::isnan(*d)) {
            EXPECT_EQ(std::memcmp(&*d, &*expectedD, sizeof(double)), 0);
        }
        if (d && std::isnan(*d)) {
            // For a NaN only the sign has to agree; its other bits are left out of the comparison.
            EXPECT_EQ(std::signbit(*d), std::signbit(*expectedD));
        }
    }
}
