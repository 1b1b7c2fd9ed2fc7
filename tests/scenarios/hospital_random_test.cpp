// Three minutes of seeded random touches in the hospital room (taps anywhere, tools pressed and dragged
// about, pages turned, pickers and the checklist card opened), played by the player as built (the default
// build carries the address and undefined-behaviour sanitizers): no crash, no sanitizer report, a node
// count that stays bounded, and afterwards the room can still be finished through touches.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "hospital_player.h"

namespace {

using namespace hospital;

// Taps and drags anywhere but on the leave button (which would end the visit).
Pt Random_Point(std::mt19937& rng) {
    std::uniform_real_distribution<double> x(5, 763), y(5, 1019);
    while (true) {
        const Pt p{x(rng), y(rng)};
        if (!(p.x < 190 && p.y > 810)) return p;
    }
}

TEST(Hospital_Random_Touches, MinutesOfRandomTouchesLeaveTheRoomSoundBoundedAndStillFinishable) {
    constexpr int kPatient = 3;
    constexpr double kRandom_Seconds = 180;
    Hospital_Script s(kPatient, 11);
    s.wait(3);
    const Hospital_Survey before = Survey_Room(s);
    ASSERT_TRUE(before.ok);
    std::vector<Pt> buttons = {before.next_btn, before.prev_btn};
    for (const auto& [name, probe] : before.probes) buttons.push_back(probe.button);

    // Twenty-second rounds of random touches. After each round a look at the room: the node count, and
    // the blood-pressure check left with its back button when a cuff drag has pushed it (the random taps
    // keep off the corner where the room's leave button and the check's back button lie).
    std::mt19937 rng(20261224);
    std::uniform_int_distribution<int> kind(0, 9), steps(2, 20), segments(1, 4);
    std::uniform_real_distribution<double> pause(0.0, 1.5);
    std::vector<std::size_t> node_counts;
    int checks_left = 0;
    for (double elapsed = 0; elapsed < kRandom_Seconds;) {
        for (const double round_end = elapsed + 20; elapsed < round_end;) {
            const int k = kind(rng);
            if (k < 4) {
                s.tap(Random_Point(rng));
            } else if (k < 9) {
                // A drag that starts on a tool or page button more often than not.
                const Pt start = k < 7 ? buttons[static_cast<std::size_t>(rng() % buttons.size())] : Random_Point(rng);
                s.down(start);
                s.wait(1.0 / 60.0);
                for (int seg = segments(rng); seg > 0; --seg) {
                    const int n = steps(rng);
                    s.glide(Random_Point(rng), n);
                    elapsed += n / 60.0;
                    if (rng() % 3 == 0) {
                        const double hold = pause(rng) * 3;
                        s.wait(hold);
                        elapsed += hold;
                    }
                }
                s.up();
            }
            const double rest = pause(rng);
            s.wait(rest);
            elapsed += rest + 1.0 / 60.0;
        }
        const scenario::Result round = s.run("dump\n");
        ASSERT_FALSE(HasFailure());
        for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error:"})
            ASSERT_EQ(round.output.find(report), std::string::npos) << round.output;
        ASSERT_EQ(round.count("missing_asset"), 0u);
        ASSERT_NE(round.sceneNames().back(), "Character_Selection") << "the random touches never leave the room";
        const Json& look = *round.lastDump();
        if (scenario::findNode(look, "class", "Blood_Pressure")) {
            const Json* back = Node(look, "Menu_Back.png", "MenuItem");
            ASSERT_NE(back, nullptr);
            s.tap(Centre_Of(*back));
            s.wait(1);
            ++checks_left;
        } else {
            node_counts.push_back(look["nodes"].size());
        }
    }
    ASSERT_FALSE(node_counts.empty());
    const std::size_t first = (*std::min_element(node_counts.begin(), node_counts.end()));
    const std::size_t most = (*std::max_element(node_counts.begin(), node_counts.end()));
    EXPECT_LE(most, first + 60) << "the room's node count grows: from " << first << " to " << most;
    std::printf("random touches: %zu looks at the room, %d blood-pressure checks left, nodes %zu..%zu\n",
                node_counts.size(), checks_left, first, most);

    // Let whatever is under way finish (the drip, the timed readings), close what is open, and finish.
    s.wait(30);
    Back_To_Page_One(s);
    Hospital_Survey after = Survey_Room(s);
    ASSERT_TRUE(after.ok);
    Treat_Everything(s, after);
    ASSERT_FALSE(HasFailure());
    const scenario::Result r = s.run("wait 45\n");
    ASSERT_FALSE(HasFailure());
    EXPECT_NE(r.first("scene", "name", "Character_Selection"), nullptr) << "the room still finishes\n" << r.describe();
    for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error:"})
        EXPECT_EQ(r.output.find(report), std::string::npos) << r.output;
}

}  // namespace
