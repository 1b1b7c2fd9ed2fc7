#include "apps/pavrelo/screenshot_path.h"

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

}  // namespace pavrelo
