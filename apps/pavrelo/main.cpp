// pavrelo: plays the game in a window, or headless for tests and tools. See --help.

#include <cstdio>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "apps/pavrelo/options.h"
#include "apps/pavrelo/player.h"

namespace {

// Decoded pictures are buffers of megabytes (12 MB for a twin that fills a 1536x2048 window), made on the
// prefetcher's worker threads too. glibc raises its mmap threshold to the size of the first such buffer
// freed, so later ones are carved from the heaps of whichever thread made them, and those heaps keep the
// freed memory for the rest of the run. A fixed threshold maps every large buffer and hands it back to
// the system when it is freed.
void keepLargeBuffersMapped() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    keepLargeBuffersMapped();
    const pavrelo::ParseResult parsed = pavrelo::parseOptions(argc, argv);
    if (!parsed.ok()) {
        std::fprintf(stderr, "pavrelo: %s\nTry 'pavrelo --help' for the options.\n", parsed.error.c_str());
        return pavrelo::kExitUsage;
    }
    return pavrelo::runPlayer(parsed.options);
}
