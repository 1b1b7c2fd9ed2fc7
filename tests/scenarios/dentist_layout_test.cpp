// The dentist room as the player sees it, read from dumps of headless runs for each patient and several
// seeds: the teeth, marks, germs and the broken tooth stand where the room's layout tables put them, each
// kind of mark is one pattern of its table or none, and the shelf tools land one after another, 0.5 s
// apart.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/rooms/dentist/Dentist_Layout.h"
#include "scenario.h"

namespace {

namespace L = Dentist_Layout;
using scenario::Json;

using Point = std::pair<double, double>;

Point Pos_Of(const Json& n) { return {n["pos"][std::size_t{0}].asNumber(), n["pos"][1].asNumber()}; }
bool Parked(const Json& n) { return Pos_Of(n) == Point{10000, 10000}; }
Point At(Design_Point p) { return {p.x, p.y}; }

std::vector<const Json*> Images(const Json& dump, const std::string& prefix) {
    std::vector<const Json*> out;
    for (const Json& n : dump["nodes"].items())
        if (n["image"].asString().rfind(prefix, 0) == 0) out.push_back(&n);
    return out;
}

// The placed marks of one kind as (mark number, place); the number comes from the picture's name.
std::set<std::pair<int, Point>> Placed_Marks(const Json& dump, const std::string& prefix, int z) {
    std::set<std::pair<int, Point>> out;
    for (const Json* n : Images(dump, prefix)) {
        if (Parked(*n) || (*n)["z"].asNumber() != z) continue;
        const std::string& image = (*n)["image"].asString();
        out.insert({std::stoi(image.substr(prefix.size())), Pos_Of(*n)});
    }
    return out;
}

// Whether `placed` is exactly one pattern of `patterns`, or empty (a draw that places none).
template <std::size_t N>
bool Is_A_Pattern(const std::set<std::pair<int, Point>>& placed, const L::Mark_Pattern (&patterns)[N]) {
    if (placed.empty()) return true;
    for (const L::Mark_Pattern& p : patterns) {
        std::set<std::pair<int, Point>> expected;
        for (int i = 0; i < p.count; ++i) expected.insert({p.places[i].mark, At(p.places[i].at)});
        if (expected == placed) return true;
    }
    return false;
}

TEST(Dentist_Layout_Scenario, EachVisitStandsWhereTheTablesPutIt) {
    int visits = 0, with_no_green = 0, with_no_black = 0;
    for (int patient = 1; patient <= 4; ++patient) {
        for (std::uint32_t seed : {3u, 17u, 29u, 41u, 58u}) {
            SCOPED_TRACE("patient " + std::to_string(patient) + ", seed " + std::to_string(seed));
            scenario::Options options;
            options.seed = seed;
            options.args = {"--scene", "Dentist_View", "--patient", std::to_string(patient), "--strict-assets"};
            const scenario::Result r = scenario::run("wait 0.1\ndump\nquit\n", options);
            ASSERT_EQ(r.exitStatus, 0) << r.describe();
            ASSERT_NE(r.lastDump(), nullptr);
            const Json& dump = *r.lastDump();
            ++visits;

            // Eighteen teeth of each layer at the tooth table's places, the broken one among them.
            std::set<Point> expected_teeth;
            for (const L::Tooth_Row& t : L::Teeth) {
                expected_teeth.insert(At(t.upper));
                expected_teeth.insert(At(t.lower));
            }
            for (const char* layer : {"White_Teeth", "Brown_Teeth", "Grayscale_Teeth"}) {
                std::set<Point> places;
                for (const Json* n : Images(dump, layer)) places.insert(Pos_Of(*n));
                for (const Json* n : Images(dump, std::string("Broken_") + (layer[0] == 'G' ? "Gray_Teeth" : layer)))
                    places.insert(Pos_Of(*n));
                EXPECT_EQ(places, expected_teeth) << layer;
            }

            // The broken tooth: one row of the table, its crack points in order, the first one shown.
            const auto broken = Images(dump, "Broken_White_Teeth");
            ASSERT_EQ(broken.size(), 1u);
            const L::Broken_Row* row = nullptr;
            for (const L::Broken_Row& b : L::Broken_Teeth) {
                const Design_Point at = b.row == 0 ? L::Teeth[b.tooth - 1].upper : L::Teeth[b.tooth - 1].lower;
                if (At(at) == Pos_Of(*broken[0]) &&
                    (*broken[0])["image"].asString() == "Broken_White_Teeth" + std::to_string(b.tooth) + ".png")
                    row = &b;
            }
            ASSERT_NE(row, nullptr) << "the broken tooth is one of the table's";
            std::vector<const Json*> crack;
            for (const Json* n : Images(dump, "red_point.png"))
                if ((*n)["z"].asNumber() == L::Z_Black_Marks) crack.push_back(n);
            ASSERT_EQ(crack.size(), 6u);
            for (int k = 0; k < 6; ++k) {
                EXPECT_EQ(Pos_Of(*crack[k]), At(row->crack[k])) << "crack point " << k + 1;
                EXPECT_EQ((*crack[k])["visible"].asBool(), k == 0);
            }

            // Marks: one pattern of each table, or none.
            const auto green = Placed_Marks(dump, "Extra_Green_Mark", L::Z_Green_Marks);
            const auto yellow = Placed_Marks(dump, "Extra_Yellow_Mark", L::Z_Yellow_Marks);
            const auto black = Placed_Marks(dump, "extra_blackmark", L::Z_Black_Marks);
            EXPECT_TRUE(Is_A_Pattern(green, L::Green_Patterns));
            EXPECT_TRUE(Is_A_Pattern(yellow, L::Yellow_Patterns));
            EXPECT_TRUE(Is_A_Pattern(black, L::Black_Patterns));
            with_no_green += green.empty();
            with_no_black += black.empty();

            // Germs: three wiggling on teeth, the other three parked.
            int on_teeth = 0;
            for (const Json& n : dump["nodes"].items()) {
                const std::string& image = n["image"].asString();
                if (image.find("germs (") == std::string::npos) continue;
                EXPECT_EQ(expected_teeth.count(Pos_Of(n)), 1u) << image;
                ++on_teeth;
            }
            EXPECT_EQ(on_teeth, 3);
            for (const Json* n : Images(dump, "Germs_ipad")) EXPECT_TRUE(Parked(*n)) << (*n)["image"].asString();
        }
    }
    EXPECT_EQ(visits, 20);
    EXPECT_LT(with_no_green, visits) << "the seeds place green marks";
    EXPECT_LT(with_no_black, visits);
}

TEST(Dentist_Layout_Scenario, TheShelfToolsLandHalfASecondApart) {
    const char* const tools[] = {"Tooth Brush1.png", "Germs Remover.png", "Green Mark Brush.png", "Tooth_Cutter1.png",
                                 "Yellow_Mark_Remover.png", "Black Mark Drill.png", "Tooth Joiner.png"};
    std::string script;
    for (int k = 0; k < 60; ++k) script += "dump\nwait 0.0834\n";  // a dump every 0.1 s: its own frame and five
    script += "quit\n";
    scenario::Options options;
    options.args = {"--scene", "Dentist_View", "--patient", "2"};
    const scenario::Result r = scenario::run(script, options);
    ASSERT_EQ(r.exitStatus, 0) << r.describe();
    const auto dumps = r.all("dump");
    ASSERT_EQ(dumps.size(), 60u);
    std::vector<double> landed;
    for (const char* tool : tools) {
        // Landed: at its shelf height from that dump on (the bounce touches the height on its way).
        const auto on_shelf = [&](const Json& d) {
            for (const Json* n : Images(d, tool))
                if ((*n)["visible"].asBool() && Pos_Of(*n).second == 130) return true;
            return false;
        };
        double at = -1;
        for (std::size_t i = dumps.size(); i-- > 0;) {
            if (!on_shelf(*dumps[i])) break;
            at = (*dumps[i])["t"].asNumber();
        }
        ASSERT_GE(at, 0) << tool << " never landed";
        landed.push_back(at);
    }
    // Tool k lands 1 s after its slide starts at 0.5 k s: at 1.5 s for the brush, 4.5 s for the joiner.
    EXPECT_NEAR(landed.front(), 1.5, 0.11);
    EXPECT_NEAR(landed.back(), 4.5, 0.11);
    for (std::size_t k = 1; k < landed.size(); ++k) EXPECT_NEAR(landed[k] - landed[k - 1], 0.5, 0.11) << tools[k];
    // The water tools rest at the edges from the first frame.
    for (const char* water : {"Water_Shower.png", "Water_Saver.png"}) {
        bool resting = false;
        for (const Json* n : Images(*dumps.front(), water)) resting = resting || (*n)["visible"].asBool();
        EXPECT_TRUE(resting) << water;
    }
}

}  // namespace
