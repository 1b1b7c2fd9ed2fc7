#pragma once
// A virtual X display (Xvfb) for the windowed benchmarks, started when DISPLAY is not set.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

extern char** environ;

namespace bench {

// A virtual X display for as long as it lives, when DISPLAY is not set; Xvfb picks a free number itself.
struct VirtualDisplay {
    pid_t pid = 0;
    bool failed = false;  // Xvfb was there but gave no display
    explicit VirtualDisplay(int waitMs) {
        if (const char* d = std::getenv("DISPLAY"); d && *d) return;
        int number[2];
        if (pipe(number) != 0) return;
        const std::string fd = std::to_string(number[1]);
        const char* argv[] = {"/usr/bin/Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x2100x24", "-nolisten",
                              "tcp", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, number[0]);
        if (posix_spawn(&pid, argv[0], &actions, nullptr, const_cast<char**>(argv), environ) != 0) pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        close(number[1]);
        std::string display;
        char c = 0;
        pollfd p{number[0], POLLIN, 0};
        while (pid != 0 && poll(&p, 1, waitMs) > 0 && read(number[0], &c, 1) == 1 && c != '\n')
            display += c;
        close(number[0]);
        if (c == '\n' && !display.empty())
            setenv("DISPLAY", (":" + display).c_str(), 1);
        else
            failed = pid != 0;
    }
    // How a windowed benchmark goes on: -1 when a display is there to measure on, else its exit status
    // after saying why nothing is measured (1: Xvfb gave no display; 0: there is none and no Xvfb).
    int unavailableStatus() const {
        if (failed) {
            std::puts("Xvfb started but gave no display");
            return 1;
        }
        if (const char* d = std::getenv("DISPLAY"); !d || !*d) {
            std::puts("no display (DISPLAY unset and no Xvfb): nothing measured");
            return 0;
        }
        return -1;
    }
    ~VirtualDisplay() {
        if (pid == 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
};

}  // namespace bench
