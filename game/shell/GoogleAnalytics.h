#pragma once
// Screen analytics through the host.

#include <string_view>

class GoogleAnalytics {
public:
    static void setTrackerWithTrackingId(std::string_view id);
    static void sendScreen(std::string_view name);
};
