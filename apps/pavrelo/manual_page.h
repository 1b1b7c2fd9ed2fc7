#pragma once
// The manual page pavrelo(6), written from the player's own options table and texts (options.h), so that
// the page, --help and the parser list the same options.

#include <string>
#include <string_view>

namespace pavrelo {

// The page in man(7) format. `version` and `date` ("2026-12-26") go into its title line.
std::string manualPage(std::string_view version, std::string_view date);

}  // namespace pavrelo
