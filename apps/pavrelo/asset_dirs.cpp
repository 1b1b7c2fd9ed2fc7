#include "apps/pavrelo/asset_dirs.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace pavrelo {

std::vector<std::filesystem::path> packDirectories() {
    std::vector<std::filesystem::path> candidates;
    std::error_code ec;
    if (const char* env = std::getenv("PAVRELO_ASSETS"); env != nullptr && *env != '\0') {
        candidates.emplace_back(env);
    } else {
#ifdef PAVRELO_PACK_DIR
        candidates.emplace_back(PAVRELO_PACK_DIR);
#endif
        const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (!ec) {
            candidates.push_back(exe.parent_path() / "assets");
            candidates.push_back(exe.parent_path().parent_path() / "share" / "pavrelo" / "assets");
        }
    }
    std::vector<std::filesystem::path> found;
    for (const auto& dir : candidates) {
        if (!std::filesystem::is_directory(dir, ec)) continue;
        const auto canonical = std::filesystem::weakly_canonical(dir, ec);
        if (std::find(found.begin(), found.end(), canonical) == found.end()) found.push_back(canonical);
    }
    return found;
}

}  // namespace pavrelo
