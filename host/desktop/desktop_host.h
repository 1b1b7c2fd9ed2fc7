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
    explicit DesktopHost(engine::Trace* trace = nullptr) : trace_(trace) {}
    // The trace to write to, or null for the log alone. Not owned.
    void setTrace(engine::Trace* trace) { trace_ = trace; }

    void Call_Static(const Host_Call& call) override;

private:
    engine::Trace* trace_;
};

}  // namespace host
