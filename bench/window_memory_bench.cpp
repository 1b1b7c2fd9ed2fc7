// Peak memory of a windowed session: the player in a 768x1024 window (an Xvfb display when DISPLAY is not
// set; Mesa's software renderer) plays from the splash through patient selection into a room eight times,
// so that it visits every room, the blood-pressure check included (the seed decides the rooms; seed 3 draws
// each of them). Printed beside the peak of the same session that stops after its first room: a session
// whose pictures stay bounded stays near that figure.
//
// Usage: pavrelo_bench_window_memory [VISITS]   (default 8; at least 1)
// PAVRELO_EXE in the environment names another player to measure (an older build, for a figure before).

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "virtual_display.h"

namespace {

constexpr int kWaitMs = 120000;

// Splash play, home play, then for each visit: a patient, the room picture once it has landed, a while in
// the room, the cuff dragged onto the Girl's blood-pressure place (in the hospital it opens the check),
// and the back key to patient selection.
std::string sessionScript(int visits) {
    struct Point {
        int x, y;  // window pixels
    };
    constexpr Point kPatients[] = {{200, 724}, {200, 374}, {550, 374}, {550, 724}};  // Girl, Boy1, Boy2, Santa
    std::string s = "wait 0.5\ntap 398 788\nwait 1\ntap 378 509\n";
    for (int i = 0; i < visits; ++i) {
        const Point p = kPatients[i % 4];
        s += "wait 3\ntap " + std::to_string(p.x) + " " + std::to_string(p.y) + "\nwait 5\ntap 384 474\nwait 4\n";
        s += "drag 630 949 481 520 1.0\nwait 4\nback\nwait 2\n";
    }
    return s + "quit\n";
}

// Peak resident memory in MB of `args` run to its end, or -1.
double peakMegabytes(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace

int main(int argc, char** argv) {
    const int visits = argc > 1 ? std::max(1, std::atoi(argv[1])) : 8;
    bench::VirtualDisplay display(kWaitMs);
    if (const int status = display.unavailableStatus(); status >= 0) return status;
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const auto dir = std::filesystem::temp_directory_path() / ("pavrelo-memory-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto run = [&](int n) {
        const auto script = dir / ("visits" + std::to_string(n) + ".txt");
        std::ofstream(script) << sessionScript(n);
        std::filesystem::remove_all(dir / "data");
        const char* exe = std::getenv("PAVRELO_EXE");
        return peakMegabytes({exe && *exe ? exe : PAVRELO_EXE, "--seed", "3", "--window", "768x1024", "--script", script.string(),
                              "--data-dir", (dir / "data").string()});
    };
    const double first = run(1), all = run(visits);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    if (first < 0 || all < 0) {
        std::puts("the windowed session did not end cleanly");
        return 1;
    }
    std::printf("peak RSS of a 768x1024 windowed session (Mesa software rendering):\n");
    std::printf("  first room only %7.1f MB   %d room visits %7.1f MB\n", first, visits, all);
    return 0;
}
