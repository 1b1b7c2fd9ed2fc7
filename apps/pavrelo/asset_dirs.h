#pragma once
// Where the generated asset pack is looked for, after the --assets overlays: $PAVRELO_ASSETS when it is
// set (an installed or hand-made pack, and nothing else); otherwise the pack of the build the player came
// from, then next to the executable (assets/, ../share/pavrelo/assets/).

#include <filesystem>
#include <vector>

namespace pavrelo {

// The pack directories that exist, in search order, without duplicates.
std::vector<std::filesystem::path> packDirectories();

}  // namespace pavrelo
