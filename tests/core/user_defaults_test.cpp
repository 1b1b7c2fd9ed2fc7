/*
 * Tests a settings store that keeps float and bool values by key and saves them as one checksummed
 * text file. The tests go round the same path: a store is opened on a path, set, and flushed, then
 * a second store opens the file and its values are compared, with a LogCapture counting what was
 * reported. Getters take a fallback chosen to differ from the stored value, so a lost value can't
 * pass for a kept one. Other tests put damaged, oversized or foreign things in the file's place,
 * or let writers compete for it, and expect an empty but usable store and the old content moved to
 * "settings.txt.bad".
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <chrono>
#include <csignal>
#include <future>
#include <set>
#include <thread>
#include <limits>

#include <fstream>

#include "engine/core/user_defaults.h"
#include "service_test_support.h"
#include "tests/support/temp_dir.h"

using engine::UserDefaults;
using testing_support::LogCapture;
using testing_support::readFile;
using testing_support::TempDir;

TEST(UserDefaults, ValuesSurviveARestart) {
    TempDir dir;
    // Values a short decimal text would round or overflow: 0.1f has no exact binary form, and
    // infinity has no digits at all. They are compared with EXPECT_EQ, so the saved text must give
    // back the identical float.
    const float tricky[] = {1.0f, 0.1f, -3.5e-7f, 1e30f, std::numeric_limits<float>::infinity()};
    {
        // This store lives in its own block, so it is gone before the second one opens and the
        // values can come from nowhere but the file.
        UserDefaults store;
        store.open(dir / "settings.txt");
        store.setFloat("Scale_Ratio", 1.25f);
        store.setBool("Ad_Gravity_Bottom", true);
        store.setBool("Off", false);
        // The file separates fields with tabs and records with newlines, so a key holding either,
        // or the backslash itself, reads back right only if it is escaped.
        store.setFloat("key with\ttab\nand newline\\", 7.0f);
        store.setBool("end", true);  // the name of the file's closing line
        for (std::size_t i = 0; i < std::size(tricky); ++i) store.setFloat("f" + std::to_string(i), tricky[i]);
        ASSERT_TRUE(store.flush());
    }
    LogCapture log;
    UserDefaults reopened;
    reopened.open(dir / "settings.txt");
    EXPECT_EQ(reopened.getFloat("Scale_Ratio"), 1.25f);
    EXPECT_TRUE(reopened.getBool("Ad_Gravity_Bottom"));
    // The fallback is the opposite of the stored value: a missing "Off" would give true and fail
    // here.
    EXPECT_FALSE(reopened.getBool("Off", true));
    EXPECT_EQ(reopened.getFloat("key with\ttab\nand newline\\"), 7.0f);
    EXPECT_TRUE(reopened.getBool("end"));
    for (std::size_t i = 0; i < std::size(tricky); ++i) {
        EXPECT_EQ(reopened.getFloat("f" + std::to_string(i)), tricky[i]) << "value " << i << " must read back exactly";
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST(UserDefaults, MissingKeysAndOtherTypesGiveTheFallback) {
    UserDefaults store;
    store.setBool("flag", true);
    store.setFloat("ratio", 2.0f);
    EXPECT_EQ(store.getFloat("absent", 4.5f), 4.5f);
    EXPECT_EQ(store.getFloat("flag", 4.5f), 4.5f);
    // Asked with both fallbacks, because a 2.0 converted to bool would be true each time; only a
    // store that refuses the other type gives back true and then false.
    EXPECT_TRUE(store.getBool("ratio", true));
    EXPECT_FALSE(store.getBool("ratio", false));
}

TEST(UserDefaults, ListenerSeesEverySetAsText) {
    UserDefaults store;
    std::vector<std::pair<std::string, std::string>> seen;
    store.setListener([&](std::string_view key, std::string_view value) { seen.emplace_back(key, value); });
    store.setFloat("Scale_Ratio", 1.0f);
    // Setting the value a key already has still reaches the listener, so the expected list holds
    // "1.0" twice.
    store.setFloat("Scale_Ratio", 1.0f);
    store.setFloat("Scale_Ratio", 0.75f);
    store.setBool("Ad_Gravity_Bottom", false);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Scale_Ratio", "1.0"}, {"Scale_Ratio", "1.0"}, {"Scale_Ratio", "0.75"}, {"Ad_Gravity_Bottom", "false"}};
    EXPECT_EQ(seen, expected);
}

TEST(UserDefaults, AValueGivenAsTextIsSetWhenItIsABoolOrAFiniteNumberOfTheKeysKind) {
    UserDefaults store;
    store.setBool("Ad_Gravity_Bottom", false);  // as the launch leaves it
    store.setFloat("Scale_Ratio", 1.0f);
    struct Case {
        const char* key;
        const char* text;
        const char* refused;  // null: accepted
    };
    // The cases share one store and run in order: an accepted text changes what later cases meet,
    // while a key's kind, once set, stays. "New_Key" has no kind yet, so it takes the one its text
    // gives it.
    const Case cases[] = {
        {"Ad_Gravity_Bottom", "true", nullptr},
        {"Scale_Ratio", "0.9", nullptr},
        {"Scale_Ratio", "-2e3", nullptr},
        {"New_Key", "false", nullptr},
        {"Ad_Gravity_Bottom", "1", "'Ad_Gravity_Bottom' holds a bool; '1' would make it a float"},
        {"Scale_Ratio", "true", "'Scale_Ratio' holds a float; 'true' would make it a bool"},
        {"Ad_Gravity_Bottom", "TRUE", "'TRUE' is not true, false or a number"},
        {"Scale_Ratio", "0.9x", "'0.9x' is not true, false or a number"},
        {"Scale_Ratio", "nan", "'nan' is not true, false or a number"},
        {"Scale_Ratio", "inf", "'inf' is not true, false or a number"},
        {"Scale_Ratio", "1e39", "'1e39' is not true, false or a number"},  // beyond a float
        {"Scale_Ratio", "", "'' is not true, false or a number"},
        {"", "true", "the key is empty"},
    };
    std::vector<std::string> seen;
    store.setListener([&](std::string_view key, std::string_view value) { seen.push_back(std::string(key) + "=" + std::string(value)); });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.text);
        seen.clear();
        // An empty result means the text was accepted; otherwise it is the reason for the refusal,
        // compared word for word.
        EXPECT_EQ(store.setFromText(c.key, c.text), c.refused ? c.refused : "");
        EXPECT_EQ(seen.size(), c.refused ? 0u : 1u) << "a refused text changes nothing";
    }
    EXPECT_TRUE(store.getBool("Ad_Gravity_Bottom"));
    // "0.9" was accepted first and then replaced by "-2e3", which is -2000. The refused texts
    // after it left that value alone.
    EXPECT_EQ(store.getFloat("Scale_Ratio"), -2000.0f);
    EXPECT_FALSE(store.getBool("New_Key", true));
}

TEST(UserDefaults, AnAbsentFileIsAnEmptyStoreWithoutComplaint) {
    TempDir dir;
    LogCapture log;
    UserDefaults store;
    store.open(dir / "never-written.txt");
    EXPECT_EQ(store.getFloat("Scale_Ratio", -1.0f), -1.0f);
    EXPECT_TRUE(log.lines().empty());
}

TEST(UserDefaults, ABadFileIsReportedAndTheStoreStartsEmptyAndTheNextFlushIsGood) {
    // A good file with one value, from which the damaged variants are made.
    TempDir dir;
    const auto file = dir / "settings.txt";
    {
        UserDefaults store;
        store.open(file);
        store.setFloat("Scale_Ratio", 1.5f);
        store.setBool("Ad_Gravity_Bottom", true);
        ASSERT_TRUE(store.flush());
    }
    const std::string good = readFile(file);
    std::string flipped = good;
    // The 1.5 becomes 7.5, still a well-formed number, so the record itself gives no sign of
    // damage.
    flipped[flipped.find("1.5")] = '7';  // a changed digit: the checksum no longer matches
    const std::string lastLineGone = good.substr(0, good.rfind("end\t"));

    struct Case {
        const char* name;
        std::string contents;
    };
    // The binary case passes its length of 11 because the text holds zero bytes: built from the
    // bare literal, the string would stop after the first 8.
    const Case cases[] = {
        {"empty", ""},
        {"truncated inside the end line", good.substr(0, good.size() - 3)},
        {"truncated before the end line", lastLineGone},
        {"cut mid-record", good.substr(0, 30)},
        {"a changed value", flipped},
        {"binary garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0", 11)},
        {"another format", "Scale_Ratio=1.5\n"},
        {"data after the end", good + "x\tbool\ttrue\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write("settings.txt", c.contents);
        // Made anew for each case, so the count of one below is this case's own report and not the
        // sum of earlier ones.
        LogCapture log;
        UserDefaults store;
        store.open(file);
        // Neither 1.5 nor 7.5 may come through: records that precede the damage are dropped along
        // with the rest.
        EXPECT_EQ(store.getFloat("Scale_Ratio", -1.0f), -1.0f);
        EXPECT_FALSE(store.getBool("Ad_Gravity_Bottom", false));
        EXPECT_EQ(log.countWithTag("UserDefaults"), 1u);
        EXPECT_EQ(readFile(dir / "settings.txt.bad"), c.contents) << "the bad file is kept aside, not lost";

        store.setFloat("Scale_Ratio", 2.0f);
        ASSERT_TRUE(store.flush());
        UserDefaults again;
        again.open(file);
        EXPECT_EQ(again.getFloat("Scale_Ratio"), 2.0f);
        // Still the one report from the damaged file; a complaint while reopening would make it
        // two.
        EXPECT_EQ(log.countWithTag("UserDefaults"), 1u) << "the rewritten file must load cleanly";
    }
}

TEST(UserDefaults, FlushReplacesTheOldFileAndLeavesNoTemporary) {
    TempDir dir;
    const auto file = dir / "settings.txt";
    UserDefaults store;
    store.open(file);
    store.setFloat("Scale_Ratio", 1.0f);
    ASSERT_TRUE(store.flush());
    const std::string first = readFile(file);
    store.setFloat("Scale_Ratio", 3.0f);
    ASSERT_TRUE(store.flush());
    EXPECT_NE(readFile(file), first);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"settings.txt"});
}

TEST(UserDefaults, AFailedFlushKeepsTheOldFileAndSaysSo) {
    TempDir dir;
    const auto file = dir / "settings.txt";
    UserDefaults store;
    store.open(file);
    store.setFloat("Scale_Ratio", 1.0f);
    ASSERT_TRUE(store.flush());
    const std::string before = readFile(file);
    // The disk takes no more than a few bytes: the temporary file cannot be written whole.
    store.setFloat("Scale_Ratio", 9.0f);
    LogCapture log;
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // Writing past the file size limit raises SIGXFSZ, whose default action ends the process. With
    // the signal ignored, the write fails with an error instead, which flush can report.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = old;
    // Eight bytes are fewer than the 19 of the header line "pavrelo-defaults 1", so the write
    // fails whatever the store holds. The hard limit is left alone, which lets the old soft limit
    // be put back.
    tiny.rlim_cur = 8;
    setrlimit(RLIMIT_FSIZE, &tiny);
    // The result is kept and checked after the limit is restored: the limit holds for the whole
    // process and would also cut short test output sent to a file.
    const bool flushed = store.flush();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_FALSE(flushed);
    EXPECT_EQ(log.countWithTag("UserDefaults"), 1u);
    EXPECT_EQ(readFile(file), before);
}

TEST(UserDefaults, TwoWritersFlushingIntoOneDirectoryNeverLeaveATornStore) {
    // Two players on one data directory: each flushes its own settings again and again while a reader
    // keeps reading the file. Every read finds a whole store.
    TempDir dir;
    const auto file = dir / "settings.txt";
    std::atomic<bool> writing{true};
    auto writer = [&](float base, const char* extraKey) {
        UserDefaults store;
        store.open(file);
        for (int i = 0; i < 300; ++i) {
            store.setFloat("Scale_Ratio", base + static_cast<float>(i));
            // Stores of different lengths, so that one written into the other shows.
            if (i % 2 == 0) store.setBool(extraKey, true);
            store.flush();
        }
    };
    // Plain ints are enough: the reader thread alone changes them, and they are read here after it
    // has been joined.
    int torn = 0, reads = 0;
    std::thread reader([&] {
        while (writing) {
            const std::string text = readFile(file);
            if (text.empty()) continue;  // not written yet
            std::string reason;
            ++reads;
            // Parses the text directly instead of opening a store, because open would move a bad
            // file aside and so disturb the writers.
            if (!UserDefaults::parse(text, reason)) ++torn;
        }
    });
    std::thread a(writer, 1000.0f, "a_long_key_that_only_the_first_writer_has");
    std::thread b(writer, 2.0f, "b");
    a.join();
    b.join();
    // Cleared after both writers are joined, so the reader keeps checking for as long as either of
    // them can replace the file.
    writing = false;
    reader.join();
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    LogCapture log;
    UserDefaults again;
    again.open(file);
    EXPECT_EQ(log.countWithTag("UserDefaults"), 0u);
    // Also speaks for the writers: had either found a damaged file when it opened, it would have
    // set it aside under this name.
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.txt.bad"));
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 1u) << "no temporary file is left behind";
}

TEST(UserDefaults, AStoreLargerThanAnyRealOneIsSetAsideUnread) {
    TempDir dir;
    const auto file = dir / "settings.txt";
    {
        std::ofstream out(file, std::ios::binary);
        out << "pavrelo-defaults 1\n";
    }
    // A sparse file: large on paper, nothing on the disk.
    std::filesystem::resize_file(file, std::uintmax_t{64} << 20);
    LogCapture log;
    UserDefaults store;
    store.open(file);
    EXPECT_EQ(store.getFloat("Scale_Ratio", -1.0f), -1.0f);
    // An ASSERT, since the next line takes the first log entry and must not run on an empty list.
    ASSERT_EQ(log.countWithTag("UserDefaults"), 1u);
    // The word "bytes" shows that the size was the reason given, not the header or checksum.
    EXPECT_NE(log.lines().front().message.find("bytes"), std::string::npos) << log.lines().front().message;
    EXPECT_TRUE(std::filesystem::exists(dir / "settings.txt.bad")) << "kept aside like any bad store";
}

TEST(UserDefaults, FlushWithoutOpenLogsAndFails) {
    LogCapture log;
    UserDefaults store;
    store.setBool("Ad_Gravity_Bottom", true);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(log.countWithTag("UserDefaults"), 1u);
}

TEST(UserDefaults, SomethingOtherThanAFileInTheStoresPlaceIsSetAsideWithoutBlocking) {
    // A FIFO would block a plain open until something writes into it; the store must not wait for that.
    struct Case {
        const char* name;
        // A plain function pointer suffices because the lambdas capture nothing. They return void,
        // as ASSERT_EQ requires; a failing one leaves the lambda, not the test.
        void (*make)(const std::filesystem::path& at);
        const char* says;
    };
    const Case cases[] = {
        {"fifo", [](const std::filesystem::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }, "not a regular file"},
        {"symlink to a fifo",
         [](const std::filesystem::path& at) {
             const auto fifo = at.parent_path() / "elsewhere";
             ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
             std::filesystem::create_symlink(fifo, at);
         },
         "not a regular file"},
        {"directory", [](const std::filesystem::path& at) { std::filesystem::create_directory(at); }, "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto file = dir / "settings.txt";
        c.make(file);
        LogCapture log;
        UserDefaults store;
        // Runs on its own thread so that a blocked open shows as a timeout after five seconds
        // instead of hanging the whole test run.
        auto opened = std::async(std::launch::async, [&] { store.open(file); });
        if (opened.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            ADD_FAILURE() << "open() blocked";
            // Let a blocked reader go: a writer that comes and leaves ends its wait.
            const int unblock = ::open(file.c_str(), O_WRONLY | O_NONBLOCK);
            if (unblock >= 0) ::close(unblock);
        }
        // The other thread uses the store until open returns, so nothing below may touch it
        // earlier.
        opened.wait();
        EXPECT_EQ(store.getFloat("Scale_Ratio", -1.0f), -1.0f);
        ASSERT_EQ(log.countWithTag("UserDefaults"), 1u);
        EXPECT_NE(log.lines().front().message.find(c.says), std::string::npos) << log.lines().front().message;
        // symlink_status looks at the entry itself, so for the symlink case the link is what must
        // have been moved, whatever it points to.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(dir / "settings.txt.bad")))
            << "kept aside like any bad store";

        store.setFloat("Scale_Ratio", 2.0f);
        ASSERT_TRUE(store.flush());
        UserDefaults again;
        again.open(file);
        EXPECT_EQ(again.getFloat("Scale_Ratio"), 2.0f);
        EXPECT_EQ(log.countWithTag("UserDefaults"), 1u) << "the new file loads cleanly";
    }
}

TEST(UserDefaults, ASetThatWouldMakeTheFileLargerThanTheBoundIsRefusedAndNothingElseIsLost) {
    TempDir dir;
    const auto file = dir / "settings.txt";
    // Longer than the bound of 1,048,576 bytes by itself, so no value could make it fit.
    const std::string huge(1'100'000, 'k');
    UserDefaults store;
    store.open(file);
    store.setBool("Ad_Gravity_Bottom", true);
    LogCapture log;
    const std::string refused = store.setFromText(huge, "0.5");
    EXPECT_NE(refused.find("1048576 bytes"), std::string::npos) << refused.substr(0, 200);
    EXPECT_LT(refused.size(), 300u) << "the reason names the key without repeating all of it";
    // setFloat and setBool return no reason, so they log the refusal. setFromText above handed its
    // reason to the caller and logged nothing, which is why the count is two and not three.
    store.setFloat(huge, 0.5f);
    store.setBool(huge, true);
    EXPECT_EQ(log.countWithTag("UserDefaults"), 2u) << "each refused set of the game says so";
    EXPECT_EQ(store.getFloat(huge, -1.0f), -1.0f);
    EXPECT_FALSE(store.getBool(huge, false));
    ASSERT_TRUE(store.flush());

    // Keys whose escapes double their length fill the store up to its bound: every set that is accepted
    // leaves a file that is read back whole, and the refused one is the one that would have gone over.
    std::size_t accepted = 0;
    for (int i = 0; i < 10'000; ++i) {  // far more than fit
        // The 300 tabs take 600 bytes once escaped, so a record is a little over 600 bytes and
        // some 1,700 of them reach the bound. A size check that counted unescaped keys would let
        // the file grow to nearly twice the bound.
        const std::string key = "k" + std::to_string(i) + std::string(300, '\t');
        const std::string why = store.setFromText(key, i % 2 ? "true" : "0.333333343");
        if (!why.empty()) break;
        ++accepted;
    }
    ASSERT_TRUE(store.flush());
    const std::uintmax_t bytes = std::filesystem::file_size(file);
    EXPECT_LE(bytes, UserDefaults::kMaxFileBytes);
    // The slack of 700 is slightly more than one record: the refused set must be one that really
    // didn't fit.
    EXPECT_GT(bytes, UserDefaults::kMaxFileBytes - 700) << "the bound is the file's, not a guess below it";
    std::string reason;
    const auto saved = UserDefaults::parse(readFile(file), reason);
    ASSERT_TRUE(saved) << reason;
    // The one extra is "Ad_Gravity_Bottom", set before the loop; the huge key must not be among
    // them.
    EXPECT_EQ(saved->size(), accepted + 1);
    UserDefaults again;
    // Drops the two refusals logged earlier, so the zero below speaks for this open alone.
    log.clear();
    again.open(file);
    EXPECT_EQ(log.countWithTag("UserDefaults"), 0u);
    EXPECT_TRUE(again.getBool("Ad_Gravity_Bottom"));
}

TEST(UserDefaults, OpenRemovesTheTemporariesOfAWriterThatDiedButNotThoseOfOneStillWriting) {
    TempDir dir;
    const auto file = dir / "settings.txt";
    // serialise gives the file's text without a store, so a valid file is in place before any open
    // has had a chance to clean up.
    dir.write("settings.txt", UserDefaults::serialise({{"Scale_Ratio", 0.5f}}));
    dir.write("settings.txt.Ab12Cd", "pavrelo-defaults 1\nScale_Ra");  // killed while writing
    dir.write("settings.txt.zzzzzz", "");                               // killed before writing
    // A live writer holds a lock on its temporary while it writes.
    const auto busy = dir.write("settings.txt.Qr7Xy0", "pavrelo-defaults 1\n");
    // flock belongs to the opened file, not to the process, so this lock stands in the way of the
    // store's own attempt even though both are in one process.
    const int busyFd = ::open(busy.c_str(), O_RDONLY);
    ASSERT_GE(busyFd, 0);
    ASSERT_EQ(flock(busyFd, LOCK_EX), 0);
    // Names that are not temporaries of this store.
    dir.write("settings.txt.bad", "kept aside");
    // A temporary's name is the store's file name, a dot and six letters or digits. The next
    // entries each miss that by one thing: five characters, seven, a hyphen, another store's name.
    dir.write("settings.txt.Ab12C", "short");
    dir.write("settings.txt.Ab12Cde", "long");
    dir.write("settings.txt.Ab-2Cd", "not mkstemp's letters");
    dir.write("other.txt.Ab12Cd", "another store's");
    // The name fits the pattern, but it is a directory and must stay.
    std::filesystem::create_directory(dir / "settings.txt.Dir123");

    LogCapture log;
    UserDefaults store;
    store.open(file);
    ::close(busyFd);
    EXPECT_EQ(store.getFloat("Scale_Ratio"), 0.5f);
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.insert(entry.path().filename());
    // Of the ten entries made, two are gone: "settings.txt.Ab12Cd" and "settings.txt.zzzzzz", the
    // unlocked temporaries.
    const std::set<std::string> left = {"settings.txt",       "settings.txt.Qr7Xy0", "settings.txt.bad",
                                        "settings.txt.Ab12C", "settings.txt.Ab12Cde", "settings.txt.Ab-2Cd",
                                        "other.txt.Ab12Cd",   "settings.txt.Dir123"};
    EXPECT_EQ(names, left);
}
