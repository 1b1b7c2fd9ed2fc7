#pragma once
// A host that records every call the game makes, for tests. It offers every method unless told that one
// is missing, in which case the call is recorded as skipped.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/shell/Host_Bridge.h"

namespace host {

class RecordingHost final : public Host_Bridge {
public:
    struct Call {
        std::string className, method, signature;
        std::optional<std::string> argument;
        bool skipped = false;  // the method was missing
    };

    void Call_Static(const Host_Call& call) override;

    // The method is treated as absent from every class: its calls are recorded as skipped.
    void setMissing(std::string method) { missing_.insert(std::move(method)); }

    const std::vector<Call>& calls() const { return calls_; }
    // Method names of the calls that reached the host, in order.
    std::vector<std::string> methods() const;
    // Arguments of the calls of one method that reached the host, in order.
    std::vector<std::string> arguments(std::string_view method) const;
    std::size_t count(std::string_view method) const;
    void clear() { calls_.clear(); }

private:
    std::vector<Call> calls_;
    std::set<std::string, std::less<>> missing_;
};

}  // namespace host
