#pragma once
// Names of the screenshots that F12 saves in the window, and the check of a script's screenshot file.

#include <ctime>
#include <filesystem>
#include <span>
#include <string>

namespace pavrelo {

// A new file in `dir` for a screenshot taken at `when` (local time): screenshot-YYYYMMDD-HHMMSS.png, or
// screenshot-YYYYMMDD-HHMMSS-2.png, -3, ... when that name is taken, so a second press within the same
// second keeps the first picture.
std::filesystem::path screenshotPath(const std::filesystem::path& dir, std::time_t when);

// Why a script may not write its screenshot to `file`, or "" when it may. A screenshot is a new or
// replaced ".png" file; it never takes the place of a file the run keeps (`kept`: the script, the trace,
// the settings store) or of anything but a regular file; and directories are made for it only below the
// working directory (a relative name without ".."), elsewhere its directory must exist.
std::string screenshotTargetProblem(const std::filesystem::path& file, std::span<const std::filesystem::path> kept);

}  // namespace pavrelo
