// Peak memory of a windowed session: the player in a window (an Xvfb display when DISPLAY is not set;
// Mesa's software renderer) plays from the splash through patient selection into a room eight times, so
// that it visits every room, the blood-pressure check included (the seed decides the rooms; seed 3 draws
// each of them). Printed beside the peak of the same session that stops after its first room: a session
// whose pictures stay bounded stays near that figure. Each window size is measured on its own: at
// 1536x2048 the player draws the pictures' twins of twice the pixels.
//
// Usage: pavrelo_bench_window_memory [VISITS] [WxH...]   (default 8 visits at 768x1024 and 1536x2048)
// PAVRELO_EXE in the environment names another player to measure (an older build, for a figure before).

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "virtual_display.h"

namespace {

constexpr int kWaitMs = 120000;

struct WindowSize {
    int w = 0, h = 0;
};

// "WxH" with both at least 1, or nothing.
bool parseSize(const char* text, WindowSize& size) {
    char x = 0, rest = 0;
    return std::sscanf(text, "%d%c%d%c", &size.w, &x, &size.h, &rest) == 3 && x == 'x' && size.w > 0 && size.h > 0;
}

// Splash play, home play, then for each visit: a patient, the room picture once it has landed, a while in
// the room, the cuff dragged onto the Girl's blood-pressure place (in the hospital it opens the check),
// and the back key to patient selection. The places are points of the 768x1024 design, put where the
// window shows them (its 3:4 picture fitted in, centred between bars).
std::string sessionScript(int visits, WindowSize window) {
    struct Point {
        int x, y;  // 768x1024 view points, origin top left
    };
    const double k = std::min(window.w / 768.0, window.h / 1024.0);
    const double w = std::min<double>(window.w, std::round(768 * k)), h = std::min<double>(window.h, std::round(1024 * k));
    const double left = std::floor((window.w - w) / 2), top = std::floor((window.h - h) / 2);
    const auto at = [&](Point p) {
        char text[64];
        std::snprintf(text, sizeof text, "%.3f %.3f", left + p.x * w / 768, top + p.y * h / 1024);
        return std::string(text);
    };
    constexpr Point kPatients[] = {{200, 724}, {200, 374}, {550, 374}, {550, 724}};  // Girl, Boy1, Boy2, Santa
    std::string s = "wait 0.5\ntap " + at({398, 788}) + "\nwait 1\ntap " + at({378, 509}) + "\n";
    for (int i = 0; i < visits; ++i) {
        s += "wait 3\ntap " + at(kPatients[i % 4]) + "\nwait 5\ntap " + at({384, 474}) + "\nwait 4\n";
        s += "drag " + at({630, 949}) + " " + at({481, 520}) + " 1.0\nwait 4\nback\nwait 2\n";
    }
    return s + "quit\n";
}

// Rooms entered, by the scene lines of a trace: a session whose taps missed their places reaches fewer
// rooms than it visits, and its figure measures less than it says.
int roomsEntered(const std::filesystem::path& trace) {
    std::ifstream in(trace);
    int rooms = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.find("\"ev\":\"scene\"") == std::string::npos) continue;
        for (const char* room : {"Hospital_View", "Dentist_View", "Stomuch_View"})
            if (line.find(std::string("\"name\":\"") + room + "\"") != std::string::npos) ++rooms;
    }
    return rooms;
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
    std::vector<WindowSize> sizes;
    for (int i = 2; i < argc; ++i) {
        WindowSize size;
        if (!parseSize(argv[i], size)) {
            std::fprintf(stderr, "pavrelo_bench_window_memory: a window size is WxH, not \"%s\"\n", argv[i]);
            return 2;
        }
        sizes.push_back(size);
    }
    if (sizes.empty()) sizes = {{768, 1024}, {1536, 2048}};
    bench::VirtualDisplay display(kWaitMs);
    if (const int status = display.unavailableStatus(); status >= 0) return status;
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const auto dir = std::filesystem::temp_directory_path() / ("pavrelo-memory-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // The peak of a session of `n` visits, or -1 when it failed or did not enter its `n` rooms.
    const auto run = [&](int n, WindowSize size) {
        const auto script = dir / ("visits" + std::to_string(n) + ".txt");
        const auto trace = dir / "trace.jsonl";
        std::ofstream(script) << sessionScript(n, size);
        std::filesystem::remove_all(dir / "data");
        const char* exe = std::getenv("PAVRELO_EXE");
        const std::string window = std::to_string(size.w) + "x" + std::to_string(size.h);
        const double peak = peakMegabytes({exe && *exe ? exe : PAVRELO_EXE, "--seed", "3", "--window", window, "--script",
                                           script.string(), "--trace", trace.string(), "--data-dir", (dir / "data").string()});
        if (peak < 0) {
            std::printf("  %s: the windowed session did not end cleanly\n", window.c_str());
            return -1.0;
        }
        if (const int rooms = roomsEntered(trace); rooms != n) {
            std::printf("  %s: the session entered %d of its %d rooms (its taps missed)\n", window.c_str(), rooms, n);
            return -1.0;
        }
        return peak;
    };
    int status = 0;
    std::printf("peak RSS of a windowed session (Mesa software rendering):\n");
    for (const WindowSize size : sizes) {
        // A single visit is the first room's session itself.
        const double first = run(1, size), all = visits == 1 ? first : run(visits, size);
        if (first < 0 || all < 0) {
            status = 1;
            continue;
        }
        std::printf("  %4dx%-4d  first room only %7.1f MB   %d room visits %7.1f MB\n", size.w, size.h, first, visits, all);
        std::fflush(stdout);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return status;
}
