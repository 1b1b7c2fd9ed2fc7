#pragma once
// Floating-point numbers as text, the same on every platform and in every locale. Written as
// std::to_chars writes them with no format given: the fewest digits that read back as the same value,
// plain or scientific, whichever is shorter (plain on a tie), a plain number above the digits' end with
// its exact whole value ("1234499968"); "inf", "-inf", "nan" and "-nan" for the rest. Read as
// std::from_chars reads them: an optional '-', digits with an optional point, an optional exponent, or
// the words inf, infinity and nan (any case); rounded to the nearest value of the type.
// (Not every standard library a platform has brings the floating-point std::to_chars and from_chars.)

#include <optional>
#include <string>
#include <string_view>

namespace engine {

void appendNumber(std::string& out, float value);
void appendNumber(std::string& out, double value);
std::string numberText(float value);
std::string numberText(double value);

// The whole of text as one number, nothing before or after it; nullopt when it is not one, or when a
// finite number lies beyond the type's range or so close to zero that it would read as zero.
std::optional<float> parseFloat(std::string_view text);
std::optional<double> parseDouble(std::string_view text);

}  // namespace engine
