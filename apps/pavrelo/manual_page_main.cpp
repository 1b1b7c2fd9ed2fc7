// pavrelo_manual_page VERSION DATE: prints the manual page pavrelo(6) (a build step writes it to a file).

#include <cstdio>

#include "apps/pavrelo/manual_page.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: pavrelo_manual_page VERSION DATE\n", stderr);
        return 2;
    }
    const std::string page = pavrelo::manualPage(argv[1], argv[2]);
    return std::fwrite(page.data(), 1, page.size(), stdout) == page.size() ? 0 : 1;
}
