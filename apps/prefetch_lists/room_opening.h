#pragma once
// The pictures a room decodes as it opens: the room built in a fresh engine over the pack, its random source
// seeded, and its opening frames drawn by a renderer that records the pictures the real renderers would load.
// Those are the pictures drawn at least partly on the design area (one wholly off it, a parked tool, is not
// loaded) and the texture of every particle system with live particles (loaded whether or not they show).
// The prefetch list tool writes these; a test checks the lists against them.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::prefetch {

// Frames the lists cover: the first one the room draws, and the one after, which shows what its first
// actions placed.
inline constexpr int kOpeningFrames = 2;

// The pictures, in the order first drawn and once each, that `room` (a scene name) loads in its opening
// frames for `patient` with the random source seeded `seed`; names that find no file in `pack` are left out.
// Nothing when the room or the patient is unknown.
std::optional<std::vector<std::string>> openingPictures(const std::filesystem::path& pack, std::string_view room,
                                                        int patient, std::uint64_t seed);

}  // namespace engine::prefetch
