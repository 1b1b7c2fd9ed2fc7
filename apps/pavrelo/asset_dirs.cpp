/*
 * Builds the ordered list of directories that hold the asset pack. packDirectories gathers the
 * inputs from the environment and the running process, and packDirectoriesFor applies the search
 * rule to plain arguments. Both pass their candidates through existing(), so the result may be
 * empty. Nothing is cached: each call looks at the file system again.
 */
#include "apps/pavrelo/asset_dirs.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace pavrelo {

namespace {

namespace fs = std::filesystem;

// True when `path` is `dir` or lies below it; both are made canonical first, so links and ".." count
// where they lead.
bool isInside(const fs::path& path, const fs::path& dir) {
    std::error_code ec;
    const fs::path p = fs::weakly_canonical(path, ec);
    // A path that cannot be resolved counts as outside, so an error leaves the build's pack out.
    if (ec) return false;
    const fs::path d = fs::weakly_canonical(dir, ec);
    if (ec || d.empty()) return false;
    // Whole path elements are compared, not characters: /a/build2/x is not inside /a/build.
    auto [dirEnd, pathAt] = std::mismatch(d.begin(), d.end(), p.begin(), p.end());
    // A trailing separator leaves an empty last element in `d`.
    return dirEnd == d.end() || (std::next(dirEnd) == d.end() && dirEnd->empty());
}

std::vector<fs::path> existing(const std::vector<fs::path>& candidates) {
    std::vector<fs::path> found;
    std::error_code ec;
    for (const auto& dir : candidates) {
        if (!fs::is_directory(dir, ec)) continue;
        // Two spellings of one directory compare equal in canonical form; the earlier one keeps
        // its place in the order.
        const auto canonical = fs::weakly_canonical(dir, ec);
        if (std::find(found.begin(), found.end(), canonical) == found.end()) found.push_back(canonical);
    }
    return found;
}

}  // namespace

std::vector<fs::path> packDirectoriesFor(const fs::path& executable, const fs::path& installedPack,
                                         const fs::path& buildDir, const fs::path& buildPack) {
    std::vector<fs::path> candidates;
    if (!executable.empty()) {
        const fs::path dir = executable.parent_path();
        if (!installedPack.empty()) candidates.push_back(dir / installedPack);
        candidates.push_back(dir / "assets");
    }
    if (!buildPack.empty() && !buildDir.empty() && !executable.empty() && isInside(executable, buildDir))
        candidates.push_back(buildPack);
    return existing(candidates);
}

std::vector<fs::path> packDirectories() {
    // An empty variable counts as unset. One that names no directory gives an empty list, with no
    // fallback.
    if (const char* env = std::getenv("PAVRELO_ASSETS"); env != nullptr && *env != '\0')
        return existing({fs::path(env)});
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // With an empty path packDirectoriesFor adds no candidates at all.
    if (ec) exe.clear();
#ifndef PAVRELO_INSTALLED_PACK
#define PAVRELO_INSTALLED_PACK "../share/pavrelo/assets"
#endif
#if defined(PAVRELO_BUILD_DIR) && defined(PAVRELO_PACK_DIR)
    return packDirectoriesFor(exe, PAVRELO_INSTALLED_PACK, PAVRELO_BUILD_DIR, PAVRELO_PACK_DIR);
#else
    return packDirectoriesFor(exe, PAVRELO_INSTALLED_PACK, {}, {});
#endif
}

}  // namespace pavrelo
