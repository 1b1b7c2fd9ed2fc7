#pragma once
// File lookup: asset search paths (overlay directories first, then the generated pack) and the writable
// directory (settings store, screenshots).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Files {
public:
    // Directories are searched in the order they were added.
    void addSearchPath(std::filesystem::path dir);

    // The first search path holding `name`. Names ending in .mp3 or .m4a fall back to the same stem with
    // .ogg, then .wav, when the exact file is in no search path. Relative subdirectories are allowed;
    // names that are empty, absolute, contain a ".." component or a NUL are refused (one log line).
    std::optional<std::filesystem::path> find(std::string_view name) const;
    // The twin of a picture drawn at twice its pixel size: kTwinDir/NAME in the search path that holds NAME
    // itself (so an overlay's picture is never paired with the pack's twin of another drawing), or nullopt
    // when that directory has none.
    std::optional<std::filesystem::path> findTwin(std::string_view name) const;
    static constexpr const char* kTwinDir = "2x";
    // A TrueType/OpenType file for a font name: fonts/NAME.ttf, fonts/NAME.otf, NAME.ttf, NAME.otf.
    // A name that already ends in .ttf/.otf is looked up as it is first.
    std::optional<std::filesystem::path> findFont(std::string_view fontName) const;
    // Whole contents of an asset, or nullopt when absent (find() takes regular files only, so a pipe or a
    // device is never read) or unreadable. A file larger than kMaxTextBytes is refused with a log line: the
    // assets read as text (particle descriptions, prefetch lists) are a few kilobytes.
    std::optional<std::string> readText(std::string_view name) const;
    static constexpr std::uintmax_t kMaxTextBytes = std::uintmax_t{16} << 20;

    // The writable directory, created on first use. Defaults to $XDG_DATA_HOME/pavrelo, else
    // ~/.local/share/pavrelo.
    void setWritableDir(std::filesystem::path dir);
    const std::filesystem::path& writableDir();

private:
    std::vector<std::filesystem::path> searchPaths_;
    std::filesystem::path writableDir_;
    bool writableDirReady_ = false;  // resolved and created
};

}  // namespace engine
