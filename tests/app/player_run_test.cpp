// The player run as users and tools run it, headless: exit statuses with their messages, a script's
// touches reaching the game, the trace, screenshots, --seconds, --seed and --strict-assets.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "player_test_support.h"
#include "tests/support/file_replacements.h"

namespace {

using apptest::runPlayer;

// Headless runs never need a display; without one SDL stays away from the desktop session too.
const std::string kNoDisplay = "-u DISPLAY";

// This is a text search in each line, not JSON parsing, so a needle has to match the trace's order
// of fields and its lack of spaces. A trace that does not exist reads as empty text and gives an
// empty list, which the callers catch by comparing counts.
std::vector<std::string> traceLinesWith(const std::filesystem::path& trace, const std::string& needle) {
    std::vector<std::string> found;
    for (const auto& line : apptest::lines(apptest::slurp(trace)))
        if (line.find(needle) != std::string::npos) found.push_back(line);
    return found;
}

TEST(PlayerRun, BadArgumentsAndBadScriptsExitWithStatusTwoAndOneClearMessage) {
    apptest::TempDir dir;
    // The first line is valid and the second is not, so the expected bad.txt:2: shows that lines
    // are counted from 1.
    dir.write("bad.txt", "wait 1\nwait soon\n");
    dir.write("good.txt", "wait 0.1\nquit\n");
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    // Each list has a single mistake; good.txt is there so that a wrong scene or trace path is the
    // one thing left to complain about.
    const Case cases[] = {
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"--headless"}, "--headless needs --script FILE or --seconds S"},
        {{"--window", "wide"}, "--window needs WIDTHxHEIGHT"},
        {{"--headless", "--script", "missing.txt"}, "missing.txt"},
        {{"--headless", "--script", "bad.txt"}, "bad.txt:2:"},
        {{"--headless", "--script", "good.txt", "--scene", "No_Such_View"}, "unknown scene 'No_Such_View'"},
        {{"--headless", "--script", "good.txt", "--trace", "/no/such/dir/t.jsonl"}, "--trace /no/such/dir/t.jsonl"},
        // Found before a window is opened: with no display these would otherwise fail to open one.
        {{"--trace", "/no/such/dir/t.jsonl"}, "--trace /no/such/dir/t.jsonl"},
        {{"--scene", "No_Such_View"}, "unknown scene 'No_Such_View'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        const auto r = runPlayer(dir, c.args, kNoDisplay);
        EXPECT_EQ(r.status, 2);
        const auto errLines = apptest::lines(r.err);
        ASSERT_FALSE(errLines.empty());
        int ours = 0;
        // Each comparison adds 0 or 1, so this counts the lines that begin with the player's own
        // prefix. Other lines, such as a library's, may appear, but the player itself must not
        // report the same mistake twice.
        for (const auto& l : errLines) ours += l.rfind("pavrelo: ", 0) == 0;
        EXPECT_EQ(ours, 1) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

// Without a display SDL would fall back on its offscreen driver and play with nothing on screen.
TEST(PlayerRun, WithoutAUsableDisplayTheWindowedPlayerExitsWithOneLineThatSaysWhatToDo) {
    apptest::TempDir dir;
    struct Case {
        std::string env;
        std::string says;
    };
    // SDL_VIDEODRIVER is removed in both cases so that a driver chosen in the tester's environment
    // cannot decide the result. The first case has no display named at all; the second names one
    // that is expected to have no server behind it. The -u options stand before the assignment
    // because env(1) requires that order.
    const Case cases[] = {
        {"-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {"-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:97.0", "cannot reach the display"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.env);
        const auto r = runPlayer(dir, {"--data-dir", "data", "--seconds", "1"}, c.env);
        // The arguments are valid here, so the status is 1 and not the 2 of a usage error.
        EXPECT_EQ(r.status, 1);
        const auto errLines = apptest::lines(r.err);
        // This has to be an ASSERT: the checks below read errLines[0], which does not exist if
        // nothing was printed.
        ASSERT_EQ(errLines.size(), 1u) << r.err;
        EXPECT_EQ(errLines[0].rfind("pavrelo: ", 0), 0u) << r.err;
        EXPECT_NE(errLines[0].find(c.says), std::string::npos) << r.err;
        EXPECT_NE(errLines[0].find("desktop session"), std::string::npos) << r.err;
        EXPECT_NE(errLines[0].find("--headless"), std::string::npos) << r.err;
    }
}

TEST(PlayerRun, HelpAndVersionPrintAndSucceed) {
    apptest::TempDir dir;
    const auto help = runPlayer(dir, {"--help"}, kNoDisplay);
    EXPECT_EQ(help.status, 0);
    // The text is looked for in standard output, not in the error stream, so that it can be piped.
    EXPECT_NE(help.out.find("--strict-assets"), std::string::npos);
    const auto version = runPlayer(dir, {"--version"}, kNoDisplay);
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("pavrelo ", 0), 0u) << version.out;
}

TEST(PlayerRun, AScriptedTapReachesTheGameAndTheTraceShowsTheSceneAndItsNodes) {
    apptest::TempDir dir;
    // The home screen's play button sits at design point (378, 515): pixel (378, 509). It grows in
    // during its first half second.
    dir.write("play.txt", "wait 1\ndump\ntap 378 509\nwait 0.5\nquit\n");
    // Script taps count pixels down from the top while design points count up from the bottom, so
    // on a screen 1024 high design height 515 becomes row 1024 - 515 = 509.
    const auto r = runPlayer(dir, {"--headless", "--scene", "HelloWorld", "--script", "play.txt", "--trace",
                                   "t.jsonl", "--data-dir", "data"},
                             kNoDisplay);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto scenes = traceLinesWith(dir / "t.jsonl", "\"ev\":\"scene\"");
    // Exactly two scene events are allowed: the start, and the replacement caused by the tap. A
    // tap that missed the button would leave one. The dump is taken before the tap, so it has to
    // list the nodes of the home screen.
    ASSERT_EQ(scenes.size(), 2u) << apptest::slurp(dir / "t.jsonl");
    EXPECT_NE(scenes[0].find("\"name\":\"HelloWorld\",\"op\":\"run\""), std::string::npos) << scenes[0];
    EXPECT_NE(scenes[1].find("\"name\":\"Character_Selection\",\"op\":\"replace\""), std::string::npos) << scenes[1];
    const auto dumps = traceLinesWith(dir / "t.jsonl", "\"ev\":\"dump\"");
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_NE(dumps[0].find("\"image\":\"Home_Bg.png\""), std::string::npos);
    EXPECT_NE(dumps[0].find("\"kind\":\"MenuItem\""), std::string::npos);
}

TEST(PlayerRun, ScreenshotsAreRealPicturesAndSecondsEndTheRun) {
    apptest::TempDir dir;
    // With --seconds 1 the run ends after 60 frames: the dump at 0.9 s is made, the one at 1.1 s is not.
    dir.write("shot.txt", "wait 0.5\nscreenshot shots/home.png\nwait 0.4\ndump\nwait 0.2\ndump\nwait 600\n");
    // The script's last wait is far longer than the run, so --seconds is what ends it. Commands
    // left over in this way are no failure, unlike those left when the last scene is popped.
    const auto r = runPlayer(dir, {"--headless", "--scene", "HelloWorld", "--script", "shot.txt", "--seconds", "1",
                                   "--trace", "t.jsonl", "--data-dir", "data"},
                             kNoDisplay);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(traceLinesWith(dir / "t.jsonl", "\"ev\":\"dump\"").size(), 1u);
    EXPECT_EQ(traceLinesWith(dir / "t.jsonl", "\"ev\":\"screenshot\",\"file\":\"shots/home.png\"").size(), 1u);

    const apptest::Picture picture = apptest::loadPicture(dir / "shots/home.png");
    ASSERT_FALSE(picture.pixels.empty()) << IMG_GetError();
    EXPECT_EQ(picture.width, 768);
    EXPECT_EQ(picture.height, 1024);
    // Sampling every 8th pixel of 768 x 1024 looks at 96 x 128 = 12,288 points, so more than 50
    // colours is a low bar for artwork but out of reach for a plain fill.
    EXPECT_GT(apptest::sampledColours(picture), 50u) << "the home screen, not an empty picture";
}

TEST(PlayerRun, ShowBoxesOutlinesTheNodesInHeadlessScreenshotsToo) {
    apptest::TempDir dir;
    dir.write("shot.txt", "wait 0.5\nscreenshot home.png\nquit\n");
    // Pixels in the outline colours of sprites and menu items.
    auto outlinePixels = [&](const std::vector<std::string>& extra) {
        std::vector<std::string> args = {"--headless", "--scene", "HelloWorld", "--script", "shot.txt", "--data-dir", "data"};
        args.insert(args.end(), extra.begin(), extra.end());
        // Both calls save to the same home.png, so the picture has to be loaded and counted before
        // the next run replaces it.
        const auto r = runPlayer(dir, args, kNoDisplay);
        EXPECT_EQ(r.status, 0) << r.err;
        const apptest::Picture picture = apptest::loadPicture(dir / "home.png");
        int count = 0;
        for (std::uint32_t pixel : picture.pixels)
            count += pixel == apptest::rgba(0, 255, 96) || pixel == apptest::rgba(255, 64, 64);
        return count;
    };
    // This run without the option is the control. It proves that the artwork has no pixel of
    // exactly these two colours, without which the count below would say nothing about outlines.
    EXPECT_EQ(outlinePixels({}), 0);
    // For scale, a line one pixel wide round a 768 x 1024 picture has 2 x 768 + 2 x 1022 = 3,580
    // pixels.
    EXPECT_GT(outlinePixels({"--show-boxes"}), 1000) << "the background's and the play button's outlines";
}

// Share of the pixels of rows y0 (inclusive) to y1, top row 0, that are black: what no scene covers.
double blackShare(const apptest::Picture& p, int y0, int y1) {
    std::size_t black = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < p.width; ++x) {
            const std::uint32_t c = p.at(x, y);
            // A Picture keeps its bytes in the order R, G, B, A in memory, so reading them one by
            // one gives the same channels on either byte order. Alpha is ignored, and values up to
            // 7 still count as black.
            const auto* b = reinterpret_cast<const std::uint8_t*>(&c);
            black += b[0] < 8 && b[1] < 8 && b[2] < 8;
        }
    // The range must not be empty, or this divides zero by zero. The rows must also lie inside the
    // picture, since Picture::at does not check; the caller therefore asserts the height first.
    return static_cast<double>(black) / (static_cast<double>(p.width) * (y1 - y0));
}

TEST(PlayerRun, AHostStoreSaysWhereTheBannerIsAndTheRescaleLeavesThatEdgeToIt) {
    // ScaleMyView 80 leaves a fifth of the screen to the banner: at the top unless the host has stored
    // "Ad_Gravity_Bottom" true, at the bottom then.
    struct Case {
        const char* store;  // script line before the rescale
        bool bottom;        // the banner's edge
    };
    // The first case stores nothing and so tests the default. The second stores the value the
    // default already has, which must leave the picture the same and yet appear in the trace as a
    // write of its own.
    const Case cases[] = {{"", false}, {"host store Ad_Gravity_Bottom false\n", false}, {"host store Ad_Gravity_Bottom true\n", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.store);
        apptest::TempDir dir;
        // The std::string around the first literal is needed because c.store is a plain pointer,
        // and two pointers cannot be added.
        dir.write("banner.txt", std::string("wait 1\n") + c.store + "host ScaleMyView 80\nwait 0.6\nscreenshot s.png\nquit\n");
        const auto r = runPlayer(dir, {"--headless", "--scene", "HelloWorld", "--script", "banner.txt", "--trace",
                                       "t.jsonl", "--data-dir", "data"},
                                 kNoDisplay);
        ASSERT_EQ(r.status, 0) << r.err;
        const apptest::Picture shot = apptest::loadPicture(dir / "s.png");
        ASSERT_EQ(shot.height, 1024) << IMG_GetError();
        // A fifth of 1024 rows is about 204, so a strip of 150 lies wholly inside the banner's
        // share. At 768 pixels a row it has 115,200 pixels, of which more than 114,048 must be
        // black.
        const double top = blackShare(shot, 0, 150), bottom = blackShare(shot, 1024 - 150, 1024);
        EXPECT_GT(c.bottom ? bottom : top, 0.99) << "the banner's edge is left black";
        EXPECT_LT(c.bottom ? top : bottom, 0.5) << "the scene keeps the other edge";
        const auto stored = traceLinesWith(dir / "t.jsonl", "\"ev\":\"store\",\"key\":\"Ad_Gravity_Bottom\"");
        ASSERT_FALSE(stored.empty());
        const bool written = *c.store != '\0';
        EXPECT_EQ(stored.size(), written ? 2u : 1u) << "the launch stores false, then the host its value";
        EXPECT_NE(stored.back().find(c.bottom ? "\"value\":true" : "\"value\":false"), std::string::npos) << stored.back();
        EXPECT_EQ(traceLinesWith(dir / "t.jsonl", "Scale :e").size(), c.bottom ? 0u : 1u) << "only the top banner's branch logs it";
    }
}

TEST(PlayerRun, AHostStoreThatWouldChangeAKeysKindFailsTheRunWithItsLine) {
    apptest::TempDir dir;
    // The launch stores this key as a bool, and a bare 1 is read as a float. A key keeps the kind
    // it was first given, so the command is refused and the run fails with the number of the
    // script line.
    dir.write("clash.txt", "wait 0.2\nhost store Ad_Gravity_Bottom 1\nwait 0.2\nquit\n");
    const auto r = runPlayer(dir, {"--headless", "--script", "clash.txt", "--data-dir", "data"}, kNoDisplay);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("clash.txt:2: host store: 'Ad_Gravity_Bottom' holds a bool; '1' would make it a float"),
              std::string::npos)
        << r.err;
}

