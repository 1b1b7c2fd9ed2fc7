#pragma once
// The one value of pi for the generator and the recipes.

#include <numbers>

namespace art {

inline constexpr double kPi = std::numbers::pi;

}  // namespace art
