/*
 * Turns asset names into paths of regular files under the search paths, and settles the writable
 * directory. find, findTwin and findFont first put the name through isSafeName, so a refused name
 * is never looked up; findFont and readText then go through find. Lookups that fail give nullopt.
 * The writable directory is worked out and created when writableDir is first called, and again
 * after setWritableDir.
 */
#include "engine/core/files.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

bool endsWith(std::string_view s, std::string_view suffix) {
    // The size test comes first because the subtraction would wrap round for a suffix longer than
    // s.
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// Asset names are relative paths inside a search path; anything that could reach outside one is refused.
bool isSafeName(std::string_view name) {
    if (name.empty()) {
        logWarning("Files", "refused an empty asset name");
        return false;
    }
    if (name.find('\0') != std::string_view::npos) {
        logWarning("Files", "refused asset name \"%s\": it contains a NUL character", std::string(name).c_str());
        return false;
    }
    // Joining an absolute path to a directory with the / operator would drop the directory, and
    // the search path with it.
    if (name.front() == '/') {
        logWarning("Files", "refused asset name \"%.*s\": absolute paths are not allowed; name a file inside "
                   "an asset directory", static_cast<int>(name.size()), name.data());
        return false;
    }
    std::size_t begin = 0;
    // Whole components are compared, so "a..b" passes while "a/../b" is refused at its second.
    while (begin <= name.size()) {
        std::size_t end = name.find('/', begin);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(begin, end - begin) == "..") {
            logWarning("Files", "refused asset name \"%.*s\": \"..\" is not allowed in asset names",
                       static_cast<int>(name.size()), name.data());
            return false;
        }
        begin = end + 1;
    }
    return true;
}

bool isFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

fs::path defaultWritableDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative value is passed over, as it would depend on the working directory; HOME is tried
    // next.
    if (xdg && *xdg == '/') return fs::path(xdg) / "pavrelo";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / "pavrelo";
    std::error_code ec;
    fs::path tmp = fs::temp_directory_path(ec);
    if (ec) tmp = "/tmp";
    logWarning("Files", "neither XDG_DATA_HOME nor HOME is set; using %s/pavrelo as the writable directory "
               "(pass --data-dir to choose one)", tmp.c_str());
    return tmp / "pavrelo";
}

}  // namespace

void Files::addSearchPath(fs::path dir) { searchPaths_.push_back(std::move(dir)); }

std::optional<fs::path> Files::find(std::string_view name) const {
    if (!isSafeName(name)) return std::nullopt;
    const auto firstHolding = [this](std::string_view candidate) -> std::optional<fs::path> {
        for (const fs::path& dir : searchPaths_) {
            fs::path p = dir / fs::path(candidate);
            if (isFile(p)) return p;
        }
        return std::nullopt;
    };
    // The exact name is tried in all directories before a substitute: "a.mp3" in the last one wins
    // over "a.ogg" in the first. In the same way .ogg in any directory goes before .wav.
    if (auto p = firstHolding(name)) return p;
    if (endsWith(name, ".mp3") || endsWith(name, ".m4a")) {
        const std::string stem(name.substr(0, name.size() - 4));
        for (const char* ext : {".ogg", ".wav"}) {
            if (auto p = firstHolding(stem + ext)) return p;
        }
    }
    return std::nullopt;
}

std::optional<fs::path> Files::findTwin(std::string_view name) const {
    if (!isSafeName(name)) return std::nullopt;
    for (const fs::path& dir : searchPaths_) {
        if (!isFile(dir / fs::path(name))) continue;
        fs::path twin = dir / kTwinDir / fs::path(name);
        if (isFile(twin)) return twin;
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<fs::path> Files::findFont(std::string_view fontName) const {
    // The bare name is checked before anything is put in front of it: "/x" would become
    // "fonts//x.ttf", which no longer starts with a slash.
    if (!isSafeName(fontName)) return std::nullopt;
    const std::string name(fontName);
    const bool hasExtension = endsWith(name, ".ttf") || endsWith(name, ".otf");
    const std::array<std::string, 4> candidates =
        hasExtension ? std::array<std::string, 4>{name, "fonts/" + name, "", ""}
                     : std::array<std::string, 4>{"fonts/" + name + ".ttf", "fonts/" + name + ".otf", name + ".ttf",
                                                  name + ".otf"};
    for (const std::string& candidate : candidates) {
        // The empty fillers are skipped, as find would log each as a refused name.
        if (candidate.empty()) continue;
        if (auto p = find(candidate)) return p;
    }
    return std::nullopt;
}

std::optional<std::string> Files::readText(std::string_view name) const {
    const auto path = find(name);
    if (!path) return std::nullopt;
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(*path, ec);
    // Checked before reading, so that a file found too large is not loaded; one of exactly
    // 16777216 bytes still passes.
    if (ec || size > kMaxTextBytes) {
        logWarning("Files", "cannot read %s: it is larger than %ju bytes or its size cannot be read", path->c_str(),
                   kMaxTextBytes);
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        logWarning("Files", "cannot open %s for reading", path->c_str());
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        logWarning("Files", "error while reading %s", path->c_str());
        return std::nullopt;
    }
    return text;
}

void Files::setWritableDir(fs::path dir) {
    writableDir_ = std::move(dir);
    // Makes the next writableDir call create the new directory; an empty path brings back the
    // default.
    writableDirReady_ = false;
}

const fs::path& Files::writableDir() {
    if (!writableDirReady_) {
        if (writableDir_.empty()) writableDir_ = defaultWritableDir();
        std::error_code ec;
        fs::create_directories(writableDir_, ec);
        if (ec) {
            logWarning("Files", "cannot create the writable directory %s: %s", writableDir_.c_str(),
                       ec.message().c_str());
        }
        // Set even after a failure, so creation is tried and the warning logged once, and the path
        // is returned all the same.
        writableDirReady_ = true;
    }
    return writableDir_;
}

}  // namespace engine
