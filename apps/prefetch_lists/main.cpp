// Writes, for each room and patient, the pictures the room may decode as it opens, one name a line, into
// PACK/prefetch/ROOM.PATIENT.txt. Run at build time after the pack is generated, so the lists always match
// the rooms and the pack. A room draws at random as it opens (which tooth is broken, where marks and germs
// sit), so a list is the union of the pictures its opening frames load over seeds 1, 2, ... until
// kSettledSeeds seeds in a row add none; the pictures drawn most often come first, so that those the room
// is surest to take are decoded first. Room selection hands the list of the room it drew to the renderer to
// decode ahead.
//
//   pavrelo_prefetch_lists PACK_DIR

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "apps/prefetch_lists/room_opening.h"
#include "engine/core/log.h"
#include "game/menus/Story_View.h"
#include "game/shell/Prefetch_List.h"

namespace {

// Seeds in a row that must add no picture before a list is taken as complete, and the most seeds tried.
constexpr int kSettledSeeds = 64;
constexpr int kMostSeeds = 2000;

struct Tally {
    int count = 0;
    int first = 0;  // the order it was first seen in
};

// The union of the room's opening pictures over seeds, most often drawn first; nothing for an unknown room.
std::optional<std::vector<std::string>> unionOverSeeds(const std::filesystem::path& pack, std::string_view room,
                                                       int patient) {
    std::map<std::string, Tally> tallies;
    int unchanged = 0;
    for (int seed = 1; seed <= kMostSeeds && unchanged < kSettledSeeds; ++seed) {
        const auto pictures = engine::prefetch::openingPictures(pack, room, patient, static_cast<std::uint64_t>(seed));
        if (!pictures) return std::nullopt;
        const std::size_t known = tallies.size();
        for (const std::string& picture : *pictures) {
            auto [it, added] = tallies.try_emplace(picture, Tally{0, static_cast<int>(tallies.size())});
            ++it->second.count;
        }
        unchanged = tallies.size() == known ? unchanged + 1 : 0;
    }
    std::vector<std::pair<std::string, Tally>> ordered(tallies.begin(), tallies.end());
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
        return a.second.count != b.second.count ? a.second.count > b.second.count : a.second.first < b.second.first;
    });
    std::vector<std::string> list;
    list.reserve(ordered.size());
    for (auto& [picture, tally] : ordered) list.push_back(picture);
    return list;
}

bool writeList(const std::filesystem::path& file, const std::vector<std::string>& pictures) {
    const auto temporary = std::filesystem::path(file).concat(".tmp");
    {
        std::ofstream out(temporary, std::ios::trunc);
        for (const auto& picture : pictures) out << picture << '\n';
        if (!out.flush()) return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    return !error;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pavrelo_prefetch_lists PACK_DIR\n");
        return 2;
    }
    const std::filesystem::path pack = argv[1];
    const auto dir = pack / std::string(Prefetch_List::kDirectory);
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        std::fprintf(stderr, "pavrelo_prefetch_lists: cannot make %s: %s\n", dir.c_str(), error.message().c_str());
        return 1;
    }
    // The rooms' own log lines would bury a failure: errors only.
    const int sink = engine::addLogSink([](engine::LogLevel level, std::string_view tag, std::string_view message) {
        if (level >= engine::LogLevel::Error)
            std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(tag.size()), tag.data(),
                         static_cast<int>(message.size()), message.data());
    });
    int failures = 0;
    for (const Story_View::Room& drawn : Story_View::Rooms) {
        const std::string_view room = drawn.scene;
        for (int patient = 1; patient <= 4; ++patient) {
            const auto list = unionOverSeeds(pack, room, patient);
            if (!list) {
                std::fprintf(stderr, "pavrelo_prefetch_lists: cannot open %.*s for patient %d\n",
                             static_cast<int>(room.size()), room.data(), patient);
                ++failures;
                continue;
            }
            const auto file = dir / Prefetch_List::File_Name(room, patient);
            if (!writeList(file, *list)) {
                std::fprintf(stderr, "pavrelo_prefetch_lists: cannot write %s\n", file.c_str());
                ++failures;
            }
        }
    }
    engine::removeLogSink(sink);
    return failures == 0 ? 0 : 1;
}
