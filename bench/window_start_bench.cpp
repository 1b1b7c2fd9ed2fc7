// How long the windowed player takes to show its first frame, side by side with a bare SDL program that
// opens the same window and renderer and shows the splash screen's two pictures (raw_sdl_window): both
// are started in turn, and the time from
// starting the process to its "first frame shown" line on standard error is taken. Sound is left to
// the machine (no SDL_AUDIODRIVER), so a machine without a sound card shows the cost of its probe.
// Without DISPLAY, a virtual X display (Xvfb) is started for the runs when there is one.
//
// Usage: pavrelo_bench_window_start [RUNS]   (default 10 runs of each)

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "virtual_display.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// How long one start may take before it counts as failed: far above any real start, so that a debug
// build with the sanitizers on a loaded machine still gets there.
constexpr int kStartLimitMs = 120000;

// Milliseconds from the start of `argv` to its line "first frame shown" (any prefix), or -1 when it never
// says so within kStartLimitMs; the program is waited for either way, and stopped when it outlives the
// limit.
double timeToFirstFrame(const std::vector<std::string>& args) {
    int out[2];
    if (pipe(out) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::milliseconds(kStartLimitMs);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    double ms = -1;
    if (spawned == 0) {
        std::string seen;
        char buffer[4096];
        bool late = false;
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            pollfd p{out[0], POLLIN, 0};
            if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) {
                late = true;
                break;
            }
            const ssize_t n = read(out[0], buffer, sizeof buffer);
            if (n <= 0) break;
            seen.append(buffer, static_cast<std::size_t>(n));
            if (ms < 0 && seen.find("first frame shown") != std::string::npos)
                ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
        if (late) kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        if (ms < 0) {
            const std::size_t tail = seen.size() > 2000 ? seen.size() - 2000 : 0;
            std::fprintf(stderr, "%s: no first frame%s; its output:\n%s\n", args[0].c_str(),
                         late ? " within the limit" : "", seen.c_str() + tail);
        }
    }
    close(out[0]);
    return ms;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : (v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2);
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    bench::VirtualDisplay display(kStartLimitMs);
    if (const int status = display.unavailableStatus(); status >= 0) return status;
    const auto dir = std::filesystem::temp_directory_path() / ("pavrelo-start-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "quit.txt") << "quit\n";
    const std::vector<std::string> ours = {PAVRELO_EXE, "--verbose", "--script", (dir / "quit.txt").string(),
                                           "--data-dir", (dir / "data").string()};
    const std::filesystem::path pack = PAVRELO_PACK_DIR;
    const std::vector<std::string> raw = {RAW_SDL_WINDOW_EXE, (pack / "splash_quennet_portarit.png").string(),
                                          (pack / "play_portrait.png").string()};

    timeToFirstFrame(ours);  // the first start of each reads its libraries from disk
    timeToFirstFrame(raw);
    std::vector<double> oursMs, rawMs;
    for (int i = 0; i < runs; ++i) {
        oursMs.push_back(timeToFirstFrame(ours));
        rawMs.push_back(timeToFirstFrame(raw));
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    if (std::count(oursMs.begin(), oursMs.end(), -1.0) > 0 || std::count(rawMs.begin(), rawMs.end(), -1.0) > 0) {
        std::puts("a program did not show its first frame");
        return 1;
    }
    const double o = median(oursMs), r = median(rawMs);
    std::printf("first frame of a 768x1024 window, median of %d starts each:\n", runs);
    std::printf("  pavrelo %7.1f ms  raw SDL %7.1f ms  ratio %.2f\n", o, r, o / r);
    return 0;
}
