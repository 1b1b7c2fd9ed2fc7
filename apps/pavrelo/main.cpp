// pavrelo: plays the game in a window, or headless for tests and tools. See --help.

#include <cstdio>

#include "apps/pavrelo/options.h"
#include "apps/pavrelo/player.h"

int main(int argc, char** argv) {
    const pavrelo::ParseResult parsed = pavrelo::parseOptions(argc, argv);
    if (!parsed.ok()) {
        std::fprintf(stderr, "pavrelo: %s\nTry 'pavrelo --help' for the options.\n", parsed.error.c_str());
        return pavrelo::kExitUsage;
    }
    return pavrelo::runPlayer(parsed.options);
}