TEST(PlayerRun, ABurstOfHostStoresIsSavedOnceAtTheEndOfItsFrameWithNothingLost) {
    apptest::TempDir dir;
    // The directory is made here because the watch on it has to be in place before the player
    // starts; otherwise the player's first write could be missed.
    std::filesystem::create_directories(dir / "data");
    testing_support::FileReplacements writes(dir / "data");
    // Without a working watch the count below would mean nothing, so the test stops here.
    ASSERT_TRUE(writes.watching());
    std::string script = "wait 0.1\n";
    // No wait stands between the 3,000 commands, so they run within one frame. Saving at each
    // command would show up as thousands of replacements instead of one.
    for (int i = 0; i < 3000; ++i) script += "host store Key_" + std::to_string(i) + " " + std::to_string(i) + "\n";
    dir.write("burst.txt", script + "wait 0.1\nquit\n");
    const auto r = runPlayer(dir, {"--headless", "--script", "burst.txt", "--data-dir", "data"}, kNoDisplay);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(writes.take("UserDefaults.store"), 2u) << "one write in the launch's frame, one in the burst's";
    const std::string store = apptest::slurp(dir / "data" / "UserDefaults.store");
    // The first and last keys of the burst and one from the launch stand for the whole store. A
    // record is key, kind and value separated by tabs, and a whole number such as 2999 is saved as
    // the float 2999.0.
    for (const char* record : {"Key_0\tfloat\t0.0\n", "Key_2999\tfloat\t2999.0\n", "Ad_Gravity_Bottom\tbool\tfalse\n"})
        EXPECT_NE(store.find(record), std::string::npos) << record;
}

