// The player under hostile input: pictures that claim absurd sizes, screenshot names that point at what the
// run keeps, a trace that cannot be written, a run ended by its own back button, broken asset files.

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "player_test_support.h"

namespace {

using apptest::runPlayer;

const std::string kNoDisplay = "-u DISPLAY";

std::string be32(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// A PNG signature and header claiming `width` x `height`, and nothing else.
std::string pngHeaderOnly(std::uint32_t width, std::uint32_t height) {
    return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + be32(width) + be32(height) +
           std::string("\x08\x06\x00\x00\x00", 5) + be32(0);
}

TEST(PlayerFaults, PicturesClaimingHugeSizesAreRefusedAndTheScreenshotStaysCheap) {
    struct Case {
        const char* name;
        std::uint32_t width, height;
    };
    const Case cases[] = {{"square", 0x7fffffffu, 0x7fffffffu}, {"tall", 1, 0x7fffffffu}, {"wide", 100000, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        apptest::TempDir dir;
        std::filesystem::create_directories(dir / "overlay");
        dir.write("overlay/Santa1.png", pngHeaderOnly(c.width, c.height));
        dir.write("shot.txt", "wait 1.5\nscreenshot patients.png\n");
        const auto start = std::chrono::steady_clock::now();
        const auto r = runPlayer(dir,
                                 {"--headless", "--script", "shot.txt", "--assets", "overlay", "--scene",
                                  "Character_Selection", "--data-dir", "data"},
                                 kNoDisplay);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.err.find("Santa1.png"), std::string::npos) << "the refused picture is named: " << r.err;
        EXPECT_EQ(apptest::loadPicture(dir / "patients.png").width, 768);
        EXPECT_LT(seconds, 60.0) << "a screenshot of a refused picture costs what a placeholder costs";
    }
}

TEST(PlayerFaults, ScreenshotsGoOnlyBelowTheWorkingOrDataDirectoryAndNeverReplaceWhatTheRunReads) {
    // The player works in root/work, so that what would escape it stays inside the test's directory.
    apptest::TempDir root;
    const std::filesystem::path work = root / "work";
    const std::string overlayPicture = "not a picture, and it must stay so";
    root.write("work/ov/Santa1.png", overlayPicture);
    std::filesystem::create_directories(root / "elsewhere");
    std::filesystem::create_directory_symlink(root / "elsewhere", work / "away");
    const std::string store = (work / "data" / "UserDefaults.store").string();
    const std::string outside = "screenshots go below the working directory";
    struct Case {
        std::string file;
        std::string says;
    };
    const Case cases[] = {
        {"/nonexistent-pavrelo-dir/x.png", outside},
        {(root / "absolute.png").string(), outside},
        {"../escaped.png", outside},
        {"../outside/x.png", outside},
        {"shots/../../escaped.png", outside},
        {"away/x.png", outside},
        {store, "a screenshot is a .png file"},
        {"play.txt", "a screenshot is a .png file"},
        {"trace.png", "the run keeps that file"},
        {"data", "a screenshot is a .png file"},
        {"ov/Santa1.png", "it is inside the asset directory ov"},
        {"ov/new/Frost.png", "it is inside the asset directory ov"},
        {"./ov/../ov/Santa1.png", "it is inside the asset directory ov"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        root.write("work/play.txt", "wait 0.5\nscreenshot " + c.file + "\nwait 0.1\n");
        const std::string scriptBefore = apptest::slurp(work / "play.txt");
        const auto r = runPlayer(work,
                                 {"--headless", "--script", "play.txt", "--trace", "trace.png", "--data-dir", "data",
                                  "--assets", "ov"},
                                 kNoDisplay);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.err.find("play.txt:2: screenshot " + c.file + " refused: " + c.says), std::string::npos) << r.err;
        EXPECT_EQ(apptest::slurp(work / "play.txt"), scriptBefore);
        EXPECT_NE(apptest::slurp(work / "trace.png").find("\"ev\":\"scene\""), std::string::npos) << "the trace is a trace";
    }
    EXPECT_FALSE(std::filesystem::exists("/nonexistent-pavrelo-dir"));
    for (const char* name : {"outside", "escaped.png", "absolute.png"}) EXPECT_FALSE(std::filesystem::exists(root / name)) << name;
    EXPECT_TRUE(std::filesystem::is_empty(root / "elsewhere"));
    EXPECT_EQ(apptest::slurp(work / "ov" / "Santa1.png"), overlayPicture);
    EXPECT_FALSE(std::filesystem::exists(work / "ov" / "new"));
    EXPECT_EQ(apptest::slurp(store).rfind("pavrelo-defaults 1\n", 0), 0u) << "the store is still a store";

    apptest::TempDir dir;
    // The trace may not be the script either: that is a usage error, and the script stays.
    dir.write("play.txt", "wait 0.5\n");
    const auto same = runPlayer(dir, {"--headless", "--script", "play.txt", "--trace", "play.txt"}, kNoDisplay);
    EXPECT_EQ(same.status, 2) << same.err;
    EXPECT_NE(same.err.find("is the script itself"), std::string::npos) << same.err;
    EXPECT_EQ(apptest::slurp(dir / "play.txt"), "wait 0.5\n");
}

TEST(PlayerFaults, ScreenshotsBelowTheWorkingAndTheDataDirectoryAreTaken) {
    apptest::TempDir dir, data;  // the data directory elsewhere
    const std::string inData = (data / "shots" / "home.png").string();
    dir.write("play.txt", "wait 0.5\nscreenshot new/dir/home.png\nscreenshot " + inData + "\nquit\n");
    const auto r = runPlayer(dir, {"--headless", "--script", "play.txt", "--data-dir", data.path().string()}, kNoDisplay);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(apptest::loadPicture(dir / "new" / "dir" / "home.png").width, 768);
    EXPECT_EQ(apptest::loadPicture(inData).width, 768);
}

TEST(PlayerFaults, ATraceThatCannotBeWrittenFailsTheRun) {
    apptest::TempDir dir;
    const auto r = runPlayer(dir, {"--headless", "--seconds", "0.2", "--trace", "/dev/full", "--data-dir", "data"},
                             kNoDisplay);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("could not be written"), std::string::npos) << r.err;
}

TEST(PlayerFaults, PoppingTheLastSceneEndsTheRunVisiblyAndFailsAScriptWithCommandsLeft) {
    // The blood-pressure check started on its own is the only scene; its back button pops it.
    const std::string pressBack = "wait 1.5\ntap 70 174\nwait 0.5\n";
    struct Case {
        const char* name;
        std::string script;
        int status;
    };
    const Case cases[] = {
        {"more to do", pressBack + "tap 384 512\ndump\n", 1},
        {"nothing after", pressBack, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        apptest::TempDir dir;
        dir.write("bp.txt", c.script);
        const auto r = runPlayer(dir,
                                 {"--headless", "--script", "bp.txt", "--trace", "t.jsonl", "--scene", "Blood_Pressure",
                                  "--data-dir", "data"},
                                 kNoDisplay);
        EXPECT_EQ(r.status, c.status) << r.err;
        const std::string trace = apptest::slurp(dir / "t.jsonl");
        EXPECT_NE(trace.find("\"ev\":\"scene\",\"name\":\"\",\"op\":\"pop\""), std::string::npos) << trace;
        if (c.status != 0) {
            EXPECT_NE(r.err.find("2 script commands not run"), std::string::npos) << r.err;
        }
    }
}

TEST(PlayerFaults, StrictAssetsFailOnFilesThatAreThereButCannotBeRead) {
    // Each overlay holds one broken file that its scene uses at once.
    struct Case {
        const char* kind;
        const char* file;
        std::string bytes;
        const char* scene;
        const char* script;
    };
    const Case cases[] = {
        {"picture body", "Santa1.png", pngHeaderOnly(64, 64) + std::string(200, 'x'), "Character_Selection", "wait 1\n"},
        {"particle plist", "Home_SnowParticlas.plist", "<plist><dict><key>maxParticles</key>", "HelloWorld", "wait 1\n"},
        {"sound", "Frostel.wav", std::string(300, 'z'), "SplashActivity", "wait 0.5\ntap 398 788\nwait 1\n"},
        {"font", "fonts/Calculator.ttf", std::string(300, 'f'), "Blood_Pressure", "wait 1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        apptest::TempDir dir;
        std::filesystem::create_directories((dir / "overlay" / c.file).parent_path());
        dir.write(std::string("overlay/") + c.file, c.bytes);
        dir.write("play.txt", c.script);
        const std::vector<std::string> args = {"--headless", "--script", "play.txt", "--assets", "overlay",
                                               "--scene", c.scene, "--data-dir", "data"};
        std::vector<std::string> strict = args;
        strict.push_back("--strict-assets");
        const auto r = runPlayer(dir, strict, kNoDisplay);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.err.find("could not be read"), std::string::npos) << r.err;
        EXPECT_EQ(runPlayer(dir, args, kNoDisplay).status, 0) << "without --strict-assets a broken file is a warning";
    }
}

}  // namespace
