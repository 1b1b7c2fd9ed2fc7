#include "engine/core/log.h"

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace engine {

namespace {

struct SinkEntry {
    int id;
    LogSink sink;
};
using SinkList = std::vector<SinkEntry>;

// Sinks are replaced copy-on-write, so a sink may add or remove sinks while it is being called. Lines
// are delivered one at a time (dispatchMutex), so sinks need not be thread-safe themselves, and once
// removeLogSink returns the removed sink is not running on any thread.
struct LogState {
    std::mutex listMutex;
    std::recursive_mutex dispatchMutex;
    std::shared_ptr<const SinkList> sinks = std::make_shared<const SinkList>();
    int nextId = 1;
};

LogState& state() {
    // Made on first use and never destroyed: threads still logging while the process exits (a frame
    // running when the JVM calls exit) find it intact.
    static LogState* s = new LogState;
    return *s;
}

thread_local int dispatchDepth = 0;

void writeStderr(std::string_view tag, std::string_view message) {
    // One write per line, so lines of different threads do not interleave.
    std::string line;
    line.reserve(tag.size() + message.size() + 4);
    line += '[';
    line += tag;
    line += "] ";
    line += message;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void logFormatted(LogLevel level, std::string_view tag, const char* format, va_list args) {
    char buffer[512];
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    if (n < 0) {
        logMessage(level, tag, format);
        return;
    }
    if (static_cast<std::size_t>(n) < sizeof buffer) {
        logMessage(level, tag, std::string_view(buffer, static_cast<std::size_t>(n)));
        return;
    }
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    std::vsnprintf(big.data(), big.size(), format, args);
    big.resize(static_cast<std::size_t>(n));
    logMessage(level, tag, big);
}

}  // namespace

int addLogSink(LogSink sink) {
    LogState& s = state();
    std::lock_guard lock(s.listMutex);
    auto next = std::make_shared<SinkList>(*s.sinks);
    const int id = s.nextId++;
    next->push_back({id, std::move(sink)});
    s.sinks = std::move(next);
    return id;
}

void removeLogSink(int id) {
    LogState& s = state();
    {
        std::lock_guard lock(s.listMutex);
        auto next = std::make_shared<SinkList>(*s.sinks);
        std::erase_if(*next, [id](const SinkEntry& e) { return e.id == id; });
        s.sinks = std::move(next);
    }
    // Wait for a line being delivered on another thread (recursive: a sink may remove itself).
    std::lock_guard wait(s.dispatchMutex);
}

void logMessage(LogLevel level, std::string_view tag, std::string_view message) {
    LogState& s = state();
    std::shared_ptr<const SinkList> sinks;
    {
        std::lock_guard lock(s.listMutex);
        sinks = s.sinks;
    }
    std::lock_guard dispatch(s.dispatchMutex);
    // A sink that logs while handling a line would recurse without end; its own lines go to stderr.
    if (sinks->empty() || dispatchDepth > 0) {
        writeStderr(tag, message);
        return;
    }
    ++dispatchDepth;
    for (const SinkEntry& entry : *sinks) entry.sink(level, tag, message);
    --dispatchDepth;
}

void logInfo(std::string_view tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    logFormatted(LogLevel::Info, tag, format, args);
    va_end(args);
}

void logWarning(std::string_view tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    logFormatted(LogLevel::Warning, tag, format, args);
    va_end(args);
}

void logError(std::string_view tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    logFormatted(LogLevel::Error, tag, format, args);
    va_end(args);
}

}  // namespace engine