TEST(PlayerRun, AHostStoreThatWouldOutgrowTheStoreIsRefusedAndTheOtherKeysStay) {
    apptest::TempDir dir;
    // The key alone, at 1,100,000 characters, exceeds the limit of 1,048,576 bytes, so its value
    // does not matter. Kept_Key is stored one line earlier to show that the refusal neither undoes
    // nor blocks what was accepted before it.
    dir.write("huge.txt", "wait 0.1\nhost store Kept_Key 0.5\nhost store " + std::string(1'100'000, 'k') +
                              " 1\nwait 0.1\nquit\n");
    const auto r = runPlayer(dir, {"--headless", "--script", "huge.txt", "--data-dir", "data"}, kNoDisplay);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("huge.txt:3: host store: storing 'kkkk"), std::string::npos) << r.err.substr(0, 400);
    EXPECT_NE(r.err.find("more than the 1048576 bytes a store may hold"), std::string::npos) << r.err.substr(0, 400);
    EXPECT_LT(r.err.size(), 2000u) << "the key is not repeated whole";

    // The next run reads the store whole.
    dir.write("again.txt", "wait 0.1\nquit\n");
    // The data directory is shared with the failed run, so this start reads the store that run
    // left behind. A damaged store would show up as a message naming UserDefaults.
    const auto again = runPlayer(dir, {"--headless", "--script", "again.txt", "--data-dir", "data"}, kNoDisplay);
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.err.find("UserDefaults"), std::string::npos) << again.err;
    EXPECT_NE(apptest::slurp(dir / "data" / "UserDefaults.store").find("Kept_Key\tfloat\t0.5\n"), std::string::npos);
}

