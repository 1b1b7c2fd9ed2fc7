// Each room's prefetch list in the pack names every picture the room loads as it opens, whatever its random
// draws: the room is opened with seeds far from those the lists were made from, for every patient.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <tuple>

#include "apps/prefetch_lists/room_opening.h"
#include "game/menus/Story_View.h"
#include "game/shell/Prefetch_List.h"

namespace {

constexpr int kSeeds = 64;

std::set<std::string> listed(std::string_view room, int patient) {
    const std::filesystem::path file =
        std::filesystem::path(PAVRELO_PACK_DIR) / std::string(Prefetch_List::kDirectory) / Prefetch_List::File_Name(room, patient);
    std::ifstream in(file);
    EXPECT_TRUE(in) << "no list " << file;
    std::set<std::string> pictures;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) pictures.insert(line);
    return pictures;
}

// The parameter is the room's place in Story_View::Rooms.
class Prefetch_Lists : public testing::TestWithParam<std::size_t> {};

TEST_P(Prefetch_Lists, NameEveryPictureTheRoomLoadsAsItOpens) {
    const std::string_view room = Story_View::Rooms.at(GetParam()).scene;
    for (int patient = 1; patient <= 4; ++patient) {
        const std::set<std::string> list = listed(room, patient);
        for (int k = 0; k < kSeeds; ++k) {
            const std::uint64_t seed = 0x9e3779b97f4a7c15ull * static_cast<std::uint64_t>(k + 1) + 12345;
            const auto opening = engine::prefetch::openingPictures(PAVRELO_PACK_DIR, room, patient, seed);
            ASSERT_TRUE(opening.has_value());
            EXPECT_FALSE(opening->empty());
            for (const std::string& picture : *opening)
                EXPECT_TRUE(list.count(picture)) << room << " patient " << patient << " seed " << seed << " loads "
                                                 << picture << ", which its list does not name";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rooms, Prefetch_Lists, testing::Range<std::size_t>(0, std::tuple_size_v<decltype(Story_View::Rooms)>));

}  // namespace
