#pragma once
// Counts how often files of a directory are replaced by a rename into their name (how the settings store
// is written), as the kernel reports it (inotify); for tests that a burst of writes becomes one.

#include <sys/inotify.h>
#include <unistd.h>

#include <climits>
#include <cstddef>
#include <filesystem>
#include <string>

namespace testing_support {

class FileReplacements {
public:
    explicit FileReplacements(const std::filesystem::path& dir)
        : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)),
          // The kernel merges an event into an identical one still queued: with the moves from the
          // temporaries' own names in between, no two renames onto one name are alike.
          watching_(fd_ >= 0 && inotify_add_watch(fd_, dir.c_str(), IN_MOVED_FROM | IN_MOVED_TO) >= 0) {}
    ~FileReplacements() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileReplacements(const FileReplacements&) = delete;
    FileReplacements& operator=(const FileReplacements&) = delete;

    bool watching() const { return watching_; }

    // Renames onto `name` since the last call.
    std::size_t take(const std::string& name) {
        std::size_t count = 0;
        alignas(inotify_event) char buffer[16 * (sizeof(inotify_event) + NAME_MAX + 1)];
        for (;;) {
            const ssize_t got = ::read(fd_, buffer, sizeof buffer);
            if (got <= 0) return count;
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if ((event->mask & IN_MOVED_TO) && event->len > 0 && name == event->name) ++count;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    int fd_;
    bool watching_;
};

}  // namespace testing_support
