// The player under hostile input: pictures that claim absurd sizes, screenshot names that point at what the
// run keeps, a trace that cannot be written, a run ended by its own back button, broken asset files.

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "player_test_support.h"
#include "tests/support/png_bytes.h"

namespace {

using apptest::runPlayer;

// runPlayer pastes this text unquoted after env in the shell command, so the child starts without
// DISPLAY while the test process keeps its own environment. It is an option of env(1), so a
// NAME=value pair may follow it but not come before it.
const std::string kNoDisplay = "-u DISPLAY";

using testing_support::be32;
using testing_support::kPngSignature;
using testing_support::le32;
using testing_support::pngStart;

// `n` bytes of noise, the same every run.
std::string junk(std::size_t n) {
    std::string out(n, '\0');
    // A fixed seed and arithmetic that wraps at 32 bits give the same bytes on each platform. The
    // first step turns 12345 into 3554416254, whose top byte is 211. The top byte is used because
    // the low bits of such a generator repeat after very few steps.
    std::uint32_t x = 12345;
    for (char& c : out) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
    return out;
}

// The first 1/`parts` of a file of the pack.
std::string packFileCut(const std::string& name, std::size_t parts) {
    // The division rounds down, so 10 bytes in 3 parts give 3, and `parts` must not be 0. What
    // remains is the untouched beginning of the file, so a reader finds a genuine header and can
    // notice the damage only further on.
    const std::string whole = apptest::slurp(std::filesystem::path(PAVRELO_PACK_DIR) / name);
    return whole.substr(0, whole.size() / parts);
}

// A PNG signature and header claiming `width` x `height` (its checksum left 0), and nothing else.
std::string pngHeaderOnly(std::uint32_t width, std::uint32_t height) {
    // The chunk length 13 is the two 4-byte sizes plus the five bytes after them. Those five need
    // their explicit count: three of them are zero, and a plain literal would end at the first
    // zero, leaving the header short.
    return kPngSignature + be32(13) + "IHDR" + be32(width) + be32(height) + std::string("\x08\x06\x00\x00\x00", 5) +
           be32(0);
}

TEST(PlayerFaults, PicturesClaimingHugeSizesAreRefusedAndTheScreenshotStaysCheap) {
    struct Case {
        const char* name;
        std::uint32_t width, height;
    };
    // Each case defeats a different careless check. At four bytes a pixel, "square" needs almost
    // 2^64 bytes, beyond signed 64-bit arithmetic; "tall" has a pixel count that still fits 32
    // bits, but a byte count that does not. "wide" is a mere 300,000 pixels, about 1.2 MB, so a
    // limit on the total would let it pass and its long side has to be the reason for refusing it.
    const Case cases[] = {{"square", 0x7fffffffu, 0x7fffffffu}, {"tall", 1, 0x7fffffffu}, {"wide", 100000, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        apptest::TempDir dir;
        std::filesystem::create_directories(dir / "overlay");
        dir.write("overlay/Santa1.png", pngHeaderOnly(c.width, c.height));
        dir.write("shot.txt", "wait 1.5\nscreenshot patients.png\n");
        // A steady clock is not moved by changes to the system time. The span covers the whole
        // child process, start and exit included, and the limit of 60 s checked below lies well
        // under the 600 s after which runPlayer kills a run.
        const auto start = std::chrono::steady_clock::now();
        const auto r = runPlayer(dir,
                                 {"--headless", "--script", "shot.txt", "--assets", "overlay", "--scene",
                                  "Character_Selection", "--data-dir", "data"},
                                 kNoDisplay);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Without --strict-assets a refused picture is a warning, so the run still has to succeed
        // and take its screenshot.
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.err.find("Santa1.png"), std::string::npos) << "the refused picture is named: " << r.err;
        // loadPicture reports width 0 for a file that is missing or unreadable, so this one
        // comparison also proves that the screenshot was written.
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
    // By its spelling away/x.png lies below the working directory, but it leads to root/elsewhere,
    // so a check that compares path text alone would accept it. The link's parent directory has to
    // exist first, hence its place after the write below work.
    std::filesystem::create_directory_symlink(root / "elsewhere", work / "away");
    const std::string store = (work / "data" / "UserDefaults.store").string();
    const std::string outside = "screenshots go below the working directory";
    struct Case {
        std::string file;
        std::string says;
    };
    // Each name is meant to meet one particular refusal. trace.png has the right ending and the
    // right place, so being the run's own trace is what rules it out. The names under ov show that
    // a new file there is refused like an existing one, and that a detour such as ./ov/../ov does
    // not hide the directory.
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
        // The script is written anew for each case and always has the screenshot on its second
        // line, which is why the expected message begins with play.txt:2.
        root.write("work/play.txt", "wait 0.5\nscreenshot " + c.file + "\nwait 0.1\n");
        // One of the cases names play.txt itself as the target, so the text is kept before the run
        // and compared afterwards.
        const std::string scriptBefore = apptest::slurp(work / "play.txt");
        // This passes a plain path instead of the TempDir, which makes root/work the working
        // directory. The trace gets a .png name so that the list can contain a file of the run
        // that passes the rule about endings.
        const auto r = runPlayer(work,
                                 {"--headless", "--script", "play.txt", "--trace", "trace.png", "--data-dir", "data",
                                  "--assets", "ov"},
                                 kNoDisplay);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.err.find("play.txt:2: screenshot " + c.file + " refused: " + c.says), std::string::npos) << r.err;
        EXPECT_EQ(apptest::slurp(work / "play.txt"), scriptBefore);
        EXPECT_NE(apptest::slurp(work / "trace.png").find("\"ev\":\"scene\""), std::string::npos) << "the trace is a trace";
    }
    // The names that point outside are checked once, after the loop, since anything a case left
    // behind would still be there. Directories count too: a refusal has to come before the
    // target's parent directories are made, or root/outside and ov/new would exist.
    EXPECT_FALSE(std::filesystem::exists("/nonexistent-pavrelo-dir"));
    for (const char* name : {"outside", "escaped.png", "absolute.png"}) EXPECT_FALSE(std::filesystem::exists(root / name)) << name;
    EXPECT_TRUE(std::filesystem::is_empty(root / "elsewhere"));
    EXPECT_EQ(apptest::slurp(work / "ov" / "Santa1.png"), overlayPicture);
    EXPECT_FALSE(std::filesystem::exists(work / "ov" / "new"));
    EXPECT_EQ(apptest::slurp(store).rfind("pavrelo-defaults 1\n", 0), 0u) << "the store is still a store";

