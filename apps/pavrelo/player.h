#pragma once
// Runs the game as the options say: one engine, the asset search paths, the writable directory, the seed,
// the trace, the desktop host, then the game in a window or headless, with or without a script.

#include <cstdint>

#include "apps/pavrelo/options.h"

namespace pavrelo {

inline constexpr int kExitDone = 0;
inline constexpr int kExitFailure = 1;  // a runtime failure (a missing asset under --strict-assets, ...)
inline constexpr int kExitUsage = 2;    // bad arguments or a bad script

// Wall-clock seconds of the parts of a run, for benchmarks: start-up (from the call until the first frame
// starts: the engine, the backend and the game made), the frames, and the game's shut-down after them
// (the engine and SDL close as the call returns, outside these figures).
struct RunTimes {
    double startup = 0.0;
    double frames = 0.0;
    double shutdown = 0.0;
    std::uint64_t framesRun = 0;
};

// Returns the exit status; messages for the user go to standard error. `times`, when given, gets the
// timings of a run that got as far as its frames.
int runPlayer(const Options& options, RunTimes* times = nullptr);

}  // namespace pavrelo