TEST(PlayerRun, TheSameSeedPlaysTheSameGame) {
    apptest::TempDir dir;
    dir.write("look.txt", "wait 0.2\ndump\nquit\n");
    // Each call gets its own trace name, but the scene, patient, script and data directory stay
    // the same, so the seed is the one game setting that varies. An empty result means that no
    // dump was found.
    auto dumpWithSeed = [&](const std::string& seed, const std::string& trace) {
        const auto r = runPlayer(dir, {"--headless", "--scene", "Story_View", "--patient", "2", "--seed", seed,
                                       "--script", "look.txt", "--trace", trace, "--data-dir", "data"},
                                 kNoDisplay);
        EXPECT_EQ(r.status, 0) << r.err;
        const auto dumps = traceLinesWith(dir / trace, "\"ev\":\"dump\"");
        return dumps.empty() ? std::string() : dumps[0];
    };
    const std::string first = dumpWithSeed("7", "a.jsonl");
    // Two failed runs would both give an empty string and compare equal, so the first result has
    // to be proven real before the comparison.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, dumpWithSeed("7", "b.jsonl"));
    // Different seeds may still draw the same room, so this pair has to be one whose draws differ.
    // If the drawing changes, another seed may be needed here.
    EXPECT_NE(first, dumpWithSeed("2", "c.jsonl")) << "room selection draws its room at random";
}

