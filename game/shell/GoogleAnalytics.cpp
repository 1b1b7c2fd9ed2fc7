/*
 * Both calls go through one helper, which forwards the method name and its string to the host's
 * analytics class.
 */
#include "game/shell/GoogleAnalytics.h"

#include "engine/core/log.h"
#include "game/shell/Host_Bridge.h"
#include "game/shell/Host_Classes.h"

namespace {
constexpr std::string_view kTag = "GoogleAnalyticsJni";

void Call_Analytics(std::string_view method, std::string_view argument) {
    engine::logInfo(kTag, "called");
    // With no host set, the log line above is the only effect.
    if (Host_Bridge* host = Game_Host())
        host->Call_Static({Host_Classes::Analytics, method, Host_Classes::String_Arg, argument, kTag});
}
}  // namespace

void GoogleAnalytics::setTrackerWithTrackingId(std::string_view id) { Call_Analytics("setTrackerWithTrackingId", id); }

void GoogleAnalytics::sendScreen(std::string_view name) { Call_Analytics("sendScreen", name); }
