#pragma once
// Runs the game as the options say: one engine, the asset search paths, the writable directory, the seed,
// the trace, the desktop host, then the game in a window or headless, with or without a script.

#include "apps/pavrelo/options.h"

namespace pavrelo {

inline constexpr int kExitDone = 0;
inline constexpr int kExitFailure = 1;  // a runtime failure (a missing asset under --strict-assets, ...)
inline constexpr int kExitUsage = 2;    // bad arguments or a bad script

// Returns the exit status; messages for the user go to standard error.
int runPlayer(const Options& options);

}  // namespace pavrelo
