/*
 * Finds a free name for a new screenshot and judges whether a script may write one to the path it
 * gives. The judgement starts with the file itself, goes on to the files the run keeps and ends
 * with the folders, where links are resolved before anything is compared. The first objection
 * found is returned as text for the user. Neither function creates a file.
 */
#include "apps/pavrelo/screenshot_path.h"

#include <cctype>
#include <string>
#include <system_error>

namespace pavrelo {

std::filesystem::path screenshotPath(const std::filesystem::path& dir, std::time_t when) {
    // Stays "now" when the local time cannot be worked out, which gives screenshot-now.png.
    char stamp[32] = "now";
    std::tm local{};
    if (localtime_r(&when, &local) != nullptr) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string stem = std::string("screenshot-") + stamp;
    std::filesystem::path file = dir / (stem + ".png");
    std::error_code ec;
    // An error while looking counts as a free name, so the search ends there.
    for (int n = 2; std::filesystem::exists(file, ec); ++n) file = dir / (stem + "-" + std::to_string(n) + ".png");
    return file;
}

namespace {

namespace fs = std::filesystem;

// The path with every symbolic link of its existing part resolved, and the rest made plain ("a/../b").
fs::path resolved(const fs::path& path) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    if (ec) return {};
    fs::path real = fs::weakly_canonical(absolute, ec);
    return ec ? absolute.lexically_normal() : real;
}

// Whether `path` lies below `dir` (both resolved).
bool isBelow(const fs::path& path, const fs::path& dir) {
    if (dir.empty() || path.empty()) return false;
    const fs::path relative = path.lexically_relative(dir);
    // Compared by path parts, not by letters: seen from /a, /a/b is "b" and lies below, while /ab
    // is "../ab" and does not.
    return !relative.empty() && relative != "." && *relative.begin() != "..";
}

}  // namespace

std::string screenshotTargetProblem(const fs::path& file, const ScreenshotPlaces& places) {
    std::string extension = file.extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension != ".png") return "a screenshot is a .png file";
    std::error_code ec;
    // Looks at a link itself, not at what it points to, so a link is refused even when it leads to
    // a regular file.
    const fs::file_status status = fs::symlink_status(file, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) return "something other than a file is in its place";
    // Compares the files on disk, so another spelling of the same path is caught too.
    for (const fs::path& k : places.kept)
        if (!k.empty() && fs::equivalent(file, k, ec)) return "the run keeps that file (" + k.string() + ")";
    const fs::path target = resolved(file);
    const fs::path working = resolved(places.workingDir), data = resolved(places.dataDir);
    if (!isBelow(target, working) && !isBelow(target, data))
        return "screenshots go below the working directory (" + working.string() + ") or the data directory (" +
               data.string() + ")";
    // An asset directory may lie inside the working directory, so passing the check above is not
    // enough.
    for (const fs::path& assets : places.assetDirs)
        if (isBelow(target, resolved(assets)))
            return "it is inside the asset directory " + assets.string() + ", whose pictures the game reads";
    return {};
}

}  // namespace pavrelo
