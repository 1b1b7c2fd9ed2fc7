#include <gtest/gtest.h>

#include <sys/resource.h>

#include <atomic>
#include <cmath>
#include <csignal>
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
    const float tricky[] = {1.0f, 0.1f, -3.5e-7f, 1e30f, std::numeric_limits<float>::infinity()};
    {
        UserDefaults store;
        store.open(dir / "settings.txt");
        store.setFloat("Scale_Ratio", 1.25f);
        store.setBool("Ad_Gravity_Bottom", true);
        store.setBool("Off", false);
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
    EXPECT_TRUE(store.getBool("ratio", true));
    EXPECT_FALSE(store.getBool("ratio", false));
}

TEST(UserDefaults, ListenerSeesEverySetAsText) {
    UserDefaults store;
    std::vector<std::pair<std::string, std::string>> seen;
    store.setListener([&](std::string_view key, std::string_view value) { seen.emplace_back(key, value); });
    store.setFloat("Scale_Ratio", 1.0f);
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
        EXPECT_EQ(store.setFromText(c.key, c.text), c.refused ? c.refused : "");
        EXPECT_EQ(seen.size(), c.refused ? 0u : 1u) << "a refused text changes nothing";
    }
    EXPECT_TRUE(store.getBool("Ad_Gravity_Bottom"));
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
    flipped[flipped.find("1.5")] = '7';  // a changed digit: the checksum no longer matches
    const std::string lastLineGone = good.substr(0, good.rfind("end\t"));

    struct Case {
        const char* name;
        std::string contents;
    };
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
        LogCapture log;
        UserDefaults store;
        store.open(file);
        EXPECT_EQ(store.getFloat("Scale_Ratio", -1.0f), -1.0f);
        EXPECT_FALSE(store.getBool("Ad_Gravity_Bottom", false));
        EXPECT_EQ(log.countWithTag("UserDefaults"), 1u);
        EXPECT_EQ(readFile(dir / "settings.txt.bad"), c.contents) << "the bad file is kept aside, not lost";

        store.setFloat("Scale_Ratio", 2.0f);
        ASSERT_TRUE(store.flush());
        UserDefaults again;
        again.open(file);
        EXPECT_EQ(again.getFloat("Scale_Ratio"), 2.0f);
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
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = old;
    tiny.rlim_cur = 8;
    setrlimit(RLIMIT_FSIZE, &tiny);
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
    int torn = 0, reads = 0;
    std::thread reader([&] {
        while (writing) {
            const std::string text = readFile(file);
            if (text.empty()) continue;  // not written yet
            std::string reason;
            ++reads;
            if (!UserDefaults::parse(text, reason)) ++torn;
        }
    });
    std::thread a(writer, 1000.0f, "a_long_key_that_only_the_first_writer_has");
    std::thread b(writer, 2.0f, "b");
    a.join();
    b.join();
    writing = false;
    reader.join();
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    LogCapture log;
    UserDefaults again;
    again.open(file);
    EXPECT_EQ(log.countWithTag("UserDefaults"), 0u);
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
    ASSERT_EQ(log.countWithTag("UserDefaults"), 1u);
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
