/*
 * Keeps each call as owned strings in arrival order and answers the queries by scanning that list.
 * Skipped calls stay in the list but are left out of the methods, arguments and counts.
 */
#include "host/recording/recording_host.h"

#include <algorithm>

namespace host {

void RecordingHost::Call_Static(const Host_Call& call) {
    // The missing set is consulted now, so a later setMissing leaves calls already recorded as
    // they were.
    Call c{std::string(call.class_name), std::string(call.method), std::string(call.signature), std::nullopt,
           missing_.count(call.method) > 0};
    if (call.argument) c.argument = std::string(*call.argument);
    calls_.push_back(std::move(c));
}

std::vector<std::string> RecordingHost::methods() const {
    std::vector<std::string> out;
    for (const Call& c : calls_)
        if (!c.skipped) out.push_back(c.method);
    return out;
}

std::vector<std::string> RecordingHost::arguments(std::string_view method) const {
    std::vector<std::string> out;
    // A call without an argument gives an empty string, so the result has as many entries as
    // count(method).
    for (const Call& c : calls_)
        if (!c.skipped && c.method == method) out.push_back(c.argument.value_or(""));
    return out;
}

std::size_t RecordingHost::count(std::string_view method) const {
    return static_cast<std::size_t>(std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.skipped && c.method == method;
    }));
}

}  // namespace host