TEST(PlayerRun, StrictAssetsTurnAMissingFileIntoAFailure) {
    // A pack without the splash picture, given through PAVRELO_ASSETS.
    apptest::TempDir dir;
    // The pack is rebuilt from links to its top-level entries, leaving one out, so the original
    // stays untouched and nothing large is copied.
    const auto pack = dir / "pack";
    std::filesystem::create_directories(pack);
    for (const auto& entry : std::filesystem::directory_iterator(PAVRELO_PACK_DIR))
        if (entry.path().filename() != "splash_quennet_portarit.png")
            std::filesystem::create_symlink(entry.path(), pack / entry.path().filename());
    // The whole string goes into a shell command as it is, so the path is quoted here to survive
    // spaces and other special characters.
    const std::string env = kNoDisplay + " PAVRELO_ASSETS=" + apptest::quote(pack.string());

    const auto strict = runPlayer(dir, {"--headless", "--seconds", "0.5", "--strict-assets", "--data-dir", "data"}, env);
    EXPECT_EQ(strict.status, 1);
    EXPECT_NE(strict.err.find("splash_quennet_portarit.png"), std::string::npos) << strict.err;
    EXPECT_NE(strict.err.find("--strict-assets"), std::string::npos) << strict.err;

    // The same incomplete pack without the flag must play to the end, which shows that the missing
    // picture alone does not stop a run.
    const auto lenient = runPlayer(dir, {"--headless", "--seconds", "0.5", "--data-dir", "data"}, env);
    EXPECT_EQ(lenient.status, 0) << lenient.err;
}

}  // namespace