    apptest::TempDir dir;
    // The trace may not be the script either: that is a usage error, and the script stays.
    dir.write("play.txt", "wait 0.5\n");
    // The clash must be found before the trace is opened, because opening a file for writing
    // empties it. Status 2 marks a usage error, where the refused screenshots above end a run
    // already under way with status 1.
    const auto same = runPlayer(dir, {"--headless", "--script", "play.txt", "--trace", "play.txt"}, kNoDisplay);
    EXPECT_EQ(same.status, 2) << same.err;
    EXPECT_NE(same.err.find("is the script itself"), std::string::npos) << same.err;
    EXPECT_EQ(apptest::slurp(dir / "play.txt"), "wait 0.5\n");
}

TEST(PlayerFaults, ScreenshotsBelowTheWorkingAndTheDataDirectoryAreTaken) {
    // With two separate temporary directories the absolute name is not below the working
    // directory, so it can be accepted only for being below the data directory. Neither shots nor
    // new/dir exists beforehand; the player has to create them.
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
    // /dev/full on Linux opens normally and fails each write as if the disk were full. The failure
    // therefore comes while the trace is written or flushed, not when it is opened, and the player
    // has to check for it then.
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
    // In the first script the tap and the dump follow the wait in which the scene is popped, which
    // gives the two commands counted in the message. The wait itself is not counted as left over,
    // so the second script, which ends with it, succeeds.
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
        // The empty name says that no scene is left after the pop. Both cases must show it, so the
        // trace tells why the run ended even when the status is 0.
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
        // Cases that leave this out get a null pointer, and the check below is skipped for them,
        // since searching a string for a null pointer is undefined.
        const char* reason = nullptr;  // in the warning, when given
    };
    // Some files are wrong from their first byte, others only behind a plausible beginning, so
    // recognising a format is not enough to pass. The two chunk cases claim 1,000 bytes and supply
    // 6 or 7. Literals with zero bytes inside carry an explicit length, without which they would
    // be cut at the first zero.
    const Case cases[] = {
        {"picture body", "Santa1.png", pngHeaderOnly(64, 64) + std::string(200, 'x'), "Character_Selection", "wait 1\n"},
        {"picture with a bKGD chunk claiming 1,000 bytes", "Santa1.png",
         pngStart(64, 64) + be32(1000) + "bKGD" + std::string(6, '\0'), "Character_Selection", "wait 1\n",
         "claims more bytes than the file holds"},
        {"picture with a tEXt chunk claiming 1,000 bytes", "Santa1.png",
         pngStart(64, 64) + be32(1000) + "tEXt" + std::string("Title\0x", 7), "Character_Selection", "wait 1\n",
         "claims more bytes than the file holds"},
        {"BMP of 30000 x 30000 under a PNG name", "Santa1.png",
         "BM" + std::string(16, '\0') + le32(30000) + le32(30000) + std::string(92, '\0'), "Character_Selection",
         "wait 1\n", "not a PNG picture"},
        {"XCF under a PNG name", "Santa1.png", std::string("gimp xcf file\0", 14) + std::string(14, '\x01'),
         "Character_Selection", "wait 1\n", "not a PNG picture"},
        {"particle plist", "Home_SnowParticlas.plist", "<plist><dict><key>maxParticles</key>", "HelloWorld", "wait 1\n"},
        {"sound", "Frostel.wav", std::string(300, 'z'), "SplashActivity", "wait 0.5\ntap 398 788\nwait 1\n"},
        {"font", "fonts/Calculator.ttf", std::string(300, 'f'), "Blood_Pressure", "wait 1\n"},
        {"WAV whose body is junk", "Frostel.wav", "RIFF" + le32(4000) + "WAVE" + junk(4000), "SplashActivity",
         "wait 0.5\ntap 398 788\nwait 1\n"},
        {"WAV cut to a third", "Frostel.wav", packFileCut("Frostel.wav", 3), "SplashActivity",
         "wait 0.5\ntap 398 788\nwait 1\n"},
        {"Ogg whose body is junk", "Frostel.ogg", "OggS" + junk(4000), "SplashActivity", "wait 0.5\ntap 398 788\nwait 1\n"},
        {"MP3 whose body is junk", "Frostel.mp3", std::string("ID3\x04\0\0\0\0\0\x0a", 10) + junk(4000),
         "SplashActivity", "wait 0.5\ntap 398 788\nwait 1\n"},
        {"font cut to a third", "fonts/Calculator.ttf", packFileCut("fonts/Calculator.ttf", 3), "Blood_Pressure",
         "wait 1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        apptest::TempDir dir;
        // c.file may have a directory of its own: fonts/Calculator.ttf needs overlay/fonts, which
        // parent_path yields.
        std::filesystem::create_directories((dir / "overlay" / c.file).parent_path());
        dir.write(std::string("overlay/") + c.file, c.bytes);
        dir.write("play.txt", c.script);
        const std::vector<std::string> args = {"--headless", "--script", "play.txt", "--assets", "overlay",
                                               "--scene", c.scene, "--data-dir", "data"};
        // The strict run uses a copy of the same arguments plus one flag, so a difference between
        // the two results comes from the flag and not from the setup.
        std::vector<std::string> strict = args;
        strict.push_back("--strict-assets");
        // A decoder that hangs on a broken file is killed after 60 s and reported as status 124,
        // which fails the comparison with 1.
        const auto r = runPlayer(dir, strict, kNoDisplay, 60);
        EXPECT_EQ(r.status, 1) << r.err.substr(0, 4000);
        EXPECT_NE(r.err.find("could not be read"), std::string::npos) << r.err.substr(0, 4000);
        EXPECT_LT(r.err.size(), 20000u) << "a few lines of warning, no flood";
        if (c.reason) {
            EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err.substr(0, 4000);
        }
        EXPECT_EQ(runPlayer(dir, args, kNoDisplay, 60).status, 0) << "without --strict-assets a broken file is a warning";
    }
}

}  // namespace

