/*
 * Drives the engine's log through its public calls: lines go in through logMessage and the
 * per-level helpers, and come out on standard error or in the registered sinks. Sinks are
 * process-wide state, so the ones that capture a test's locals are removed by the id addLogSink
 * returned before those locals die. The last test forks, because it has to end a whole process
 * while one of its threads is logging.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "service_test_support.h"

using testing_support::LogCapture;

TEST(Log, WithoutSinksLinesGoToStandardErrorAsTagThenMessage) {
    testing::internal::CaptureStderr();
    engine::logWarning("Files", "cannot open %s (%d)", "a.png", 2);
    engine::logMessage(engine::LogLevel::Info, "Director", "plain");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[Files] cannot open a.png (2)\n[Director] plain\n");
}

TEST(Log, EverySinkSeesEachLineUntilRemoved) {
    std::vector<std::string> a, b;
    const int ida = engine::addLogSink([&](engine::LogLevel, std::string_view tag, std::string_view msg) {
        a.push_back(std::string(tag) + ":" + std::string(msg));
    });
    const int idb = engine::addLogSink([&](engine::LogLevel level, std::string_view, std::string_view msg) {
        b.push_back(std::to_string(static_cast<int>(level)) + std::string(msg));
    });
    engine::logError("Tag", "one");
    engine::removeLogSink(ida);
    engine::logInfo("Tag", "two");
    engine::removeLogSink(idb);
    // The first sink was removed between the two lines and so holds only the first. The second
    // prefixes each message with its level as a number: 3 for an error, 1 for info.
    EXPECT_EQ(a, std::vector<std::string>{"Tag:one"});
    EXPECT_EQ(b, (std::vector<std::string>{"3one", "1two"}));
}

TEST(Log, LongLinesAreNotCut) {
    LogCapture log;
    // The "|end" appended after 5000 characters shows that the tail of the formatted line
    // survives, not only its start.
    const std::string longText(5000, 'x');
    engine::logInfo("Tag", "%s|end", longText.c_str());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].message, longText + "|end");
}

TEST(Log, ASinkMayLogOrRemoveItselfWhileHandlingALine) {
    int calls = 0;
    // Declared before the sink and captured by reference, so the callback reads the id assigned
    // after addLogSink has returned.
    int id = 0;
    id = engine::addLogSink([&](engine::LogLevel, std::string_view, std::string_view) {
        ++calls;
        engine::logInfo("Inner", "from inside a sink");  // goes to stderr, not back into this sink
        engine::removeLogSink(id);
    });
    testing::internal::CaptureStderr();
    engine::logInfo("Outer", "first");
    engine::logInfo("Outer", "second");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(calls, 1);
    EXPECT_NE(err.find("[Inner] from inside a sink"), std::string::npos);
    EXPECT_NE(err.find("[Outer] second"), std::string::npos);
}

TEST(Log, LinesFromManyThreadsArriveWholeAndOneAtATime) {
    std::atomic<int> inside{0};
    bool overlapped = false;
    std::vector<std::string> lines;  // unguarded on purpose: delivery must be serialised
    const int id = engine::addLogSink([&](engine::LogLevel, std::string_view, std::string_view msg) {
        // fetch_add returns the count before adding, so anything but 0 means another thread is
        // still inside this callback.
        if (inside.fetch_add(1) != 0) overlapped = true;
        lines.emplace_back(msg);
        inside.fetch_sub(1);
    });
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i) engine::logInfo("Jni", "thread %d line %d", t, i);
        });
    }
    for (std::thread& th : threads) th.join();
    engine::removeLogSink(id);
    EXPECT_FALSE(overlapped);
    EXPECT_EQ(lines.size(), 8u * 200u);
}

TEST(Log, AThreadStillLoggingWhileTheProcessExitsFindsTheLogIntact) {
    // A host that exits (System.exit, SIGTERM's handler) while its frame thread logs: the exit runs the
    // static destructors under the logging thread. Each round is a child process that must exit cleanly.
    for (int round = 0; round < 10; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::addLogSink([](engine::LogLevel, std::string_view, std::string_view) {});
            // The loop has no end, so the thread is detached: joining it would keep the child from
            // ever reaching exit.
            std::thread([] {
                for (;;) engine::logInfo("Frame", "still drawing");
            }).detach();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            std::exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // WEXITSTATUS means something only after a normal exit, so a child killed by a signal
        // already fails the first half.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round << ": status " << status;
    }
}

