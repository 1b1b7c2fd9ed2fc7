#pragma once
// Where the asset pack is looked for, after the --assets overlays: $PAVRELO_ASSETS when it is set (a
// hand-made pack, and nothing else); otherwise the installed pack beside the executable
// (../share/pavrelo/assets as installed, then assets/), and, only for a program that lives inside the build tree it was
// built in, that build's generated pack. An installed player never reads a build tree's pack, even when
// that tree still exists.

#include <filesystem>
#include <vector>

namespace pavrelo {

// The pack directories that exist, in search order, without duplicates.
std::vector<std::filesystem::path> packDirectories();

// The same for a given executable, the installed pack's place relative to the executable's directory,
// and the build tree with its pack (empty when there is none): the rule above without the environment.
std::vector<std::filesystem::path> packDirectoriesFor(const std::filesystem::path& executable,
                                                      const std::filesystem::path& installedPack,
                                                      const std::filesystem::path& buildDir,
                                                      const std::filesystem::path& buildPack);

}  // namespace pavrelo
