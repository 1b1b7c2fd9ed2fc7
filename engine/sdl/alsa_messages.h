#pragma once
// ALSA writes its complaints straight to standard error (eight lines when a machine has no sound card),
// ahead of the player's own one-line notice. This routes them into the log as debug lines instead.

namespace engine::sdl {

// Installs the route when the ALSA library is present (returns whether it is). Call before audio opens.
bool routeAlsaMessagesToLog();

}  // namespace engine::sdl
