#pragma once
// Names of the screenshots that F12 saves in the window.

#include <ctime>
#include <filesystem>

namespace pavrelo {

// A new file in `dir` for a screenshot taken at `when` (local time): screenshot-YYYYMMDD-HHMMSS.png, or
// screenshot-YYYYMMDD-HHMMSS-2.png, -3, ... when that name is taken, so a second press within the same
// second keeps the first picture.
std::filesystem::path screenshotPath(const std::filesystem::path& dir, std::time_t when);

}  // namespace pavrelo
