#pragma once
// Tagged log. Every line has a subsystem tag ("Director", "Files", "GoogleAnalyticsJni", ...).
// Lines go to every installed sink; with no sink installed they go to standard error.

#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

using LogSink = std::function<void(LogLevel level, std::string_view tag, std::string_view message)>;

// Installs a sink and returns its id for removeLogSink. Sinks are process-wide.
int addLogSink(LogSink sink);
void removeLogSink(int id);

void logMessage(LogLevel level, std::string_view tag, std::string_view message);

// printf-style helpers; the formatted line is one message.
void logInfo(std::string_view tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
void logWarning(std::string_view tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
void logError(std::string_view tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace engine
