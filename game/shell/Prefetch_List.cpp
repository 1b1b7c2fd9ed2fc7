/*
 * Turns a room and patient into a list file, reads one picture name per line and passes the names
 * to the texture cache.
 */
#include "game/shell/Prefetch_List.h"

#include <sstream>
#include <vector>

#include "engine/core/accessors.h"
#include "engine/core/files.h"
#include "engine/core/texture_cache.h"

namespace Prefetch_List {

std::string File_Name(std::string_view room, int patient) {
    return std::string(room) + "." + std::to_string(patient) + ".txt";
}

void Prefetch_Room(std::string_view room, int patient, engine::PrefetchUse use) {
    // Checked first to spare a file read whose result nobody would use.
    if (!engine::textures().prefetches()) return;
    const auto text = engine::files().readText(std::string(kDirectory) + "/" + File_Name(room, patient));
    if (!text) return;
    std::vector<std::string> pictures;
    std::istringstream lines(*text);
    // Blank lines are dropped, so no empty picture name is requested.
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) pictures.push_back(line);
    engine::textures().prefetch(pictures, use);
}

}  // namespace Prefetch_List
