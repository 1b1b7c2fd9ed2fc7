/*
 * Looks up ALSA's error-handler setter at run time and installs a callback that turns each message
 * into one debug line of the log.
 */
#include "engine/sdl/alsa_messages.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include <dlfcn.h>

#include "engine/core/log.h"

namespace engine::sdl {

namespace {

using ErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using SetErrorHandler = int (*)(ErrorHandler handler);

void logAlsaMessage(const char* file, int line, const char* function, int err, const char* fmt, ...) {
    // Both buffers are fixed; vsnprintf and snprintf cut longer text and still terminate it.
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    char message[768];
    std::snprintf(message, sizeof message, "%s:%d:(%s) %s", file ? file : "?", line, function ? function : "?", text);
    if (err != 0) {
        // used is at most 767, so the size left is at least 1 and a suffix that does not fit is
        // cut.
        const std::size_t used = std::strlen(message);
        std::snprintf(message + used, sizeof message - used, " (error %d)", err);
    }
    logMessage(LogLevel::Debug, "ALSA", message);
}

}  // namespace

bool routeAlsaMessagesToLog() {
    // SDL opens the same library later; the handle stays open so that the handler stays installed.
    static void* const library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    // dlopen runs once, so a first failure also holds for later calls.
    if (library == nullptr) return false;
    const auto set = reinterpret_cast<SetErrorHandler>(dlsym(library, "snd_lib_error_set_handler"));
    return set != nullptr && set(logAlsaMessage) == 0;
}

}  // namespace engine::sdl
