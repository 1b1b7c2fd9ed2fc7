/*
 * Checks how names become paths or text, and where the writable directory ends up, using real
 * files in temporary directories. The lookup tests write small files into an overlay and a pack,
 * then compare the answer with an expected path or nullopt; which directory holds a name matters
 * more than its contents. Log captures count the lines tagged "Files", so a capture has to exist
 * before the call it observes. The last test changes the process environment and puts it back.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/files.h"
#include "service_test_support.h"
#include "tests/support/temp_dir.h"

using engine::Files;
using testing_support::LogCapture;
using testing_support::TempDir;

namespace {

// Two search paths: an overlay searched first, then the pack.
struct TwoDirs {
    TempDir overlay, pack;
    Files files;
    TwoDirs() {
        // The order of these two calls is the search order. Swapped, both.png would be found in
        // the pack and the expected paths below would no longer hold.
        files.addSearchPath(overlay.path());
        files.addSearchPath(pack.path());
    }
};

}  // namespace

// The exact name is looked for in both directories before a sound falls back to another extension.
// So exact.mp3 comes from the pack although the overlay, searched first, holds exact.ogg.
TEST(Files, FindTakesTheFirstSearchPathHoldingTheNameAndFallsBackForCompressedSounds) {
    TwoDirs d;
    d.overlay.write("both.png", "o");
    d.pack.write("both.png", "p");
    d.pack.write("pack_only.png", "p");
    d.pack.write("sub/dir/nested.plist", "p");
    d.pack.write("tune.wav", "p");
    d.overlay.write("click.ogg", "o");
    d.pack.write("click.wav", "p");
    d.pack.write("exact.mp3", "p");
    d.overlay.write("exact.ogg", "o");
    d.pack.write("voice.wav", "p");
    d.pack.write("voice.ogg", "p");
    // A decoy: a lookup that fell back for any extension would answer image.png with this file.
    d.pack.write("image.ogg", "p");

    struct Case {
        const char* name;
        std::optional<std::filesystem::path> expected;
    };
    const Case cases[] = {
        {"both.png", d.overlay / "both.png"},
        {"pack_only.png", d.pack / "pack_only.png"},
        {"sub/dir/nested.plist", d.pack / "sub/dir/nested.plist"},
        {"tune.mp3", d.pack / "tune.wav"},
        {"tune.m4a", d.pack / "tune.wav"},
        {"click.mp3", d.overlay / "click.ogg"},
        {"exact.mp3", d.pack / "exact.mp3"},  // the exact name anywhere wins over a fallback
        {"voice.mp3", d.pack / "voice.ogg"},  // .ogg before .wav
        {"image.png", std::nullopt},          // only sounds fall back
        {"absent.mp3", std::nullopt},
        {"sub", std::nullopt},                // a directory is not a file
    };
    for (const Case& c : cases) {
        EXPECT_EQ(d.files.find(c.name), c.expected) << c.name;
    }
}

// The picture itself is found first, and its twin is then looked for under 2x/ in that same search
// path. The 2x/ goes before the whole name, so sub/nested.png pairs with 2x/sub/nested.png and not
// with sub/2x/nested.png.
TEST(Files, APicturesTwinComesFromTheDirectoryThatHoldsThePictureItself) {
    TwoDirs d;
    d.pack.write("both.png", "p");
    d.pack.write("2x/both.png", "p2");
    d.overlay.write("both.png", "o");  // real art without a twin: not paired with the pack's drawing
    d.pack.write("pack.png", "p");
    d.pack.write("2x/pack.png", "p2");
    d.overlay.write("art.png", "o");
    d.overlay.write("2x/art.png", "o2");
    d.pack.write("lone.png", "p");
    d.pack.write("2x/orphan.png", "p2");  // a twin without its picture
    d.pack.write("sub/nested.png", "p");
    d.pack.write("2x/sub/nested.png", "p2");
    struct Case {
        const char* name;
        std::optional<std::filesystem::path> expected;
    };
    const Case cases[] = {
        {"both.png", std::nullopt},
        {"pack.png", d.pack / "2x/pack.png"},
        {"art.png", d.overlay / "2x/art.png"},
        {"lone.png", std::nullopt},
        {"orphan.png", std::nullopt},
        {"sub/nested.png", d.pack / "2x/sub/nested.png"},
        {"../pack.png", std::nullopt},
    };
    LogCapture log;
    for (const Case& c : cases) EXPECT_EQ(d.files.findTwin(c.name), c.expected) << c.name;
}

TEST(Files, NamesThatReachOutsideTheSearchPathsAreRefusedWithOneLogLine) {
    TwoDirs d;
    d.pack.write("inside/secret.txt", "p");
    d.overlay.write("ok..name.png", "o");
    // The length is given because the text holds a NUL: 17 characters, the NUL and 4 more make 22.
    // Without it the string would end at the NUL and name the existing inside/secret.txt.
    const std::string withNul("inside/secret.txt\0.png", 22);
    // Several of these lead to a file that exists, such as inside/../inside/secret.txt and the
    // absolute path into the pack. They are refused for their form, not because nothing is there.
    const std::string refused[] = {"", "../secret.txt", "inside/../inside/secret.txt", "..", "/etc/passwd",
                                   (d.pack / "inside/secret.txt").string(), withNul};
    for (const std::string& name : refused) {
        // A new capture for each name, so the count of two covers just the find and the readText
        // below.
        LogCapture log;
        EXPECT_EQ(d.files.find(name), std::nullopt) << name;
        EXPECT_EQ(d.files.readText(name), std::nullopt) << name;
        EXPECT_EQ(log.countWithTag("Files"), 2u) << name;  // one line for each call
    }
    EXPECT_EQ(d.files.find("ok..name.png"), d.overlay / "ok..name.png") << "dots inside a name are fine";
}

TEST(Files, FindFontTriesTheFontsDirectoryAndBothExtensions) {
    TwoDirs d;
    d.pack.write("fonts/Round.otf", "");
    d.overlay.write("Plain.ttf", "");
    // Plain.ttf exists twice on purpose. Asked for as "Plain", the pack's fonts/ copy wins even
    // over the overlay; asked for as "Plain.ttf", the bare name is tried first and the overlay's
    // copy wins.
    d.pack.write("fonts/Plain.ttf", "");
    d.pack.write("fonts/Named.ttf", "");
    EXPECT_EQ(d.files.findFont("Round"), d.pack / "fonts/Round.otf");
    EXPECT_EQ(d.files.findFont("Plain"), d.pack / "fonts/Plain.ttf");  // fonts/ before the bare name
    EXPECT_EQ(d.files.findFont("Plain.ttf"), d.overlay / "Plain.ttf");  // an extension: as it is first
    EXPECT_EQ(d.files.findFont("Named.ttf"), d.pack / "fonts/Named.ttf");
    EXPECT_EQ(d.files.findFont("Missing"), std::nullopt);
}

// The whole file, bytes included. A directory or a pipe (whose read would wait for a writer for ever)
// under the name is no file to read; a file past the bound is refused with a line saying why.
TEST(Files, ReadTextReturnsTheWholeFileBytesIncludedAndRefusesWhatIsNoSmallFile) {
    TwoDirs d;
    // 19 counts the NUL in the middle and the final \r\n, so a read that stops at a NUL or
    // converts line ends fails the comparison.
    const std::string bytes("line one\nline\0two\r\n", 19);
    d.pack.write("data.plist", bytes);
    EXPECT_EQ(d.files.readText("data.plist"), bytes);
    EXPECT_EQ(d.files.readText("nothing.plist"), std::nullopt);

    std::filesystem::create_directories(d.overlay / "folder.plist");
    // Asserted, since without the pipe the name would simply be missing and the nullopt check
    // would pass without testing anything.
    ASSERT_EQ(mkfifo((d.overlay / "pipe.plist").c_str(), 0600), 0);
    for (const char* name : {"folder.plist", "pipe.plist"}) EXPECT_EQ(d.files.readText(name), std::nullopt) << name;

    d.overlay.write("huge.plist", "");
    std::filesystem::resize_file(d.overlay / "huge.plist", Files::kMaxTextBytes + 1);  // sparse: nothing written
    // Starts after the folder and pipe reads, so the single expected line can come only from the
    // file that is too large.
    LogCapture log;
    EXPECT_EQ(d.files.readText("huge.plist"), std::nullopt);
    EXPECT_EQ(log.countWithTag("Files"), 1u);
    EXPECT_TRUE(log.anyContains("Files", "larger than"));
    // The bound is inclusive: one byte more was refused above, while a file of exactly
    // kMaxTextBytes comes back whole.
    d.overlay.write("bound.plist", "");
    std::filesystem::resize_file(d.overlay / "bound.plist", Files::kMaxTextBytes);
    const auto atBound = d.files.readText("bound.plist");
    ASSERT_TRUE(atBound.has_value());
    EXPECT_EQ(atBound->size(), Files::kMaxTextBytes);
}

TEST(Files, WritableDirDefaultsToXdgThenHomeAndIsCreatedOnFirstUse) {
    TempDir root;
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied because setenv and unsetenv may invalidate what getenv returned. After this the old
    // pointers only tell whether each variable was set.
    const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";

    setenv("XDG_DATA_HOME", (root / "xdg").c_str(), 1);
    Files xdg;
    EXPECT_EQ(xdg.writableDir(), root / "xdg" / "pavrelo");
    EXPECT_TRUE(std::filesystem::is_directory(root / "xdg" / "pavrelo"));

    unsetenv("XDG_DATA_HOME");
    setenv("HOME", (root / "home").c_str(), 1);
    Files home;
    EXPECT_EQ(home.writableDir(), root / "home" / ".local/share/pavrelo");
    EXPECT_TRUE(std::filesystem::is_directory(root / "home" / ".local/share/pavrelo"));

    // A chosen directory is used as given, with no subdirectory appended, and missing parents are
    // created too.
    Files chosen;
    chosen.setWritableDir(root / "chosen" / "deep");
    EXPECT_EQ(chosen.writableDir(), root / "chosen" / "deep");
    EXPECT_TRUE(std::filesystem::is_directory(root / "chosen" / "deep"));

    // No else is needed here: XDG_DATA_HOME was unset above, so a variable that was absent at the
    // start is absent again.
    if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    if (oldHome) setenv("HOME", savedHome.c_str(), 1);
    else unsetenv("HOME");
}
