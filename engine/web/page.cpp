/*
 * Passes the game's notices on to the script object `pavreloPage`, one way only: no call returns a
 * value. Each public function turns its C++ arguments into the numbers and pointers an EM_JS body
 * can take. The object has to exist before the first call.
 */
#include "engine/web/page.h"

#include <emscripten/emscripten.h>

namespace engine::web {

namespace {

// clang-format off
EM_JS(void, pageConsole, (int level, const char* text, int length), {
    pavreloPage.console(level, UTF8ToString(text, length));
});
EM_JS(void, pagePersist, (), { pavreloPage.persistStorage(); });
EM_JS(void, pageDownload, (const char* path, const char* name), {
    pavreloPage.download(UTF8ToString(path), UTF8ToString(name));
});
EM_JS(void, pageFirstFrame, (), { pavreloPage.firstFrameShown(); });
EM_JS(void, pageFrame, (double ms, const char* scene), { pavreloPage.frameMeasured(ms, scene); });
EM_JS(void, pagePictures, (double named, double decoded, double taken, double missed, double uploads), {
    pavreloPage.picturesCounted({named, decoded, taken, missed, uploads});
});
EM_JS(void, pageEnded, (), { pavreloPage.gameEnded(); });
EM_JS(void, pageScriptFinished, (int failed), { pavreloPage.scriptFinished(!!failed); });
// clang-format on

}  // namespace

void consoleLine(LogLevel level, std::string_view line) {
    // A string_view need not end in a NUL, so its length goes along and bounds how far
    // UTF8ToString reads.
    pageConsole(static_cast<int>(level), line.data(), static_cast<int>(line.size()));
}

void persistStorage() { pagePersist(); }

void offerDownload(const std::string& path, const std::string& name) { pageDownload(path.c_str(), name.c_str()); }

void firstFrameShown() { pageFirstFrame(); }

void frameMeasured(double ms, const char* scene) { pageFrame(ms, scene); }

void picturesCounted(std::uint64_t named, std::uint64_t decoded, std::uint64_t taken, std::uint64_t missed,
                     std::uint64_t uploads) {
    // A JavaScript number is a double, exact for whole numbers up to 2^53, so the counts cross as
    // doubles and need no BigInt.
    pagePictures(static_cast<double>(named), static_cast<double>(decoded), static_cast<double>(taken),
                 static_cast<double>(missed), static_cast<double>(uploads));
}

void gameEnded() { pageEnded(); }

void scriptFinished(bool failed) { pageScriptFinished(failed ? 1 : 0); }

}  // namespace engine::web
