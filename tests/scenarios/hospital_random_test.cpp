// Four minutes of seeded random touches in the hospital room (taps anywhere, tools pressed and dragged
// about, pages turned, pickers and the checklist card opened), played by the player as built (the default
// build carries the address and undefined-behaviour sanitizers): no crash, no sanitizer report, a node
// count that stays bounded, and afterwards the room can still be finished through touches.

#include <gtest/gtest.h>

#include <algorithm>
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
    constexpr double kRandom_Seconds = 240;
    Hospital_Script s(kPatient, 11);
    s.wait(3);
    const Hospital_Survey before = Survey_Room(s);
    ASSERT_TRUE(before.ok);
    std::vector<Pt> buttons = {before.next_btn, before.prev_btn};
    for (const auto& [name, probe] : before.probes) buttons.push_back(probe.button);

    std::mt19937 rng(20261224);
    std::uniform_int_distribution<int> kind(0, 9), steps(2, 20), segments(1, 4);
    std::uniform_real_distribution<double> pause(0.0, 1.5);
    double elapsed = 0, next_dump = 0;
    while (elapsed < kRandom_Seconds) {
        if (elapsed >= next_dump) {
            s.line("dump");
            next_dump += 20;
        }
        const int k = kind(rng);
        if (k < 4) {
            s.tap(Random_Point(rng));
        } else if (k < 9) {
            // A drag that starts on a tool or page button half of the time.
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
    s.line("dump");

    const scenario::Result random_run = s.run();
    ASSERT_FALSE(HasFailure());
    for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error:", "UndefinedBehaviorSanitizer"})
        EXPECT_EQ(random_run.output.find(report), std::string::npos) << random_run.output;
    const auto dumps = random_run.all("dump");
    ASSERT_GE(dumps.size(), 10u);
    const std::size_t first = (*dumps.front())["nodes"].size();
    std::size_t most = 0;
    for (const Json* d : dumps) most = std::max(most, (*d)["nodes"].size());
    EXPECT_LE(most, first + 120) << "nodes at the start " << first << ", at most " << most;
    EXPECT_EQ(random_run.count("missing_asset"), 0u);
    ASSERT_NE(random_run.sceneNames().back(), "Character_Selection") << "the random touches never leave the room";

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