namespace {

// Real art in an overlay: a picture with a twin that is missing or not twice its size. Strict runs fail on
// it; other runs draw the picture enlarged on screens of twice the pixels (a wrong twin with a warning).
TEST(PlayerFaults, StrictAssetsCheckEachPicturesTwinAndOtherRunsDrawThePictureInstead) {
    const std::filesystem::path pack = PAVRELO_PACK_DIR;
    struct Case {
        const char* kind;
        const char* twin;  // the pack file copied as the overlay's twin, or none
        const char* complaint;
    };
    // The twin field has three states: null means no twin, a name means a copy of that pack file,
    // and an empty string means a broken file made by the test.
    const Case cases[] = {
        {"no twin", nullptr, "2x/Santa1.png"},
        {"a twin of the picture's own size", "Santa1.png", "not twice the picture's 290x310"},
        {"a twin that does not decode", "", "cannot be decoded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        apptest::TempDir dir;
        std::filesystem::create_directories(dir / "overlay" / "2x");
        std::filesystem::copy_file(pack / "Santa1.png", dir / "overlay" / "Santa1.png");
        // The pointer is tested before its first character is read, because it is null in the
        // first case.
        if (c.twin && *c.twin) std::filesystem::copy_file(pack / c.twin, dir / "overlay" / "2x" / "Santa1.png");
        // 580 x 620 is exactly twice 290 x 310, so the size in the header raises no complaint and
        // the failure has to come from decoding the body.
        if (c.twin && !*c.twin) dir.write("overlay/2x/Santa1.png", pngHeaderOnly(580, 620) + std::string(100, 'x'));
        dir.write("shot.txt", "wait 1\nscreenshot big.png\n");
        // The window is twice 768 x 1024 in both directions, the scale at which twins matter.
        const std::vector<std::string> args = {"--headless", "--script", "shot.txt", "--assets", "overlay",
                                               "--scene", "Character_Selection", "--window", "1536x2048",
                                               "--data-dir", "data"};
        std::vector<std::string> strict = args;
        strict.push_back("--strict-assets");
        const auto r = runPlayer(dir, strict, kNoDisplay);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.err.find(c.complaint), std::string::npos) << r.err;
        const auto lenient = runPlayer(dir, args, kNoDisplay);
        EXPECT_EQ(lenient.status, 0) << lenient.err;
        // Both sides are booleans. A missing twin must go unmentioned in an ordinary run, while
        // one that is present but wrong must be named.
        EXPECT_EQ(lenient.err.find("2x/Santa1.png") != std::string::npos, c.twin != nullptr) << lenient.err;
        EXPECT_TRUE(std::filesystem::exists(dir / "big.png"));
    }
}

}  // namespace
