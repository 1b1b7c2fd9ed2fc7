#include "apps/pavrelo/screenshot_path.h"

#include <cctype>
#include <string>
#include <system_error>

namespace pavrelo {

std::filesystem::path screenshotPath(const std::filesystem::path& dir, std::time_t when) {
    char stamp[32] = "now";
    std::tm local{};
    if (localtime_r(&when, &local) != nullptr) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string stem = std::string("screenshot-") + stamp;
    std::filesystem::path file = dir / (stem + ".png");
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(file, ec); ++n) file = dir / (stem + "-" + std::to_string(n) + ".png");
    return file;
}

std::string screenshotTargetProblem(const std::filesystem::path& file, std::span<const std::filesystem::path> kept) {
    namespace fs = std::filesystem;
    std::string extension = file.extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension != ".png") return "a screenshot is a .png file";
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(file, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) return "something other than a file is in its place";
    for (const fs::path& k : kept)
        if (!k.empty() && fs::equivalent(file, k, ec)) return "the run keeps that file (" + k.string() + ")";
    bool climbs = false;
    for (const fs::path& part : file) climbs = climbs || part == "..";
    if ((file.is_absolute() || climbs) && !fs::is_directory(file.parent_path(), ec))
        return "its directory " + file.parent_path().string() + " does not exist";
    return {};
}

}  // namespace pavrelo
