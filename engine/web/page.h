#pragma once
// Calls from the game into its page: the script object `pavreloPage` that index.html sets up before the
// game starts (page.js). Everything the browser does for the game (console, stored files, downloads,
// sound) is asked of it here, in one place.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace engine::web {

// One line on the browser's console, at the level's console method (debug lines as console.debug).
void consoleLine(LogLevel level, std::string_view line);
// Writes the writable folder, which lives in memory, through to the browser's storage (IndexedDB); the
// page logs it when that fails.
void persistStorage();
// Offers the file at `path` as a download named `name`.
void offerDownload(const std::string& path, const std::string& name);
// The first frame was drawn: the page takes its loading note away.
void firstFrameShown();
// One frame of the browser's frame callback took `ms` milliseconds (its game steps and drawing, as far as
// the browser runs them before the callback returns) in the scene named `scene`; the page keeps them when
// its address asks (?measure=frames).
void frameMeasured(double ms, const char* scene);
// The pictures so far: decoded ahead by the prefetch (named, decoded, taken by the renderer, asked for by
// it while still queued, as PicturePrefetcher::Counts says) and uploaded by the renderer (decoded at use or
// taken); the page keeps them in its state and with each measured frame.
void picturesCounted(std::uint64_t named, std::uint64_t decoded, std::uint64_t taken, std::uint64_t missed,
                     std::uint64_t uploads);
// The game ended (the last scene was popped): the page says so.
void gameEnded();
// An input script played to its end (`quit`, or no command left): the page records it for whoever waits.
void scriptFinished(bool failed);

}  // namespace engine::web
