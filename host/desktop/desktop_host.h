#pragma once
// The host of the desktop player. It offers every method and carries none out: each call the game makes
// is written to the log (tag "DesktopHost") and, when a trace is set, to the trace as a `host` event with
// the Java method name and its argument.

#include "game/shell/Host_Bridge.h"

namespace engine {
class Trace;
}

namespace host {

class DesktopHost final : public Host_Bridge {
public:
    // Writes to `trace` (not owned) as well as the log, or to the log alone when it is null.
    explicit DesktopHost(engine::Trace* trace = nullptr) : trace_(trace) {}

    void Call_Static(const Host_Call& call) override;

private:
    engine::Trace* trace_;
};

}  // namespace host
