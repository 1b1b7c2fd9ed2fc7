// Minutes of seeded random touches in the dentist room, for each patient: gestures that start on the
// tools, the water tools, the lens, the chooser or anywhere, wander over the mouth or the whole screen,
// rest, lift, sometimes with a second finger. Built with the sanitizers (the default preset), the run must
// end cleanly with no sanitizer report, no missing picture, and a node count that stays put.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "scenario.h"

namespace {

using scenario::Json;

struct Place {
    double x, y;  // design points
};

std::string At(const char* verb, Place p, int finger = 0) {
    char buf[80];
    std::snprintf(buf, sizeof buf, "%s %.1f %.1f%s\n", verb, p.x, 1024.0 - p.y, finger ? " id=1" : "");
    return buf;
}

class Dentist_Monkey : public ::testing::TestWithParam<int> {};

TEST_P(Dentist_Monkey, MinutesOfRandomTouchesEndCleanlyWithTheRoomIntact) {
    const int patient = GetParam();
    scenario::Options options;
    options.seed = 77u + static_cast<std::uint32_t>(patient);
    options.args = {"--scene", "Dentist_View", "--patient", std::to_string(patient), "--strict-assets"};

    // Where a finger may start: every picture the player can see to touch, read from the landed room.
    const scenario::Result look = scenario::run("wait 5\ndump\nquit\n", options);
    ASSERT_EQ(look.exitStatus, 0) << look.describe();
    std::vector<Place> starts;
    for (const Json& n : (*look.lastDump())["nodes"].items()) {
        const std::string& image = n["image"].asString();
        const bool tool = n["z"].asNumber() == 15 && n["visible"].asBool();
        if (tool || image == "Color_Bottle_Color.png" || image == "111111111.png")
            starts.push_back({n["pos"][std::size_t{0}].asNumber(), n["pos"][1].asNumber()});
    }
    ASSERT_GE(starts.size(), 10u);
    for (int k = 0; k < 8; ++k) starts.push_back({k % 2 ? 463.0 : 285.0, 699.0 - 119.0 * (k / 2)});  // the chooser

    std::mt19937 rng(1234u + static_cast<unsigned>(patient));
    const auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    const auto chance = [&](double p) { return uniform(0, 1) < p; };
    // Anywhere but the leave button's corner: the run stays in the room.
    const auto anywhere = [&] {
        while (true) {
            const Place p{uniform(-20, 790), uniform(-20, 1040)};
            if (p.x > 200 || p.y < 800) return p;
        }
    };
    const auto near_mouth = [&] { return Place{uniform(150, 620), uniform(250, 700)}; };

    constexpr double kSeconds = 180;
    std::string script = "wait 5\n";
    double t = 5;
    int dumps = 0;
    double next_dump = 20;
    while (t < kSeconds) {
        const Place from = chance(0.75) ? starts[rng() % starts.size()] : anywhere();
        script += At("down", from);
        const int moves = static_cast<int>(uniform(0, 30));
        bool second = false;
        for (int m = 0; m < moves; ++m) {
            script += At("move", chance(0.8) ? near_mouth() : anywhere());
            const double w = chance(0.05) ? uniform(0.5, 3.0) : 1.0 / 60 * (1 + rng() % 4);
            script += "wait " + std::to_string(w) + "\n";
            t += w;
            if (!second && chance(0.02)) {
                script += At("down", starts[rng() % starts.size()], 1);
                second = true;
            } else if (second && chance(0.1)) {
                script += At("up", anywhere(), 1);
                second = false;
            }
        }
        if (second) script += At("up", anywhere(), 1);
        script += At("up", chance(0.5) ? near_mouth() : anywhere());
        const double rest = uniform(0.02, 0.6);
        script += "wait " + std::to_string(rest) + "\n";
        t += rest + 1.0 / 60;
        if (t >= next_dump) {
            script += "dump\n";
            ++dumps;
            next_dump += 20;
        }
    }
    script += "dump\nquit\n";

    const scenario::Result r = scenario::run(script, options);
    ASSERT_EQ(r.exitStatus, 0) << r.describe();
    for (const char* report : {"runtime error", "AddressSanitizer", "LeakSanitizer", "UndefinedBehaviorSanitizer"})
        EXPECT_EQ(r.output.find(report), std::string::npos) << report << "\n" << r.output.substr(0, 4000);
    EXPECT_EQ(r.count("missing_asset"), 0u);
    EXPECT_EQ(r.sceneNames(), (std::vector<std::string>{"Dentist_View"})) << "the room never leaves";

    const auto all = r.all("dump");
    ASSERT_EQ(all.size(), static_cast<std::size_t>(dumps + 1));
    const std::size_t at_start = (*look.lastDump())["nodes"].size();
    for (const Json* d : all) {
        // A replacement takes the place of the tooth it replaces: nothing is added for good.
        EXPECT_EQ((*d)["nodes"].size(), at_start) << "at t = " << (*d)["t"].asNumber();
    }
    EXPECT_GT(r.count("effect"), 10u) << "the touches reach the tools";
}

INSTANTIATE_TEST_SUITE_P(EachPatient, Dentist_Monkey, ::testing::Values(1, 2, 3, 4));

}  // namespace
