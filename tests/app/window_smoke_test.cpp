// The player in a real window: the test starts its own X server (Xvfb) on a free display, plays two
// seconds of a script there, and checks that the screenshot it took shows the game.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "player_test_support.h"

extern char** environ;

namespace {

// An Xvfb of our own, stopped with the test. Xvfb picks a free display number itself and writes it to
// a pipe once it accepts connections (-displayfd), so tests started side by side never share a display.
class Xvfb {
public:
    Xvfb() {
        int number[2];
        if (pipe(number) != 0) return;
        const std::string fd = std::to_string(number[1]);
        const char* argv[] = {"Xvfb",         "-displayfd", fd.c_str(), "-screen", "0", "1024x1280x24",
                              "-nolisten", "tcp",        nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, number[0]);
        pid_t pid = 0;
        const int rc = posix_spawnp(&pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(number[1]);
        if (rc != 0) {
            close(number[0]);
            return;
        }
        pid_ = pid;
        // The number ends with a newline; an Xvfb that fails closes the pipe first. A loaded machine may
        // take a while to start it, so the wait is generous.
        std::string display;
        char c = 0;
        pollfd p{number[0], POLLIN, 0};
        while (poll(&p, 1, 60000) > 0 && read(number[0], &c, 1) == 1 && c != '\n') display += c;
        close(number[0]);
        if (c == '\n' && !display.empty()) display_ = ":" + display;
    }
    ~Xvfb() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool running() const { return !display_.empty(); }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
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
