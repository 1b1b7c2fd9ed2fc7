// Where the player looks for its pack: an installed player takes the pack installed beside it and never a
// build tree's, even one that still exists; a program of the build tree takes the build's pack.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/pavrelo/asset_dirs.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(PackDirectories, AnInstalledPlayerTakesItsOwnPackAndABuildTreeProgramTheBuildsPack) {
    testing_support::TempDir root;
    // A build tree with its pack and programs, and two installations: one elsewhere, one inside the tree.
    for (const char* dir : {"build/assets/pack", "build/apps/pavrelo", "build/tests/app", "prefix/bin",
                            "prefix/share/pavrelo/assets", "build/stage/bin", "build/stage/share/pavrelo/assets",
                            "bare/bin"})
        fs::create_directories(root / dir);
    const fs::path build = root / "build", pack = root / "build/assets/pack";
    const fs::path installed = "../share/pavrelo/assets";
    struct Case {
        const char* name;
        std::string executable;          // below the root
        std::vector<std::string> found;  // below the root, in order
    };
    const Case cases[] = {
        {"the build's player", "build/apps/pavrelo/pavrelo", {"build/assets/pack"}},
        {"a test program of the build", "build/tests/app/runner", {"build/assets/pack"}},
        {"an installed player, the build tree still there", "prefix/bin/pavrelo", {"prefix/share/pavrelo/assets"}},
        {"a player installed inside the build tree: its own pack first", "build/stage/bin/pavrelo",
         {"build/stage/share/pavrelo/assets", "build/assets/pack"}},
        {"a copy without a pack, outside the build tree", "bare/bin/pavrelo", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<fs::path> expected;
        for (const auto& dir : c.found) expected.push_back(fs::weakly_canonical(root / dir));
        EXPECT_EQ(pavrelo::packDirectoriesFor(root / c.executable, installed, build, pack), expected);
    }
}

TEST(PackDirectories, ABuildTreeWhoseNameStartsTheInstallationsNameIsNotItsParent) {
    testing_support::TempDir root;
    for (const char* dir : {"build/assets/pack", "build-installed/bin"}) fs::create_directories(root / dir);
    EXPECT_TRUE(pavrelo::packDirectoriesFor(root / "build-installed/bin/pavrelo", "../share/pavrelo/assets",
                                            root / "build", root / "build/assets/pack")
                    .empty());
}

}  // namespace
