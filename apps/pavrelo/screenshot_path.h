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

// Where a script's screenshots may go.
struct ScreenshotPlaces {
    std::filesystem::path workingDir, dataDir;             // below one of these (directories made as needed)
    std::span<const std::filesystem::path> assetDirs;      // never into one of these (overlays, the pack)
    std::span<const std::filesystem::path> kept;           // never onto these: the script, the trace, the store
};

// Why a script may not write its screenshot to `file`, or "" when it may. A screenshot is a new or
// replaced ".png" file below the working or the data directory, symbolic links resolved; it never goes
// into an asset directory, never takes the place of a file the run keeps or of anything but a regular file.
std::string screenshotTargetProblem(const std::filesystem::path& file, const ScreenshotPlaces& places);

}  // namespace pavrelo
