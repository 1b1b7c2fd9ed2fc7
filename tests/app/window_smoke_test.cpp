// The player in a real window: the test starts its own X server (Xvfb) on a free display, plays two
// seconds of a script there, and checks that the screenshot it took shows the game.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "player_test_support.h"

extern char** environ;

namespace {

// An Xvfb of our own, stopped with the test.
class Xvfb {
public:
    Xvfb() {
        for (int n = 90; n < 190 && pid_ <= 0; ++n) {
            // A lock file or a socket means the display number is taken.
            if (std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock") ||
                std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)))
                continue;
            start(n);
        }
    }
    ~Xvfb() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool running() const { return pid_ > 0; }
    std::string display() const { return ":" + std::to_string(number_); }

private:
    void start(int n) {
        const std::string display = ":" + std::to_string(n);
        const char* argv[] = {"Xvfb", display.c_str(), "-screen", "0", "1024x1280x24", "-nolisten", "tcp", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const int rc = posix_spawnp(&pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) return;
        // Ready once its socket exists; gone if it lost the race for the number.
        for (int i = 0; i < 100; ++i) {
            if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n))) {
                pid_ = pid;
                number_ = n;
                return;
            }
            if (waitpid(pid, nullptr, WNOHANG) == pid) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    pid_t pid_ = -1;
    int number_ = 0;
};

TEST(WindowSmoke, ThePlayerRunsTwoSecondsInAWindowAndItsScreenshotShowsTheGame) {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
    Xvfb x;
    ASSERT_TRUE(x.running()) << "could not start Xvfb on a free display";
    apptest::TempDir dir;
    dir.write("play.txt", "wait 2\nscreenshot window.png\nquit\n");
    // Mesa's OpenGL driver is unloaded when the window closes and leaves allocations that LeakSanitizer
    // cannot attribute; our side of that path is leak-checked in-process by the OpenGL pixel tests.
    const auto started = std::chrono::steady_clock::now();
    const auto r = apptest::runPlayer(dir, {"--script", "play.txt", "--data-dir", "data", "--trace", "t.jsonl"},
                                      "DISPLAY=" + x.display() + " SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("renderer \"opengl\""), std::string::npos) << r.err;
    EXPECT_GE(seconds, 2.0) << "a window plays in real time";

    const apptest::Picture picture = apptest::loadPicture(dir / "window.png");
    ASSERT_FALSE(picture.pixels.empty()) << IMG_GetError();
    EXPECT_EQ(picture.width, 768);
    EXPECT_EQ(picture.height, 1024);
    EXPECT_GT(apptest::sampledColours(picture), 50u) << "the splash screen, not a blank window";
}

}  // namespace
